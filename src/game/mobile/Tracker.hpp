#pragma once

#include "platform/value/Value.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rinkmash {

// Analytics events (category, action, label, value). Sampled: an event is sent only when a random
// draw is below 0.1, and never for the category "match_end"; trackEventUnsampled always sends.
// No analytics client exists on the desktop, so "sending" hands the event to the sink (tests,
// a local log); without a sink it is dropped. Nothing goes to the network.
class Tracker {
public:
    struct Event {
        std::string category;
        std::string action;
        std::optional<std::string> label;
        std::optional<double> value;
    };
    using Sink = std::function<void(const Event&)>;

    // The analytics property identifier, a configured value; "" until set.
    static std::string propertyID;
    // Whether an analytics client exists on this platform.
    static constexpr bool supported = false;

    static void trackEvent(const std::string& category, const std::string& action,
                           std::optional<std::string> label = {}, std::optional<double> value = {});
    static void trackEventUnsampled(const std::string& category, const std::string& action,
                                    std::optional<std::string> label = {}, std::optional<double> value = {});

    static void setSink(Sink sink);
    // The random draw of the sampling (tests make it fixed); none restores the real one.
    static void setRandom(std::function<double()> random);
    // Whether the tracker was created (on the first event sent).
    static bool created();
    static void reset();
};

} // namespace rinkmash
