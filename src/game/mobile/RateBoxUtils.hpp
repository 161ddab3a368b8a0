#pragma once

#include "platform/services/rate/RatePrompt.hpp"

#include <memory>

namespace rinkmash {

// The rate-prompt extension of this run: set at start-up from the configuration (or by a test);
// none means unsupported.
class RateBoxUtils {
public:
    static platform::RatePrompt* extension();
    static void setExtension(std::shared_ptr<platform::RatePrompt> extension);
    static bool isSupported();
    static void reset();
};

} // namespace rinkmash
