#pragma once

#include "platform/services/AnalyticsClient.hpp"
#include "platform/state/RunState.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rinkmash {

// The one door for analytics events (category, action, label, value).
//
// trackEvent is sampled: every call draws a number in [0, 1) and sends only below 0.1, and never
// for the category "match_end". trackEventNoSampling always sends. Both go to the analytics client,
// which is made on first need and only while propertyID is set: without a property id nothing leaves
// the game, and nobody sees an error. The sink, when set, sees every event handed on (tests, logs),
// with or without a client.
//
// Senders never put keys, tokens, signed addresses or reply bodies into an event's texts; errors
// reported from elsewhere go through scrub() first.
class Tracker {
public:
    using Event = platform::services::AnalyticsEvent;
    using Sink = std::function<void(const Event&)>;
    using ClientFactory =
        std::function<std::unique_ptr<platform::services::AnalyticsClient>(const std::string& propertyID)>;

    // The share of sampled calls that are sent.
    static constexpr double SAMPLE_RATE = 0.1;
    static constexpr const char* NEVER_SAMPLED = "match_end";

    // The analytics property identifier, a configured value; "" until set (then no client is made).
    static constexpr platform::RunValue<std::string, struct TrackerPropertyID> propertyID{};

    // The analytics client, made with the property id on the first call, which also makes the install
    // identifier when there is none yet; null while propertyID is "".
    static platform::services::AnalyticsClient* getInstance();

    static void trackEvent(const std::string& category, const std::string& action,
                           std::optional<std::string> label = {}, std::optional<double> value = {});
    static void trackEventNoSampling(const std::string& category, const std::string& action,
                                     std::optional<std::string> label = {}, std::optional<double> value = {});
    // The same as trackEventNoSampling.
    static void trackEventUnsampled(const std::string& category, const std::string& action,
                                    std::optional<std::string> label = {}, std::optional<double> value = {});

    // The install identifier kept by the user data ("" until one is made).
    static std::string getGuid();
    // The install identifier, made (a version-4 id) and saved first when there is none.
    static std::string createOrGetGuid();

    // Removes what must never reach analytics from a text: the query of every web address, values
    // after words such as "key", "token", "secret", "password" or "signature", and long hex runs.
    static std::string scrub(const std::string& text);

    static void setSink(Sink sink);
    // The random draw of the sampling (tests make it fixed); none goes back to the services' source.
    static void setRandom(std::function<double()> random);
    // A debug switch: every sampled call passes its draw ("match_end" still never goes out).
    static void setSendAll(bool sendAll);
    // Tests replace the client that getInstance makes; none goes back to the desktop client.
    static void setClientFactory(ClientFactory factory);
    // Whether the analytics client exists.
    static bool created();
    // Drops the client (the end of a run); the next need makes a new one.
    static void closeClient();
    static void reset();

private:
    static void send(Event event);
};

} // namespace rinkmash
