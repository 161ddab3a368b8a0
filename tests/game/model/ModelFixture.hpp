/*
 * Runs a test against a full game model whose saves go to a temporary folder and whose timers move
 * only by hand. A restart builds another model on the same folder, while the timer queue lives on
 * and keeps its time.
 */
#pragma once

#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <memory>

// A game model on a fresh store folder; restart() ends the run and starts the next one from the files.
class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { model.reset(); }

    void start() {
        rinkmash::PlayerSetup::clearCache();
        rinkmash::GameModel::Options options;
        options.timers = &timers;
        model = rinkmash::GameModel::start(options);
    }
    void restart() {
        // The old model goes before the registry is emptied, so the next start has to read the
        // stores anew.
        model.reset();
        platform::Storage::resetRunRegistry();
        start();
    }
    void tick() {
        // Fires what falls due within the next 1000 and only then moves the clock there.
        timers.fireDue(timers.now() + 1000, [](const auto& fn) { fn(); }), timers.setNow(timers.now() + 1000);
    }

    rinkmash::UserData& user() { return *model->userData; }
    rinkmash::GameStats& stats() { return *model->stats; }
    rinkmash::CupStatsData& cup() { return *model->stats->cupStats()->data(); }
    veske::AchievementManager& achievements() { return *model->achievements; }

    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<rinkmash::GameModel> model;
};
