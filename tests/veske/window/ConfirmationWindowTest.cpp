/*
 * Checks which answer a confirmation window delivers for each way of closing it, and how its
 * answer buttons behave. The parametrised test opens a window on a screen, closes it along one
 * path and compares the collected answers, with the default answer standing in when no button was
 * used. Frames are run before and after the close, since opening and closing can be animated. The
 * remaining tests cover the game event sent to the owner, a subclass with its own buttons, and the
 * plain button.
 */
#include "veske/window/ConfirmationWindow.hpp"
#include "veske/ShellTestFixture.hpp"
#include "veske/display/button/Button.hpp"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

enum class Path { YesButton, Barrier, OwnerCloses, BackKey };

struct AnswerCase {
    std::string name;
    Path path;
    // What a close without an answer button delivers: 0 and -1 arrive as they are, while 5
    // delivers nothing though the window still closes.
    int defaultAnswer;
    std::vector<int> answers;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfirmationAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConfirmationAnswers, EveryCloseDeliversExactlyOneAnswer) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    const auto& c = GetParam();
    auto w = std::make_shared<veske::ConfirmationWindow>(true, false, true, c.defaultAnswer);
    std::vector<int> answers;
    w->onAnswerChosen_Sig().add([&](int a, const platform::Value&) { answers.push_back(a); });
    s->openExternalWindow(w);
    // Lets an in-animation finish first, because the barrier swallows taps while a window is still
    // opening.
    env.frames(30);

    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    switch (c.path) {
    case Path::YesButton:
        w->answerYes();
        break;
    case Path::Barrier:
        // The point lies near the corner of the 720 x 480 stage, away from a window in the middle,
        // so the touch lands on the barrier.
        env.stage->touch(0, platform::TouchInput::Phase::Down, 700, 470);
        env.stage->touch(0, platform::TouchInput::Phase::Up, 700, 470);
        break;
    case Path::OwnerCloses:
        // Nobody has answered when the owner closes the window, so the default of the case has to
        // be delivered on the way out.
        s->closeExternalWindow();
        break;
    case Path::BackKey:
        // False tells the caller that the key was consumed and goes no further.
        EXPECT_FALSE(s->onMobileKeyPropagate(back));
        break;
    }
    env.frames(30);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(s->openedExtWindow(), nullptr);
    EXPECT_TRUE(w->disposed());
}

INSTANTIATE_TEST_SUITE_P(Paths, ConfirmationAnswers,
                         ::testing::Values(AnswerCase{"YesButton", Path::YesButton, 0, {1}},
                                           AnswerCase{"Barrier", Path::Barrier, 0, {0}},
                                           AnswerCase{"BarrierNoDefault", Path::Barrier, 5, {}},
                                           AnswerCase{"OwnerCloses", Path::OwnerCloses, -1, {-1}},
                                           AnswerCase{"BackKey", Path::BackKey, 0, {0}}),
                         [](const ::testing::TestParamInfo<AnswerCase>& p) { return p.param.name; });

TEST(ConfirmationWindow, AnAnswerWithAGameEventSendsItToTheOwner) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    auto w = std::make_shared<veske::ConfirmationWindow>(true, true, false, 0);
    // Only the yes answer is given an event, which leaves the no answer below without one.
    w->setUpGameEvents("QUIT_YES");
    s->openExternalWindow(w);
    // Drops what opening the window logged, so the comparison sees the answer alone.
    env.log.clear();
    w->answerYes();
    EXPECT_EQ(env.log, (Log{"s:QUIT_YES"}));
    w->answerNo();
    EXPECT_EQ(env.log, (Log{"s:QUIT_YES"})) << "no event for an answer without one";
}

// A game window restyles the answer buttons through its own factory; whatever the factory sets up,
// a release answers by callback and raises no "triggered" event of its own.
class CaptionedQuestion : public veske::ConfirmationWindow {
public:
    CaptionedQuestion()
        : ConfirmationWindow(true, false, true, ANSWER_CANCEL, {}, [](int answer) {
              auto b =
                  veske::Button::create(platform::Texture::empty(120, 40), platform::Texture::empty(120, 40),
                                        nullptr, nullptr, answer == ANSWER_YES ? "Yes" : "Cancel", "answer");
              return b;
          }) {
        // Without animations the window takes touches as soon as it is open, and a few frames are
        // enough for the whole test.
        animationIn = 0;
        animationOut = 0;
    }
    void initialize() override {
        // The base class sets up first, so the positions given here are the ones that stay.
        ConfirmationWindow::initialize();
        yesBtn->setPosition(10, 200);
        cancelBtn->setPosition(200, 200);
        graphics->setPosition(0, 0);
    }
    // These two getters open the protected buttons to the test.
    const veske::ButtonPtr& yes() const { return yesBtn; }
    const veske::ButtonPtr& cancel() const { return cancelBtn; }
};

TEST(ConfirmationWindow, AnswerButtonsAreRealButtonsThatAGameWindowRestyles) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    env.manager->changeScreenTo("s");
    auto w = std::make_shared<CaptionedQuestion>();
    std::vector<int> answers;
    w->onAnswerChosen_Sig().add([&](int a, const platform::Value&) { answers.push_back(a); });
    // The buttons exist as soon as the window is constructed, before any owner opens it.
    ASSERT_TRUE(w->yes() && w->cancel());
    EXPECT_EQ(w->yes()->text(), "Yes");
    EXPECT_EQ(w->cancel()->text(), "Cancel");
    EXPECT_FALSE(w->yes()->releaseEventDispatchEnabled);
    s->openExternalWindow(w);
    env.frames(5);
    env.log.clear();
    // The bounds are taken in stage coordinates, because touches are given in them. Adding 20 to
    // both lands inside the 120 x 40 button.
    const auto at = w->cancel()->getBounds(env.stage.get());
    env.stage->touch(0, platform::TouchInput::Phase::Down, float(at.x + 20), float(at.y + 20));
    env.stage->touch(0, platform::TouchInput::Phase::Up, float(at.x + 20), float(at.y + 20));
    env.frames(5);
    // The button's release has to arrive as one answer, not also as a default from the closing
    // that follows.
    EXPECT_EQ(answers, std::vector<int>{veske::ConfirmationWindow::ANSWER_CANCEL});
    EXPECT_EQ(env.log, (Log{})) << "no game event: the button's id never reached the owner";
    EXPECT_EQ(s->openedExtWindow(), nullptr);
}

TEST(ConfirmationWindow, ThePlainAnswerButtonIsAnEmptyEngineButton) {
    // The factory is static, so a plain button can be made and looked at without a window.
    auto b = veske::ConfirmationWindow::plainButton(veske::ConfirmationWindow::ANSWER_YES);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->buttonID(), "default");
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(b->icon(), nullptr);
    EXPECT_EQ(b->upState(), nullptr);
}

} // namespace
