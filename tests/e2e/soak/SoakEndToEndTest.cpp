// The soak: the real game, headless, plays three whole cups (from the first group match until the cup
// has ended, won or lost) and twenty two-player matches to the whistle, each through the after-match
// panel's Continue, one frame after another as a player would. Its purpose is the long run itself:
// under the sanitizer build every frame of it is checked for memory and undefined-behaviour errors.
// The user's side (and in the two-player matches both sides) is played by the harness's puck chaser;
// every random source is seeded, so a run is the same every time.
#include "e2e/support/DrivenGame.hpp"
#include "e2e/support/ScriptedPlayer.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/level/Level.hpp"
#include "game/screen/PlayerPickScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/window/ControlsWindow.hpp"
#include "platform/input/InputController.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rinkmash;

constexpr int CUPS = 3;
constexpr int TWO_PLAYER_MATCHES = 20;
// A match is 60 s of play; knock-out matches go on until a goal. Far more than any of them needs.
constexpr int MAX_MATCH_FRAMES = 60 * 60 * 5;
constexpr int MAX_SCREEN_FRAMES = 600;
// One frame of play in so many is drawn (two seconds apart), so the drawing path runs under the
// checks too without making the soak long.
constexpr int DRAWN_EVERY = 120;

// How the soak goes on from the results screen to the cup's next match, kept in this one place: the
// driver's `cupmatch` step opens the cup's next match (and starts the next cup once one has ended), so it
// does not depend on the results screen's own buttons. The results screen is where the after-match
// panel's Continue leads in a cup.
std::string nextCupMatchSteps(const std::string& character) {
    return "cupmatch " + character;
}
const std::string AFTER_CUP_MATCH_SCREEN = PlayerPickScreen::RESULTS_SCREEN;

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<e2e::DrivenGame>(RINKMASH_BUILD_DATA, "en-US", nullptr, 20261227);
        ASSERT_TRUE(run->reachMenu());
    }
    void TearDown() override {
        level.reset();
        EXPECT_TRUE(run->errors.empty()) << "the game reported errors, the first: " << run->errors.front();
        run.reset();
    }

    bool reach(const std::string& screen) {
        return run->stepUntil([&] { return run->active() == screen; }, MAX_SCREEN_FRAMES);
    }
    std::shared_ptr<Level> activeLevel() const {
        auto screen = std::dynamic_pointer_cast<veske::ALevelScreen>(run->manager()->activeScreen());
        return screen ? std::dynamic_pointer_cast<Level>(screen->currentLevel()) : nullptr;
    }
    void steps(const std::string& script) {
        ASSERT_EQ(run->steps(script), 0) << script << "\n" << run->log();
    }

    // Plays the match on screen to the final whistle (the puck chaser on the given sides), then
    // Continue.
    void playToTheWhistle(bool chaseLeft, bool chaseRight) {
        level = activeLevel();
        ASSERT_TRUE(level) << "no match on " << run->active();
        auto& input = run->engine()->input();
        int frames = 0;
        for (; frames < MAX_MATCH_FRAMES && !level->matchEnded(); ++frames) {
            // The user's first cup match shows the controls at the kick-off; play waits for its OK.
            if (std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow())) {
                steps("wait 40; tapname okBtn; wait 2");
                ASSERT_FALSE(HasFatalFailure());
                continue;
            }
            if (chaseLeft) {
                e2e::chasePuck(input, level->player1->inputChannel, *level->player1, *level->ball());
            }
            if (chaseRight) {
                e2e::chasePuck(input, level->player2->inputChannel, *level->player2, *level->ball());
            }
            run->app->setRenderFrames(frames % DRAWN_EVERY == 0);
            run->app->step(1);
        }
        run->app->setRenderFrames(false);
        input.resetActiveActions();
        ASSERT_TRUE(level->matchEnded()) << "no final whistle after " << frames << " frames";
        played += frames;
        score = std::to_string(level->player_1Score()) + ":" + std::to_string(level->player_2Score());
        ASSERT_TRUE(run->stepUntil([&] { return level->afterLevelWindow->slidIn(); }, MAX_SCREEN_FRAMES));
        finished = level;
        level.reset();
        steps("wait 30; tapname nextBtn");
    }
    // Continue has led to that screen, and nothing holds on to the finished match any more, so a long
    // run of matches does not pile them up.
    void continuedTo(const std::string& screen) {
        ASSERT_TRUE(reach(screen)) << "Continue did not lead to " << screen << ": " << run->active();
        run->app->step(5);
        EXPECT_TRUE(finished.expired()) << "the match of " << score << " is still alive after Continue";
    }

    std::unique_ptr<e2e::DrivenGame> run;
    std::shared_ptr<Level> level;
    std::weak_ptr<Level> finished;
    long played = 0;
    std::string score;
};

TEST_F(Soak, ThreeWholeCups) {
    // Three characters of three different countries of the cup, drawn from a seeded stream.
    std::mt19937 pick(7);
    std::vector<std::string> characters;
    const auto& all = PlayerPresets::list();
    while (characters.size() < CUPS) {
        const std::string id = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(pick)];
        const std::string country = CountryPresets::getPlayersCountryID(id);
        bool unusable = GroupPresets::getTeamsGroupID(country).empty();
        for (const auto& c : characters) {
            unusable = unusable || CountryPresets::getPlayersCountryID(c) == country;
        }
        if (!unusable) {
            characters.push_back(id);
        }
    }
    for (const auto& character : characters) {
        int matches = 0;
        std::string line = character + ":";
        do {
            steps(nextCupMatchSteps(character));
            ASSERT_TRUE(reach(veske::ScreenNavID::SCREEN_LEVEL));
            ASSERT_EQ(Cup::currentPlayerID(), character);
            playToTheWhistle(false, true);
            ASSERT_FALSE(HasFatalFailure());
            continuedTo(AFTER_CUP_MATCH_SCREEN);
            ASSERT_FALSE(HasFatalFailure());
            line += " " + score;
            ASSERT_LE(++matches, Cup::MAX_USER_MATCHES) << "the cup does not end";
        } while (Cup::cupState() != Cup::ENDED_STATE);
        std::cout << "cup of " << line << " (computer:user), " << Cup::getPlayerCupPosition() << ". place\n";
    }
    std::cout << "three cups: " << played << " frames of play\n";
}

TEST_F(Soak, TwentyTwoPlayerMatches) {
    std::mt19937 pick(11);
    const auto& all = PlayerPresets::list();
    auto any = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(pick)]; };
    for (int i = 0; i < TWO_PLAYER_MATCHES; ++i) {
        const std::string left = any(), right = any();
        // Continue leads back to the screen the match was started from.
        const std::string from = run->active();
        steps("twoplayermatch " + left + " " + right);
        ASSERT_TRUE(reach(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN));
        playToTheWhistle(true, true);
        ASSERT_FALSE(HasFatalFailure());
        continuedTo(from);
        ASSERT_FALSE(HasFatalFailure());
        std::cout << left << " - " << right << " " << score << "\n";
    }
    std::cout << "twenty two-player matches: " << played << " frames of play\n";
}

} // namespace
