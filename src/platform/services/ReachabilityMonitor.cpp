/*
 * Chooses which reachability monitor callers get: one from the factory held in the current run
 * state, or else the curl monitor, with its options read from the configuration at each creation.
 */
#include "platform/services/ReachabilityMonitor.hpp"

#include "platform/services/Config.hpp"
#include "platform/services/CurlReachabilityMonitor.hpp"
#include "platform/state/RunState.hpp"

namespace platform::services {

namespace {
ReachabilityMonitor::Factory& factorySlot() {
    struct Block {
        ReachabilityMonitor::Factory value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

std::unique_ptr<ReachabilityMonitor> ReachabilityMonitor::create(const std::string& url) {
    if (const auto& f = factorySlot()) {
        return f(url);
    }
    return std::make_unique<CurlReachabilityMonitor>(
        url, CurlReachabilityMonitor::Options::fromConfig(
                 Config::current().section(CurlReachabilityMonitor::SECTION)));
}

// An empty factory brings back the curl monitor; monitors already created are unaffected.
void ReachabilityMonitor::setFactory(Factory factory) {
    factorySlot() = std::move(factory);
}

} // namespace platform::services
