/*
 * Owns one reachability monitor at a time and republishes its statuses. The constructor only
 * stores the address, so no status can arrive before _checkConnection() has run.
 */
#include "veske/mobile/InternetConnectionMonitor.hpp"

#include "platform/services/Config.hpp"
#include "platform/services/CurlReachabilityMonitor.hpp"

namespace veske {

std::string InternetConnectionMonitor::defaultUrl() {
    using platform::services::CurlReachabilityMonitor;
    return platform::services::Config::current()
        .section(CurlReachabilityMonitor::SECTION)
        .getString(CurlReachabilityMonitor::URL_KEY);
}

InternetConnectionMonitor::InternetConnectionMonitor(std::string url) : _url(std::move(url)) {}

InternetConnectionMonitor::~InternetConnectionMonitor() {
    // The handlers capture this, so they are detached before stop() and cannot run on an object
    // being destroyed.
    _listening.clear();
    if (_monitor) {
        _monitor->stop();
    }
}

void InternetConnectionMonitor::_checkConnection() {
    if (_monitor) {
        _listening.clear();
        _monitor->stop();
        _monitor.reset();
    }
    // _online is not cleared here: it keeps its last value until the new monitor reports.
    _monitor = platform::services::ReachabilityMonitor::create(_url);
    _listening += _monitor->onStatus.add([this](bool available) { onStatus(available); });
    // Errors are listened to and left alone: the status that follows them says what matters.
    _listening += _monitor->onIoError.add([](const std::string&) {});
    _listening += _monitor->onNetworkError.add([](const std::string&) {});
    // Started after the handlers are attached, so that a status reported from within start() is
    // not missed.
    _monitor->start();
}

void InternetConnectionMonitor::onStatus(bool available) {
    // Set before the dispatch, so a listener that asks isOnline() gets the new value.
    _online = available;
    _connectionStateChange.dispatch(available);
}

} // namespace veske
