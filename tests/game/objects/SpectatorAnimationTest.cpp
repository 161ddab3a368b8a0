/*
 * Checks how spectator pictures move up and down by stepping the animation 1/60 at a time and
 * reading their y. A Crowd owns the sprite with its pictures and the animation working on them. Up
 * is negative y, so the height of a movement is the lowest value seen.
 */
#include "game/objects/SpectatorAnimation.hpp"
#include "baseutils/utils/Utils.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"

#include <gtest/gtest.h>

namespace rinkmash {
namespace {

struct Crowd {
    explicit Crowd(int n) : sprite(std::make_shared<platform::Sprite>()) {
        // The seed is static and shared, so it is set here to keep the exact counts below
        // independent of tests that ran before.
        baseutils::Utils::fastrandomseed = 12345;
        for (int i = 0; i < n; ++i) {
            sprite->addChild(std::make_shared<platform::Image>(platform::Texture::empty(10, 10)));
        }
        anim = std::make_shared<SpectatorAnimation>(sprite);
    }
    // Updates until the state is idle again; the count of updates.
    int runWave() {
        anim->animateMexicanWave();
        int n = 0;
        // The limit turns a wave that never ends into a wrong count instead of a hang.
        while (!anim->animationIsIdle() && n < 1000) {
            anim->update(1.0 / 60);
            ++n;
        }
        return n;
    }
    platform::SpritePtr sprite;
    std::shared_ptr<SpectatorAnimation> anim;
};

TEST(SpectatorAnimation, NothingMovesBeforeTheFirstCall) {
    Crowd crowd(15);
    for (int i = 0; i < 30; ++i) {
        crowd.anim->update(1.0 / 60);
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(crowd.sprite->getChildAt(i)->y(), 0);
    }
}

TEST(SpectatorAnimation, WavesLast76Then78UpdatesWith15Pictures) {
    Crowd crowd(15);
    EXPECT_EQ(crowd.runWave(), 76);
    // Runs on the same crowd, so this count starts from what the first wave left behind; the two
    // calls cannot be swapped.
    EXPECT_EQ(crowd.runWave(), 78);
}

TEST(SpectatorAnimation, IdleBobsOnePixelAtMostAndCheerThree) {
    Crowd crowd(15);
    crowd.anim->animateIdle();
    double lowest = 0;
    for (int i = 0; i < 40; ++i) {
        crowd.anim->update(1.0 / 60);
        for (int c = 0; c < 15; ++c) {
            lowest = std::min(lowest, crowd.sprite->getChildAt(c)->y());
        }
    }
    EXPECT_NEAR(lowest, -1.0, 1e-9) << "phase index 20 lifts a picture by exactly 1";
    crowd.anim->animateCheer();
    lowest = 0;
    for (int i = 0; i < 40; ++i) {
        crowd.anim->update(1.0 / 60);
        lowest = std::min(lowest, crowd.sprite->getChildAt(0)->y());
    }
    EXPECT_NEAR(lowest, -3.0, 1e-9);
    EXPECT_FALSE(crowd.anim->animationIsIdle()) << "a tick during a cheer starts no wave";
}

} // namespace
} // namespace rinkmash
