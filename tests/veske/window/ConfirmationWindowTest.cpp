#include "veske/window/ConfirmationWindow.hpp"
#include "veske/ShellTestFixture.hpp"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

enum class Path { YesButton, Barrier, OwnerCloses, BackKey };

struct AnswerCase {
    std::string name;
    Path path;
    int defaultAnswer;
    std::vector<int> answers;
};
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
    env.frames(30);

    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    switch (c.path) {
    case Path::YesButton:
        w->answerYes();
        break;
    case Path::Barrier:
        env.stage->touch(0, platform::TouchInput::Phase::Down, 700, 470);
        env.stage->touch(0, platform::TouchInput::Phase::Up, 700, 470);
        break;
    case Path::OwnerCloses:
        s->closeExternalWindow();
        break;
    case Path::BackKey:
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
    w->setUpGameEvents("QUIT_YES");
    s->openExternalWindow(w);
    env.log.clear();
    w->answerYes();
    EXPECT_EQ(env.log, (Log{"s:QUIT_YES"}));
    w->answerNo();
    EXPECT_EQ(env.log, (Log{"s:QUIT_YES"})) << "no event for an answer without one";
}

} // namespace
