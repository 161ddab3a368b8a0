/*
 * Builds the shared connection monitor and starts its check, and later gives up this reference to
 * it.
 */
#include "veske/mobile/MobileGame.hpp"

#include "platform/state/RunState.hpp"

namespace veske {

void MobileGame::initializeInternetConnectionMonitor() {
    internetConnectionMonitor = std::make_shared<InternetConnectionMonitor>();
    internetConnectionMonitor->_checkConnection();
}

void MobileGame::reset() {
    internetConnectionMonitor.get().reset();
}

} // namespace veske
