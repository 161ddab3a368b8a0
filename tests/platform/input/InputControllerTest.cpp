/*
 * Checks input that is seen frame by frame: presses, releases and taps wait until update begins
 * the next frame, and isDown, justBegan and framesHeld then report it for an action name on a
 * channel from 1 to 4. Keyboard turns key codes into presses and releases of the bound action and
 * channel, so its tests send keys and read the outcome back through the controller.
 */
#include "platform/error/Error.hpp"
#include "platform/input/InputController.hpp"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(InputController, TapLastsExactlyOneFrame) {
    InputController input;
    input.tap("jump", 3);
    EXPECT_FALSE(input.isDown("jump", 3)); // visible from the next frame on
    input.update();
    EXPECT_TRUE(input.justBegan("jump", 3));
    EXPECT_TRUE(input.isDown("jump", 3));
    EXPECT_EQ(input.framesHeld("jump", 3), 1);
    // Nobody releases a tap; it ends by itself here and the count returns to 0.
    input.update();
    EXPECT_FALSE(input.isDown("jump", 3));
    EXPECT_EQ(input.framesHeld("jump", 3), 0);
}

TEST(InputController, FramesHeldCountsUntilTheReleaseIsSeen) {
    InputController input;
    input.press("right", 2, 0.5f);
    for (int frame = 1; frame <= 3; ++frame) {
        // The update that first shows the press already counts as frame 1, the one frame in which
        // justBegan is true.
        input.update();
        EXPECT_EQ(input.framesHeld("right", 2), frame);
        EXPECT_EQ(input.justBegan("right", 2), frame == 1);
    }
    EXPECT_FLOAT_EQ(input.value("right", 2), 0.5f);
    EXPECT_FALSE(input.isDown("right", 1)); // channels are separate
    input.release("right", 2);
    EXPECT_TRUE(input.isDown("right", 2)); // the rest of this frame still sees it
    input.update();
    EXPECT_FALSE(input.isDown("right", 2));

    // Down and up between two frames (a quick key press) is still seen once.
    input.press("kick", 1);
    input.release("kick", 1);
    // Both calls wait for this update. Letting them cancel each other out would lose the key
    // press.
    input.update();
    EXPECT_TRUE(input.justBegan("kick", 1));
    input.update();
    EXPECT_FALSE(input.isDown("kick", 1));
}

TEST(InputController, ReleaseAllDropsHeldAndPendingActions) {
    InputController input;
    input.press("left", 1);
    input.press("jump", 4);
    input.update();
    input.press("kick", 2); // not seen yet
    // Unlike release, this takes effect at once, without an update, and it also discards the kick
    // still waiting for the next frame.
    input.resetActiveActions();
    EXPECT_FALSE(input.isDown("left", 1));
    EXPECT_FALSE(input.isDown("jump", 4));
    input.update();
    EXPECT_FALSE(input.isDown("kick", 2));
    EXPECT_FALSE(input.isDown("left", 1));
}

TEST(InputController, ChannelsOutsideOneToFourAreRefused) {
    InputController input;
    // 0 and 5 lie just outside the range. Queries and bindings are checked as well as presses, so
    // a bad binding fails when it is made, not when its key is used.
    EXPECT_THROW(input.press("left", 0), RangeError);
    EXPECT_THROW(input.isDown("left", 5), RangeError);
    EXPECT_THROW(input.keyboard().bind(SDLK_q, "kick", 7), RangeError);
}

TEST(Keyboard, DefaultBindingsReachTheirChannel) {
    struct Case {
        SDL_Keycode key;
        const char* action;
        int channel;
    };
    for (const Case& c : {Case{SDLK_LEFT, "left", 2}, Case{SDLK_RIGHT, "right", 2}, Case{SDLK_UP, "jump", 2},
                          Case{SDLK_DOWN, "kick", 2}, Case{SDLK_SPACE, "kick", 2}, Case{SDLK_a, "left", 1},
                          Case{SDLK_d, "right", 1}, Case{SDLK_w, "jump", 1}, Case{SDLK_s, "kick", 1}}) {
        SCOPED_TRACE(testing::Message() << c.action << " on channel " << c.channel << ", key " << c.key);
        // A new controller for each key, so that nothing held by an earlier case can satisfy this
        // one.
        InputController input;
        EXPECT_TRUE(input.keyboard().keyDown(c.key));
        input.update();
        EXPECT_TRUE(input.justBegan(c.action, c.channel));
        // 3 - channel swaps 1 and 2, the two channels in this table, to show that the key did not
        // reach the other one.
        EXPECT_FALSE(input.isDown(c.action, 3 - c.channel));
        input.keyboard().keyDown(c.key); // a repeat changes nothing
        input.update();
        // Treating the repeat as a new press would restart the count at 1.
        EXPECT_EQ(input.framesHeld(c.action, c.channel), 2);
        input.keyboard().keyUp(c.key);
        input.update();
        EXPECT_FALSE(input.isDown(c.action, c.channel));
    }
}

TEST(Keyboard, TwoKeysHoldOneActionAndClearingUnbindsAll) {
    InputController input;
    Keyboard& keys = input.keyboard();
    keys.keyDown(SDLK_DOWN);
    keys.keyDown(SDLK_SPACE);
    input.update();
    keys.keyUp(SDLK_DOWN);
    input.update();
    EXPECT_TRUE(input.isDown("kick", 2)); // Space still holds it
    keys.keyUp(SDLK_SPACE);
    input.update();
    EXPECT_FALSE(input.isDown("kick", 2));

    keys.keyDown(SDLK_w);
    input.update();
    // W is still down here. Its later keyUp would no longer find a binding, so jump would stay
    // held for good if clearing did not release it.
    keys.clearBindings();
    input.update();
    EXPECT_FALSE(input.isDown("jump", 1)); // what the keys held is let go
    // The result tells whether the key is bound to something, which a caller can use to pass
    // unused keys on.
    EXPECT_FALSE(keys.keyDown(SDLK_LEFT));
    input.update();
    EXPECT_FALSE(input.isDown("left", 2));

    keys.bind(SDLK_j, "kick", 1);
    EXPECT_TRUE(keys.keyDown(SDLK_j));
    input.update();
    EXPECT_TRUE(input.justBegan("kick", 1));
}

} // namespace
