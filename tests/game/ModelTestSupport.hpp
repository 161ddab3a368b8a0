#pragma once

#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/players/IPlayerSaveSink.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "veske/engine/Game.hpp"
#include "support/TempStoreRoot.hpp"

#include <string>
#include <vector>

namespace testsupport {

// Collects what the model reports about bad saved data.
class ReportLog {
public:
    ReportLog() {
        rinkmash::ModelReport::setSink([this](const std::string& where, const std::string& message) {
            messages.push_back(where + ": " + message);
        });
    }
    ~ReportLog() { rinkmash::ModelReport::setSink(nullptr); }
    std::vector<std::string> messages;
};

// Starts the game model on the timer queue and hands its statistics, user data and achievements to
// the engine, as the game's start-up does, for code that reaches them through veske::Game.
inline std::unique_ptr<rinkmash::GameModel> startInstalledModel(platform::TimerQueue& timers) {
    rinkmash::GameModel::Options options;
    options.timers = &timers;
    auto model = rinkmash::GameModel::start(options);
    veske::Game::setStats(model->stats);
    veske::Game::setUserData(model->userData);
    veske::Game::setAchievementsManager(model->achievements);
    return model;
}

// Picks the country's first character and starts a new cup with it.
inline void startCupWith(const std::string& playerID) {
    rinkmash::Cup::choosePlayer(playerID);
    rinkmash::Cup::reset();
}

// Every group and knock-out score, for comparing two cup states.
inline std::vector<int> allScores() {
    std::vector<int> s;
    for (const std::string& id : rinkmash::GroupPresets::list()) {
        for (const auto& m : rinkmash::GroupPresets::getGroup(id)->matches()) {
            s.push_back(m->team1Score);
            s.push_back(m->team2Score);
        }
    }
    for (const auto& m : rinkmash::Cup::matches()) {
        s.push_back(m->team1Score);
        s.push_back(m->team2Score);
    }
    return s;
}

// The cup's whole observable state as text. A finished cup has no current match after loading (the
// results screen drops it as well), so that one is left out there.
inline std::string cupSignature() {
    using rinkmash::Cup;
    std::string s =
        std::to_string(Cup::cupState()) + "|" + std::to_string(Cup::currentCupLevel()) + "|" +
        std::to_string(Cup::currentMatchIndex()) + "|" + Cup::currentMatchID() + "|" +
        (Cup::currentMatch() && Cup::cupState() != Cup::ENDED_STATE ? Cup::currentMatch()->matchID() : "-") +
        "|" + (Cup::nextMatch() ? Cup::nextMatch()->matchID() : "-") + "|" + Cup::currentPlayerID() + "|" +
        Cup::currentTeamID() + "|" + Cup::currentGroupID() + "|";
    for (int v : allScores()) {
        s += std::to_string(v) + ",";
    }
    return s;
}

} // namespace testsupport
