#pragma once

#include <optional>
#include <string>

namespace platform::services {

// One analytics event: a category, an action, an optional label and an optional number.
struct AnalyticsEvent {
    std::string category;
    std::string action;
    std::optional<std::string> label;
    std::optional<double> value;
};

} // namespace platform::services
