#pragma once

#include "platform/signals/Signal.hpp"

#include <string>

namespace platform {

// The phone's rate-prompt extension, as the game uses it: a support test, whether its rating
// conditions are met (it keeps its own record of when the user may be asked), opening the store's
// rating page now, and recording a "later" answer. onPermanentlyOff reports that the user rated
// the game or chose never to be asked, in the extension's own dialog or found out at start-up.
class RatePrompt {
public:
    RatePrompt() = default;
    virtual ~RatePrompt() = default;
    RatePrompt(const RatePrompt&) = delete;
    RatePrompt& operator=(const RatePrompt&) = delete;

    virtual bool isSupported() const = 0;
    virtual bool ratingConditionsMet() const = 0;
    // False when the page could not be opened.
    virtual bool openRatePageNow() = 0;
    virtual void recordLater() = 0;

    Signal<> onPermanentlyOff;
};

} // namespace platform
