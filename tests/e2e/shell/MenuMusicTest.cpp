// The background music of the real game starts with the menu: right after the menu's first frame is
// presented where frames are drawn, at once where they are not.
#include "e2e/support/GameRun.hpp"

#include "game/assets/SoundAssets.hpp"
#include "platform/sound/SoundManager.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

bool musicPlaying(const e2e::GameRun& run) {
    auto* engine = run.engine();
    auto* sounds = engine != nullptr ? engine->soundManager() : nullptr;
    return sounds != nullptr && sounds->isPlaying(rinkmash::SoundAssets::Music);
}

e2e::GameRun::Options withoutWait() {
    e2e::GameRun::Options options;
    options.preload.waitMs = 0;
    return options;
}

TEST(MenuMusic, StartsRightAfterTheMenusFirstFrameIsPresented) {
    e2e::GameRun run(withoutWait());
    run.app->setRenderFrames(true);
    // Seen while the menu's first frame is drawn, before its present.
    std::optional<bool> playingAtFirstMenuFrame;
    auto watch = run.app->onRender.add([&] {
        if (!playingAtFirstMenuFrame && run.active() == veske::ScreenNavID::SCREEN_MAIN_MENU) {
            playingAtFirstMenuFrame = musicPlaying(run);
        }
    });
    ASSERT_TRUE(run.reachMenu());
    ASSERT_TRUE(playingAtFirstMenuFrame.has_value()) << "the turn that reached the menu drew it";
    EXPECT_FALSE(*playingAtFirstMenuFrame);
    EXPECT_TRUE(musicPlaying(run)) << "started after that frame's present";
    EXPECT_EQ(run.engine()->soundManager()->getSound(rinkmash::SoundAssets::Music)->loops(), -1);
    run.app->step(5);
    EXPECT_TRUE(musicPlaying(run));
}

TEST(MenuMusic, StartsWithTheMenuWhereFramesAreNotDrawn) {
    e2e::GameRun run(withoutWait());
    ASSERT_FALSE(run.app->renderFrames());
    ASSERT_TRUE(run.reachMenu());
    EXPECT_EQ(run.app->presentedFrames(), 0u);
    EXPECT_TRUE(musicPlaying(run));
    EXPECT_EQ(run.engine()->soundManager()->getSound(rinkmash::SoundAssets::Music)->loops(), -1);
}

} // namespace
