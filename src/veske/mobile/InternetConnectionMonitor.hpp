#pragma once

#include "platform/services/ReachabilityMonitor.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace veske {

// Whether the internet is reachable, as a reachability monitor of one address tells it. It reads
// offline until the first status arrives; every status sets the flag and is passed on, also when it
// did not change. The monitor's error notices change nothing.
class InternetConnectionMonitor {
public:
    // The configured address of the connectivity check ("reachability" / "url"); "" when none.
    static std::string defaultUrl();

    explicit InternetConnectionMonitor(std::string url = defaultUrl());
    ~InternetConnectionMonitor();
    InternetConnectionMonitor(const InternetConnectionMonitor&) = delete;
    InternetConnectionMonitor& operator=(const InternetConnectionMonitor&) = delete;

    // Replaces the running reachability monitor, if any, with a new one for the address and starts it.
    void _checkConnection();

    bool isOnline() const { return _online; }
    platform::Signal<bool>& connectionStateChange_Sig() { return _connectionStateChange; }
    const std::string& url() const { return _url; }
    const platform::services::ReachabilityMonitor* monitor() const { return _monitor.get(); }

private:
    void onStatus(bool available);

    std::string _url;
    std::unique_ptr<platform::services::ReachabilityMonitor> _monitor;
    platform::ConnectionBag _listening;
    bool _online = false;
    platform::Signal<bool> _connectionStateChange;
};

} // namespace veske
