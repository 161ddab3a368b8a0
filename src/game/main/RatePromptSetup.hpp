#pragma once

#include "platform/services/rate/RatePrompt.hpp"
#include "platform/signals/Connection.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rinkmash {

// The game's rate prompt as the main class sets it up at start-up.
class RatePromptSetup {
public:
    RatePromptSetup() = delete;

    static constexpr const char* TITLE = "Rate Amberfield";
    static constexpr const char* MESSAGE = "If you like this app, please rate it!";
    static constexpr const char* RATE_LABEL = "I like it, Rate game";
    static constexpr const char* LATER_LABEL = "Later";
    static constexpr const char* NEVER_LABEL = "I don't like this game";

    // Makes `prompt` the game's extension. Where it is supported, its dialog is created with the
    // texts above and the store's app id, `onPermanentlyOff` hears a rating or a "never", and runs at
    // once when the current version was rated already. The connection is none where unsupported.
    static platform::Connection setUp(const std::shared_ptr<platform::RatePrompt>& prompt,
                                      const std::string& storeAppId,
                                      const std::function<void()>& onPermanentlyOff);
};

} // namespace rinkmash
