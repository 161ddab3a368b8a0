/*
 * Queues answers for the main loop together with a weak token that shows whether the service still
 * exists.
 */
#include "platform/services/games/GamesService.hpp"

#include "platform/app/MainQueue.hpp"

namespace platform {

GamesService::GamesService() : _alive(std::make_shared<int>(0)) {}

GamesService::~GamesService() = default;

void GamesService::post(GamesEvent event, std::function<void()> onDelivery) {
    std::weak_ptr<int> alive = _alive;
    MainQueue::post([this, alive, event = std::move(event), onDelivery = std::move(onDelivery)] {
        // Tested before onDelivery as well, because that callback may touch the service's members.
        if (alive.expired()) {
            return;
        }
        if (onDelivery) {
            onDelivery();
        }
        onEvent.dispatch(event);
    });
}

} // namespace platform
