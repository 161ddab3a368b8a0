#pragma once

// The shop's rows on a silent engine (its utility store holds the reward marks) and a game model whose
// user data commits that store with the wallet; restart() ends the run and starts the next from the files.

#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/services/DesktopInstalledApps.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/mobile/PackageManagerUtils.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shoptest {

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    void start() {
        veske::VeskEngine::soundBackendFactory = [] {
            return std::make_unique<platform::NullSoundBackend>();
        };
        engine = std::make_unique<veske::VeskEngine>();
        rinkmash::PlayerSetup::clearCache();
        rinkmash::GameModel::Options options;
        options.timers = &timers;
        options.companionStoreIDs = {engine->utilsData().ID()};
        model = rinkmash::GameModel::start(options);
        model->userData->commitAlongWith(engine->utilsData().ID());
        veske::Game::setStats(model->stats);
        veske::Game::setUserData(model->userData);
    }
    void stop() {
        veske::PackageManagerUtils::reset();
        veske::Game::reset();
        model.reset();
        engine.reset();
    }
    void restart() {
        stop();
        platform::Storage::resetRunRegistry();
        start();
    }
    // The installed-apps back end: these packages installed, or every query failing.
    std::shared_ptr<platform::services::DesktopInstalledApps>
    installed(std::vector<std::string> packages, bool fail = false, bool installOnRequest = false) {
        platform::services::DesktopInstalledApps::Options o;
        o.supported = true;
        o.packages = std::move(packages);
        o.failQueries = fail;
        o.installOnRequest = installOnRequest;
        auto service = std::make_shared<platform::services::DesktopInstalledApps>(o);
        veske::PackageManagerUtils::setService(service);
        return service;
    }
    int diamonds() const { return model->stats->currency_Diamond(); }

    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<veske::VeskEngine> engine;
    std::unique_ptr<rinkmash::GameModel> model;
};

} // namespace shoptest
