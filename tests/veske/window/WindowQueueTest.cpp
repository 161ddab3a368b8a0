// The owner's queue rule, the same for every owner: one window open, the others waiting in order.
#include "veske/ShellTestFixture.hpp"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// One kind of window owner, used as the test parameter so that each rule below runs against a
// screen, the top layer, a level and a window.
struct Owner {
    std::string name;
    // Makes the owner in the environment and keeps it alive.
    std::function<std::shared_ptr<veske::AWindowOwner>(ShellEnv&)> make;
};

// Prints the name of a failing parameter; the function beside it has no readable form.
void PrintTo(const Owner& o, std::ostream* os) {
    *os << o.name;
}

class WindowQueue : public ::testing::TestWithParam<Owner> {};

TEST_P(WindowQueue, OpensOneAtATimeFirstInFirstOut) {
    ShellEnv env;
    auto owner = GetParam().make(env);
    std::vector<std::shared_ptr<RecordingWindow>> w;
    for (const char* n : {"w1", "w2", "w3"}) {
        w.push_back(std::make_shared<RecordingWindow>(n, &env.log));
        // True covers a window that is only queued as well as one that opens at once.
        ASSERT_TRUE(owner->openExternalWindow(w.back()));
    }
    // A null window is refused and must not take a place in the queue, as the count of 2 below
    // confirms.
    EXPECT_FALSE(owner->openExternalWindow(nullptr));
    EXPECT_EQ(owner->openedExtWindow(), w[0]);
    EXPECT_EQ(owner->numQueuedWindows(), 2u);
    EXPECT_TRUE(w[0]->stage()) << "the open window is on the stage";
    // A waiting window has no parent until its turn comes.
    EXPECT_EQ(w[1]->parent(), nullptr);

    // A window that refuses stays open, and the queue waits.
    w[0]->allowClose = false;
    EXPECT_FALSE(owner->closeExternalWindow());
    EXPECT_EQ(owner->openedExtWindow(), w[0]);
    w[0]->allowClose = true;

    // Its own close request (close_WND from a button inside it) lands at the owner.
    w[0]->button->release();
    // No frames are run in this test, so the close, the disposal and the opening of the next
    // window all happen within the call.
    EXPECT_TRUE(w[0]->disposed());
    // The next window opens by itself, in the order of the calls: w2 now, w3 after the next close.
    EXPECT_EQ(owner->openedExtWindow(), w[1]);
    EXPECT_TRUE(owner->closeExternalWindow());
    EXPECT_EQ(owner->openedExtWindow(), w[2]);
    EXPECT_TRUE(owner->closeExternalWindow());
    EXPECT_EQ(owner->openedExtWindow(), nullptr);
    EXPECT_TRUE(owner->closeExternalWindow()) << "nothing open: nothing to refuse";
    for (const auto& win : w) {
        EXPECT_TRUE(win->disposed());
        // A closed window must also be detached, or the layer would go on holding it.
        EXPECT_EQ(win->parent(), nullptr);
    }
}

TEST_P(WindowQueue, AListenerThatClosesTheWindowWhileItIsAskedEndsTheOuterClose) {
    ShellEnv env;
    auto owner = GetParam().make(env);
    auto first = std::make_shared<RecordingWindow>("first", &env.log);
    auto second = std::make_shared<RecordingWindow>("second", &env.log);
    owner->openExternalWindow(first);
    owner->openExternalWindow(second);
    // The inner close asks the same window again, so without this flag the callback would call
    // itself without end.
    bool inner = false;
    // Runs while the owner is asking the window whether it may close, so the owner's state changes
    // in the middle of its own close call.
    first->onCanClose = [&] {
        if (!inner) {
            inner = true;
            EXPECT_TRUE(owner->closeExternalWindow());
        }
    };
    // The outer call still reports success, because the window it was meant to close is gone.
    EXPECT_TRUE(owner->closeExternalWindow());
    // The inner close opened the second window; the outer one left it alone.
    EXPECT_EQ(owner->openedExtWindow(), second);
    // If the outer close went on with whichever window is open now, it would take down the second
    // one as well.
    EXPECT_FALSE(second->disposed());
    EXPECT_TRUE(first->disposed());
}

// Each factory returns an owner that is already in the running environment, so a window given to
// it can reach the stage at once.
INSTANTIATE_TEST_SUITE_P(Owners, WindowQueue,
                         ::testing::Values(Owner{"Screen",
                                                 [](ShellEnv& e) -> std::shared_ptr<veske::AWindowOwner> {
                                                     auto s = e.addScreen<RecordingScreen>("s");
                                                     // The screen has to be the current one; a screen
                                                     // that has left the stage drops its queued windows,
                                                     // as a later test shows.
                                                     e.manager->changeScreenTo("s");
                                                     return s;
                                                 }},
                                           Owner{"TopLayer",
                                                 [](ShellEnv& e) -> std::shared_ptr<veske::AWindowOwner> {
                                                     return e.manager->topLayer();
                                                 }},
                                           Owner{"Level",
                                                 [](ShellEnv& e) -> std::shared_ptr<veske::AWindowOwner> {
                                                     auto s = e.addScreen<RecordingLevelScreen>("s");
                                                     e.manager->changeScreenTo("s");
                                                     // One frame is run before the level is asked for, as
                                                     // in the test where a level has to be playing.
                                                     e.frames(1);
                                                     return s->level();
                                                 }},
                                           Owner{"Window",
                                                 [](ShellEnv& e) -> std::shared_ptr<veske::AWindowOwner> {
                                                     auto outer =
                                                         std::make_shared<RecordingWindow>("outer", &e.log);
                                                     // A window can own further windows. The outer one is
                                                     // opened on the top layer first, so that it is on
                                                     // the stage itself.
                                                     e.manager->topLayer()->openExternalWindow(outer);
                                                     return outer;
                                                 }}),
                         [](const ::testing::TestParamInfo<Owner>& p) { return p.param.name; });

TEST(WindowQueue, TheTopLayerHoldsWindowsBackWhileItsOpeningIsPaused) {
    ShellEnv env;
    auto holder = env.manager->topLayer();
    holder->setWindowOpeningPaused(true);
    auto a = std::make_shared<RecordingWindow>("a", &env.log);
    auto b = std::make_shared<RecordingWindow>("b", &env.log);
    holder->openExternalWindow(a);
    holder->openExternalWindow(b);
    // Nothing is open, yet both windows wait, so the pause alone holds them back.
    EXPECT_EQ(holder->openedExtWindow(), nullptr);
    // Lifting the pause opens the first waiting window without another call.
    holder->setWindowOpeningPaused(false);
    EXPECT_EQ(holder->openedExtWindow(), a);
    EXPECT_EQ(a->parent(), holder->windowLayerSprite().get()) << "the holder's windows go into its own layer";
    holder->closeExternalWindow();
    // The order of the calls is kept across the pause.
    EXPECT_EQ(holder->openedExtWindow(), b);
}

TEST(WindowQueue, AQueuedWindowWhoseScreenLeftTheStageIsDroppedAndReleased) {
    ShellEnv env;
    auto a = env.addScreen<RecordingScreen>("a");
    // Needed only as somewhere to go, so that the first screen can leave the stage.
    env.addScreen<RecordingScreen>("b");
    env.manager->changeScreenTo("a");
    auto open = std::make_shared<RecordingWindow>("open", &env.log);
    auto waiting1 = std::make_shared<RecordingWindow>("waiting1", &env.log);
    auto waiting2 = std::make_shared<RecordingWindow>("waiting2", &env.log);
    a->openExternalWindow(open);
    a->openExternalWindow(waiting1);
    a->openExternalWindow(waiting2);
    env.manager->changeScreenTo("b");
    // The open window stays over the next screen and still belongs to the first.
    EXPECT_EQ(open->parent(), env.manager->windowLayer().get());
    // Closing would normally bring up waiting1, but its owner is no longer on the stage, so the
    // whole queue is dropped instead.
    EXPECT_TRUE(a->closeExternalWindow());
    // A dropped window is disposed although it was never shown, since no later close would reach
    // it.
    EXPECT_TRUE(waiting1->disposed());
    EXPECT_TRUE(waiting2->disposed());
    EXPECT_EQ(a->openedExtWindow(), nullptr);
    EXPECT_EQ(a->numQueuedWindows(), 0u);
}

TEST(WindowQueue, DisposingAnOwnerWindowReleasesItsNestedWindows) {
    ShellEnv env;
    auto outer = std::make_shared<RecordingWindow>("outer", &env.log);
    env.manager->topLayer()->openExternalWindow(outer);
    auto nested = std::make_shared<RecordingWindow>("nested", &env.log);
    auto queued = std::make_shared<RecordingWindow>("queued", &env.log);
    outer->openExternalWindow(nested);
    outer->openExternalWindow(queued);
    EXPECT_EQ(nested->parent(), env.manager->windowLayer().get()) << "nested windows go to the window layer";
    // The outer window is disposed directly, without its owner closing it, so it has to clean up
    // its own windows itself.
    outer->dispose();
    EXPECT_TRUE(nested->disposed());
    EXPECT_TRUE(queued->disposed());
    // The nested window sits in the window layer and not under the outer one, so removing the
    // outer one from its parent would not take it along.
    EXPECT_EQ(nested->parent(), nullptr);
    EXPECT_EQ(queued->parent(), nullptr);
}

} // namespace
