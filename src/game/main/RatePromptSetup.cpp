/*
 * Registers the rate prompt, creates its dialog and links its permanent "off" to the caller's
 * callback.
 */
#include "game/main/RatePromptSetup.hpp"

#include "game/mobile/RateBoxUtils.hpp"

namespace rinkmash {

platform::Connection RatePromptSetup::setUp(const std::shared_ptr<platform::RatePrompt>& prompt,
                                            const std::string& storeAppId,
                                            const std::function<void()>& onPermanentlyOff) {
    // Done before the support test, so a null or unsupported prompt also replaces the one set
    // earlier.
    RateBoxUtils::setExtension(prompt);
    if (!prompt || !prompt->isSupported()) {
        return {};
    }
    prompt->create({storeAppId, TITLE, MESSAGE, RATE_LABEL, LATER_LABEL, NEVER_LABEL, 0});
    platform::Connection connection =
        prompt->onPermanentlyOff.add([onPermanentlyOff] { onPermanentlyOff(); });
    if (prompt->isCurrentVersionRated()) {
        onPermanentlyOff();
    }
    return connection;
}

} // namespace rinkmash
