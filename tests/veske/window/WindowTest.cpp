// One window's own life: its animations on the animation clock, its single close request, the
// barrier and the back key, and its safe end inside its own close signal.
#include "veske/ShellTestFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace shelltest;

namespace {

// A 200 x 100 content container centred on the stage.
class BoxWindow : public veske::ExternalWindow {
public:
    // Takes the ids of the in- and out-animation; they are set here so that they are known before
    // an owner opens the window.
    explicit BoxWindow(int in = 3, int out = 11) {
        animationIn = in;
        animationOut = out;
    }
    int closeRequests = 0;
    // Makes the window answer no when it is asked whether it may close.
    bool refuse = false;
    bool canClose() override { return !refuse; }

protected:
    void initialize() override {
        graphics->addChild(std::make_shared<platform::Quad>(200, 100, 0xFFFFFF));
        centerGraphics();
    }
};

// What an animation can change about the content, taken at one moment so that two moments can be
// compared.
struct Pose {
    double x, y, z, rotX, rotY, alpha;
};
Pose poseOf(const veske::ExternalWindow& w) {
    const auto& g = *w.content();
    // Where the content's top-left corner lands, so pivot shifts count as no motion.
    auto corner = g.localToGlobal({0, 0});
    return {corner.x, corner.y, g.z(), g.rotationX(), g.rotationY(), g.alpha()};
}

struct AnimationCase {
    int in;
    int framesToSettle; // 0: no animation
};
void PrintTo(const AnimationCase& c, std::ostream* os) {
    *os << "in " << c.in;
}

class WindowAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(WindowAnimation, EndsWhereInitializePutTheContent) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    auto w = std::make_shared<BoxWindow>(GetParam().in);
    ASSERT_TRUE(s->openExternalWindow(w));
    // Ids 0 and 10 don't animate on the way in, so the window is ready in the same call that
    // opened it.
    if (GetParam().framesToSettle == 0) {
        EXPECT_FALSE(w->animating());
        EXPECT_TRUE(w->content()->touchable());
        return;
    }
    EXPECT_TRUE(w->animating());
    // The content takes no touches while it moves, so a button can't be pressed before the window
    // has settled.
    EXPECT_FALSE(w->content()->touchable());
    env.frames(2);
    // The first two steps pass without motion.
    Pose start = poseOf(*w);
    // For 0.4 s the sum is 24 frames plus the 2 trailing ones, 26, and the table gives 27; for 1.2
    // s it is 72 + 2 = 74 and the table gives 75.
    env.frames(GetParam().framesToSettle);
    EXPECT_FALSE(w->animating());
    EXPECT_TRUE(w->content()->touchable());
    Pose end = poseOf(*w);
    // Centred on the 720 x 480 stage, a 200 x 100 box has its corner at (720 - 200) / 2 = 260 and
    // (480 - 100) / 2 = 190.
    EXPECT_NEAR(end.x, 260, 1e-6);
    EXPECT_NEAR(end.y, 190, 1e-6);
    EXPECT_NEAR(end.z, 0, 1e-9);
    EXPECT_NEAR(end.rotX, 0, 1e-9);
    // An animation may end on a full turn, which looks the same as no turn, so whole turns are
    // taken out first.
    EXPECT_NEAR(std::fmod(end.rotY, 2 * M_PI), 0, 1e-9);
    EXPECT_NEAR(end.alpha, 1, 1e-9);
    // Guards the checks above: they would also pass if the content had never moved.
    EXPECT_TRUE(start.x != end.x || start.y != end.y || start.z != end.z || start.alpha != end.alpha);
    EXPECT_NEAR(w->barrierLayer()->alpha(), 0.8, 1e-9);
}

// 0.4 s (1.2 s for id 4) at 60 frames a second, plus the barrier's trailing two frames.
INSTANTIATE_TEST_SUITE_P(Ids, WindowAnimation,
                         ::testing::Values(AnimationCase{0, 0}, AnimationCase{10, 0}, AnimationCase{1, 27},
                                           AnimationCase{2, 27}, AnimationCase{3, 27}, AnimationCase{4, 75}),
                         [](const ::testing::TestParamInfo<AnimationCase>& p) {
                             return "in" + std::to_string(p.param.in);
                         });

TEST(Window, SendsOneCloseRequestAfterItsOutAnimation) {
    ShellEnv env;
    auto w = std::make_shared<BoxWindow>(0, 11);
    int requests = 0;
    w->onCloseRequest_Sig().add([&] { ++requests; });
    // There is no owner here; the window is placed by hand and told that it opened, so its request
    // can be counted without anybody closing it.
    env.manager->topLayer()->addChild(w);
    w->onWindowOpened();
    w->requestClose();
    // The second request comes while the window is already closing and must not lead to a second
    // signal.
    w->requestClose();
    EXPECT_TRUE(w->closing());
    EXPECT_FALSE(w->touchable()) << "the whole window lets touches through while it goes";
    env.frames(2 + 12);
    EXPECT_EQ(requests, 1);

    auto quick = std::make_shared<BoxWindow>(0, 7);
    int quickRequests = 0;
    quick->onCloseRequest_Sig().add([&] { ++quickRequests; });
    // No frame runs after this call, so the signal has to be sent inside it.
    quick->requestClose();
    EXPECT_EQ(quickRequests, 1) << "an out id the table does not know closes at once";
}

TEST(Window, PreventWindowClosingStopsItsOwnRequestsButNotItsOwner) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    auto w = std::make_shared<RecordingWindow>("w", &env.log);
    w->setCloseOnBackKeyPress(true);
    // The window's own three ways out are tried in turn: its button, the barrier and the back key.
    // None of them may close it, while the owner's call at the end still does.
    w->preventWindowClosing = true;
    s->openExternalWindow(w);
    w->button->release();                                         // "close_WND"
    env.stage->touch(0, platform::TouchInput::Phase::Down, 5, 5); // the barrier
    env.stage->touch(0, platform::TouchInput::Phase::Up, 5, 5);
    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    EXPECT_FALSE(s->onMobileKeyPropagate(back)) << "the key is consumed all the same";
    EXPECT_EQ(s->openedExtWindow(), w);
    EXPECT_TRUE(s->closeExternalWindow());
    EXPECT_TRUE(w->disposed());
}

TEST(Window, TheBarrierSwallowsTapsWhileTheWindowOpensThenClosesIt) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    auto under = std::make_shared<FakeButton>("under");
    // Covers the whole stage, so any tap that got past the window would reach this button and show
    // up in the log.
    auto hit = std::make_shared<platform::Quad>(720, 480);
    under->addChild(hit);
    s->addChild(under);
    // The out id is 0, which lets the last tap close the window without running frames.
    auto w = std::make_shared<BoxWindow>(3, 0);
    s->openExternalWindow(w);
    env.log.clear();
    auto tap = [&] {
        env.stage->touch(0, platform::TouchInput::Phase::Down, 5, 5);
        env.stage->touch(0, platform::TouchInput::Phase::Up, 5, 5);
    };
    tap();
    EXPECT_EQ(s->openedExtWindow(), w) << "swallowed during the in-animation";
    // The in-animation with id 3 needs 2 + 27 = 29 frames, so it is over after 30.
    env.frames(30);
    w->setCloseOnBarrierClick(false);
    // With closing by barrier switched off, the tap must still be swallowed and not fall through
    // to the screen.
    tap();
    EXPECT_EQ(s->openedExtWindow(), w);
    w->setCloseOnBarrierClick(true);
    tap();
    EXPECT_EQ(s->openedExtWindow(), nullptr);
    EXPECT_TRUE(env.log.empty()) << "the screen under the window never took a touch";
}

TEST(Window, IsFreedSafelyWhileItsOwnCloseSignalRuns) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    // Watches the window without keeping it alive.
    std::weak_ptr<BoxWindow> weak;
    {
        auto w = std::make_shared<BoxWindow>(0, 11);
        weak = w;
        s->openExternalWindow(w);
        // The out-animation delays the close request, so it is sent during the frames below, when
        // the local pointer is already gone.
        w->requestClose();
    }
    // The owner holds the last reference and drops it inside the window's close request.
    env.frames(20);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(s->openedExtWindow(), nullptr);
}

TEST(Window, ARefusedCloseBringsTheWindowBack) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    auto w = std::make_shared<BoxWindow>(0, 10);
    // The refusal is met only once the out-animation has run, so the window has already begun to
    // leave when it has to stay.
    w->refuse = true;
    s->openExternalWindow(w);
    Pose before = poseOf(*w);
    w->requestClose();
    env.frames(20);
    EXPECT_EQ(s->openedExtWindow(), w);
    // The closing state must be cleared, or a later request would be taken for a repeat and
    // ignored.
    EXPECT_FALSE(w->closing());
    EXPECT_TRUE(w->touchable());
    Pose after = poseOf(*w);
    // Whatever the out-animation did to the place and opacity of the content has to be undone.
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_NEAR(after.alpha, 1.0, 1e-9);
}

TEST(Window, WindowsOverALevelStopPlayUntilTheLastOneCloses) {
    ShellEnv env;
    auto s = env.addScreen<RecordingLevelScreen>("s");
    env.manager->changeScreenTo("s");
    env.frames(1);
    ASSERT_TRUE(env.framework->playing());
    auto first = std::make_shared<RecordingWindow>("first", &env.log);
    auto second = std::make_shared<RecordingWindow>("second", &env.log);
    s->openExternalWindow(first);
    // Waits behind the first window, so it does not touch the playing flag yet.
    s->openExternalWindow(second);
    EXPECT_FALSE(env.framework->playing());
    s->closeExternalWindow();
    EXPECT_FALSE(env.framework->playing()) << "the second window paused again";
    // No window is left to take over, so play resumes.
    s->closeExternalWindow();
    EXPECT_TRUE(env.framework->playing());

    // A window that lets play go on gets back the flag it found, whatever happened meanwhile.
    auto free = std::make_shared<RecordingWindow>("free", &env.log);
    free->stopSimulation = false;
    s->openExternalWindow(free);
    EXPECT_TRUE(env.framework->playing());
    env.framework->setPlaying(false);
    s->closeExternalWindow();
    EXPECT_TRUE(env.framework->playing());
}

} // namespace
