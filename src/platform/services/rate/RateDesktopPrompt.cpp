/*
 * Turns a configuration section into rate-prompt options and answers the prompt's questions from
 * them. The pause set by a "later" answer is used up by the condition tests themselves.
 */
#include "platform/services/rate/RateDesktopPrompt.hpp"

#include "platform/app/UrlOpener.hpp"
#include "platform/services/ConfigSection.hpp"

namespace platform {

RateDesktopPrompt::Options RateDesktopPrompt::Options::fromSection(const services::ConfigSection& section) {
    Options o;
    o.supported = section.getBool("supported", false);
    o.storeUrl = section.getString("storeUrl");
    o.appId = section.getString("appId");
    o.laterPause = section.getInt("laterPause", 0, 0, MAX_LATER_PAUSE);
    return o;
}

RateDesktopPrompt::RateDesktopPrompt(Options options) : _options(std::move(options)) {}

bool RateDesktopPrompt::isSupported() const {
    return _options.supported && UrlOpener::isSafeWebUrl(_options.storeUrl);
}

// Despite being const, each call during a pause spends one step: with laterPause 2, two calls fail
// and the third passes.
bool RateDesktopPrompt::ratingConditionsMet() const {
    if (_pauseLeft > 0) {
        --_pauseLeft;
        return false;
    }
    return true;
}

bool RateDesktopPrompt::openRatePageNow() {
    return isSupported() && UrlOpener::open(_options.storeUrl);
}

// A repeated answer restarts the pause rather than adding to it.
void RateDesktopPrompt::recordLater() {
    ++_laterAnswers;
    _pauseLeft = _options.laterPause;
}

} // namespace platform
