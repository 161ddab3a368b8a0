#pragma once

#include <memory>

namespace platform {
class LocalGamesService;
}

namespace veske {
class AchievementManager;
}

namespace rinkmash {

// Gives the games-service client the desktop's local games service when the configuration's
// "gamesService" section turns it on: its catalogue is the service ids of the game's achievements,
// and its two views open as windows over the screen shown. None (and an unsupported client) without.
std::shared_ptr<platform::LocalGamesService> setUpGamesService(const veske::AchievementManager& achievements);

} // namespace rinkmash
