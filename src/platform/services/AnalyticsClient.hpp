#pragma once

#include "platform/services/AnalyticsEvent.hpp"

namespace platform::services {

// Where analytics events go once the game decided to send them. Sending reports nothing back:
// delivery is the client's own business, and a failure never reaches the caller.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void send(const AnalyticsEvent& event) = 0;
};

} // namespace platform::services
