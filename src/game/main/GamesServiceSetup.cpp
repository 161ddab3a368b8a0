/*
 * Builds the local games service from the configuration and registers it with GoogleGamesUtils, or
 * registers none when the options say it is unsupported. The service gets the achievements' ids
 * and a view handler, which runs later, whenever a view is asked for. The handler turns the
 * service's current state into text lines and opens them as a window on the screen active at that
 * moment.
 */
#include "game/main/GamesServiceSetup.hpp"

#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/window/GamesServiceWindow.hpp"
#include "platform/services/Config.hpp"
#include "platform/services/games/LocalGamesService.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/Screen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <string>
#include <vector>

namespace rinkmash {

namespace {

// The board ids are settings filled in at run time, so they are compared as strings; an id that
// matches neither is shown as it stands.
std::string boardName(const std::string& id) {
    if (id == AndroidLeaderboardIDs::STAR_SCORE) {
        return "Star score";
    }
    if (id == AndroidLeaderboardIDs::BEST_TOURNAMENT_SCORE) {
        return "Best tournament";
    }
    return id;
}

std::vector<std::string> achievementLines(const platform::LocalGamesService& service) {
    std::vector<std::string> lines;
    const auto& manager = veske::Game::achievementsManager();
    for (const auto& a : service.achievements()) {
        // The service knows an achievement only by its id. The title comes from the game's
        // manager, and the raw id is shown when there is no manager or no match.
        auto ach = manager ? manager->findAchWithAndroidID(a.id) : nullptr;
        const std::string name = ach ? ach->title() : a.id;
        const char* state = a.state == platform::GamesAchievement::STATE_UNLOCKED ? "unlocked"
                            : a.state == platform::GamesAchievement::STATE_HIDDEN ? "hidden"
                                                                                  : "locked";
        lines.push_back(name + ": " + state);
    }
    return lines;
}

std::vector<std::string> leaderboardLines(const platform::LocalGamesService& service,
                                          const std::optional<std::string>& board) {
    std::vector<std::string> boards;
    // A named board gives one line; without one, both of the game's boards are listed.
    if (board) {
        boards.push_back(*board);
    } else {
        boards = {AndroidLeaderboardIDs::STAR_SCORE, AndroidLeaderboardIDs::BEST_TOURNAMENT_SCORE};
    }
    std::vector<std::string> lines;
    for (const auto& id : boards) {
        const auto best = service.bestScore(id);
        // A missing score is told apart from a score of 0: the first reads "Star score: no score
        // yet", the second "Star score: 0".
        lines.push_back(boardName(id) + ": " + (best ? std::to_string(*best) : std::string("no score yet")));
    }
    return lines;
}

} // namespace

std::shared_ptr<platform::LocalGamesService>
setUpGamesService(const veske::AchievementManager& achievements) {
    const auto options = platform::LocalGamesService::Options::fromSection(
        platform::services::Config::current().section(platform::LocalGamesService::SECTION));
    if (!options.supported) {
        // Setting null also replaces a service registered earlier.
        GoogleGamesUtils::setService(nullptr);
        return nullptr;
    }
    std::vector<std::string> ids;
    for (const auto& a : achievements.achievements()) {
        // An achievement without a service id cannot be addressed there, so it stays out of the
        // catalogue.
        if (!a->androidID().empty()) {
            ids.push_back(a->androidID());
        }
    }
    auto service = std::make_shared<platform::LocalGamesService>(options, std::move(ids));
    // The service holds this handler, so capturing the shared pointer would make a cycle that
    // keeps the service alive for good.
    std::weak_ptr<platform::LocalGamesService> weak = service;
    service->setViewHandler([weak](platform::LocalGamesService::View view,
                                   const std::optional<std::string>& board, std::function<void()> dismissed) {
        auto self = weak.lock();
        const auto& screens = veske::Game::screenManager();
        auto screen = screens ? screens->activeScreen() : nullptr;
        if (!self || !screen) {
            // With no screen to open on, no window will report its closing, so the caller is told
            // at once.
            dismissed();
            return;
        }
        const bool achievementsView = view == platform::LocalGamesService::View::Achievements;
        auto window = std::make_shared<GamesServiceWindow>(
            achievementsView ? "Games service: achievements" : "Games service: leaderboards",
            achievementsView ? achievementLines(*self) : leaderboardLines(*self, board), dismissed);
        window->setName(achievementsView ? "gamesAchievementsView" : "gamesLeaderboardView");
        if (!screen->openExternalWindow(window)) {
            window->dispose();
        }
    });
    // Registered last, when the view handler is already in place.
    GoogleGamesUtils::setService(service);
    return service;
}

} // namespace rinkmash
