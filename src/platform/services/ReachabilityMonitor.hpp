#pragma once

#include "platform/signals/Signal.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform::services {

// Watches whether one web address can be reached. After start() it checks again and again and sends
// a status after every check (also when nothing changed): true when the address answered, false when
// it did not, in which case an error notice comes just before it. Everything arrives on a later turn
// of the main loop, never inside start(). A listener may destroy the monitor.
class ReachabilityMonitor {
public:
    using Factory = std::function<std::unique_ptr<ReachabilityMonitor>(const std::string& url)>;

    virtual ~ReachabilityMonitor() = default;

    virtual void start() = 0;
    // No notice arrives after stop().
    virtual void stop() = 0;
    virtual bool running() const = 0;
    virtual const std::string& url() const = 0;

    Signal<bool> onStatus;
    // The address answered, but not as a reachable address does (an error status, a bad certificate).
    Signal<const std::string&> onIoError;
    // No answer: refused, no route, no name, timed out.
    Signal<const std::string&> onNetworkError;

    // A monitor for `url`: the real one (configured by the "reachability" section) unless a factory
    // is set (tests).
    static std::unique_ptr<ReachabilityMonitor> create(const std::string& url);
    static void setFactory(Factory factory);
};

} // namespace platform::services
