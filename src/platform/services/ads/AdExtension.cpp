/*
 * Delivers events through the main queue, where a weak token tells the queued callback whether its
 * extension still exists.
 */
#include "platform/services/ads/AdExtension.hpp"

#include "platform/app/MainQueue.hpp"

namespace platform {

AdExtension::AdExtension() : _alive(std::make_shared<int>(0)) {}

AdExtension::~AdExtension() = default;

void AdExtension::post(AdEvent event) {
    std::weak_ptr<int> alive = _alive;
    MainQueue::post([this, alive, event] {
        if (!alive.expired()) {
            onEvent.dispatch(event);
        }
    });
}

} // namespace platform
