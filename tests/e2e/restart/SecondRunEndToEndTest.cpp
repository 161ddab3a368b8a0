// Two runs of the game one after the other in one process start alike: what the first run set, played
// or replaced (the cup it entered, the text scale, the engine's settings and factories) is gone when
// the second one starts, with nothing put back by hand in between.
#include "e2e/support/DrivenGame.hpp"

#include "game/window/ShopRequest.hpp"
#include "veske/font/AFontManager.hpp"
#include "veske/objects/Boundary.hpp"
#include "veske/screen/Screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a run shows of itself before the game starts and once its menu is up.
struct StartState {
    double textScale = 0;
    std::uint32_t collisionGroup = 0;
    std::uint32_t background = 0;
    bool shopReplaced = false;
    std::string menu; // the driver's `state` at the menu
};

StartState startAndReport(e2e::DrivenGame*& out, std::unique_ptr<e2e::DrivenGame>& run) {
    StartState s;
    s.textScale = veske::AFontManager::_TEXT_SCALE;
    s.collisionGroup = veske::Boundary::COLLISION_GROUP;
    s.background = veske::Screen::defaultBackgroundColor;
    s.shopReplaced = static_cast<bool>(rinkmash::ShopRequest::shopFactory);
    run = std::make_unique<e2e::DrivenGame>(RINKMASH_BUILD_DATA, "en-US");
    out = run.get();
    EXPECT_EQ(run->steps("wait 150; expect screen scr_menu"), 0) << run->log();
    s.menu = run->state().dump();
    return s;
}

TEST(SecondRunEndToEnd, ASecondRunInTheSameProcessStartsAsTheFirstDid) {
    std::unique_ptr<e2e::DrivenGame> run;
    e2e::DrivenGame* game = nullptr;
    const StartState first = startAndReport(game, run);

    // The first run goes into the cup and plays a while, and its settings and factories change.
    ASSERT_EQ(game->steps(e2e::FIRST_CUP_MATCH + "; wait 600"), 0) << game->log();
    const std::string playing = game->state().dump();
    EXPECT_NE(playing.find("\"cupState\":\"GROUP_STATE\""), std::string::npos) << playing;
    veske::AFontManager::_TEXT_SCALE = first.textScale * 3 + 1;
    veske::Boundary::COLLISION_GROUP = first.collisionGroup + 8;
    veske::Screen::defaultBackgroundColor = first.background ^ 0xFFFFFFu;
    rinkmash::ShopRequest::shopFactory = [](const platform::Value&) { return veske::ExternalWindowPtr(); };
    run.reset();

    const StartState second = startAndReport(game, run);
    EXPECT_DOUBLE_EQ(second.textScale, first.textScale);
    EXPECT_EQ(second.collisionGroup, first.collisionGroup);
    EXPECT_EQ(second.background, first.background);
    EXPECT_EQ(second.shopReplaced, first.shopReplaced);
    EXPECT_EQ(second.menu, first.menu);
    EXPECT_NE(second.menu.find("\"cupState\":\"NONE_STATE\""), std::string::npos) << second.menu;
}

} // namespace
