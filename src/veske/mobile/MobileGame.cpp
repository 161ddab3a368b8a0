#include "veske/mobile/MobileGame.hpp"

namespace veske {

void MobileGame::initializeInternetConnectionMonitor() {
    internetConnectionMonitor = std::make_shared<InternetConnectionMonitor>();
    internetConnectionMonitor->_checkConnection();
}

void MobileGame::reset() {
    internetConnectionMonitor.reset();
}

} // namespace veske
