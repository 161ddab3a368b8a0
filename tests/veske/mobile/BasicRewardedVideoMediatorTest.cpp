// The mediator's bookkeeping with a video of the test's own: accepted and refused plays, the order
// of the completion steps, the time-outs of a video that never shows, and the default view.
#include "veske/mobile/rewardWindow/BasicRewardedVideoMediator.hpp"

#include "platform/app/TimerQueue.hpp"
#include "veske/mobile/rewardWindow/BasicRewardedVideoWindowView.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::Value;
using veske::BasicRewardedVideoMediator;

// Builds the log entry that the expectations compare, such as "true a" for a completed offer with
// id "a"; params without an id give "-" instead.
std::string text(bool completed, const Value& params) {
    return std::string(completed ? "true " : "false ") + params.get("id").asString("-");
}

Value offer(const std::string& id) {
    return Value::object({{"id", id}});
}

// Stands in for the platform's video. The public fields decide whether a video can be had and
// whether showing it works, while end and onScreen let a test report the two events a real video
// would, at a moment it chooses.
class TestMediator : public BasicRewardedVideoMediator {
public:
    using BasicRewardedVideoMediator::BasicRewardedVideoMediator;
    bool isVideoAvailable() override { return available; }
    void end(bool completed) { onVideoCompleted(completed); }
    void onScreen() { videoOnScreen(); }

    bool available = true;
    bool showSucceeds = true;
    int shows = 0;

protected:
    bool showVideo() override {
        ++shows;
        return showSucceeds;
    }
};

class RecordingView : public veske::IRewardedVideoWindowView {
public:
    // The view writes to the fixture's log by reference, so the log has to outlive each view the
    // factory makes.
    explicit RecordingView(std::vector<std::string>& log) : _log(log) {}
    platform::Signal<>& signalCloseRequest() override { return _close; }
    void requestClose() override { _log.push_back("view close"); }
    void videoCompletionResult(bool completed, const Value& params) override {
        _log.push_back("view result " + text(completed, params));
    }
    // Starting has no outcome yet, so text is given a fixed true; the "true" in "view starting
    // true a" says nothing about success.
    void videoStarting(const Value& params) override {
        _log.push_back("view starting " + text(true, params));
    }

private:
    std::vector<std::string>& _log;
    platform::Signal<> _close;
};

class MediatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        BasicRewardedVideoMediator::Services s;
        s.timers = &timers;
        s.setMuted = [this](bool muted) { log.push_back(muted ? "mute" : "unmute"); };
        mediator = BasicRewardedVideoMediator::create<TestMediator>(s);
        mediator->setRewardWindowViewFactory([this] { return std::make_shared<RecordingView>(log); });
        mediator->signalVideoResult().add([this](bool completed, const Value& params) {
            log.push_back("signal " + text(completed, params));
        });
    }
    // The entry gains " active" when the mediator still counts the video as running at the moment
    // of the call. This is how the tests see that the callback runs before the mediator goes idle.
    veske::IRewardedVideoMediator::Callback callback(const std::string& who) {
        return [this, who](bool completed, const Value& params) {
            log.push_back(who + " " + text(completed, params) + (mediator->isVideoActive() ? " active" : ""));
        };
    }
    // Time moves only here, and due timers run inline during the call. Without an advance no
    // time-out can happen, however long the test takes.
    void advance(double ms) {
        now += ms;
        timers.fireDue(now, [](const platform::TimerQueue::Callback& fn) { fn(); });
    }

    // Members are destroyed in reverse order, so the mediator goes first, while the timers and the
    // log it was given are still there.
    platform::TimerQueue timers;
    double now = 0;
    std::vector<std::string> log;
    std::shared_ptr<TestMediator> mediator;
};

using Log = std::vector<std::string>;

TEST_F(MediatorTest, ASecondPlayIsRefusedAtOnceAndTheFirstGetsItsOutcomeOnce) {
    EXPECT_TRUE(mediator->playVideoWithCallback(callback("first"), offer("a")));
    EXPECT_FALSE(mediator->playVideoWithCallback(callback("second"), offer("b")));
    // The refused caller hears false before playVideoWithCallback returns. Its entry says active
    // because the first video is still on, and there is no second "mute" and no "unmute" for it.
    EXPECT_EQ(log, (Log{"mute", "second false b active", "signal false b"}));
    EXPECT_EQ(mediator->shows, 1);
    log.clear();
    mediator->end(true);
    mediator->end(true);
    EXPECT_EQ(log, (Log{"first true a active", "signal true a", "unmute"})) << "one outcome, once";
    EXPECT_FALSE(mediator->isVideoActive());
}

TEST_F(MediatorTest, TheCompletionRunsCallbackSignalSoundThenClosesTheView) {
    auto view = mediator->playVideoWithCallbackAndView(callback("cb"), offer("a"));
    ASSERT_TRUE(view);
    EXPECT_EQ(mediator->rewardWindowView(), view);
    EXPECT_EQ(log, (Log{"mute", "view starting true a"}));
    log.clear();
    mediator->end(false);
    // The order matters to callers: the callback still sees an active mediator, listeners of the
    // signal come next, and the view closes only after the sound is back.
    EXPECT_EQ(log, (Log{"cb false a active", "signal false a", "unmute", "view close"}));
    EXPECT_FALSE(mediator->rewardWindowView());
}

TEST_F(MediatorTest, AViewKeptOpenLearnsTheOutcome) {
    // With closing switched off, the view is handed the result as the last step in place of a
    // close request, and the mediator goes on holding it.
    mediator->setCloseWindowViewOnCompletion(false);
    auto view = mediator->playVideoWithView(offer("a"));
    log.clear();
    mediator->end(true);
    EXPECT_EQ(log, (Log{"signal true a", "unmute", "view result true a"}));
    EXPECT_EQ(mediator->rewardWindowView(), view);
}

TEST_F(MediatorTest, APlayAskedForFromTheCompletionCallbackIsRefused) {
    bool again = true;
    mediator->playVideoWithCallback(
        [&](bool, const Value&) { again = mediator->playVideoWithCallback(callback("inner"), offer("b")); },
        offer("a"));
    mediator->end(true);
    EXPECT_FALSE(again);
    EXPECT_EQ(mediator->shows, 1);
    EXPECT_TRUE(mediator->playVideo(offer("c"))) << "idle once the outcome is told";
}

TEST_F(MediatorTest, NoVideoAvailableRefusesWithoutMuting) {
    mediator->available = false;
    EXPECT_FALSE(mediator->playVideo(offer("a")));
    // A refusal yields an empty view here, and no "view starting" is logged, yet callback and
    // signal are both told false.
    EXPECT_FALSE(mediator->playVideoWithCallbackAndView(callback("cb"), offer("b")));
    EXPECT_EQ(log, (Log{"signal false a", "cb false b", "signal false b"}));
    EXPECT_EQ(mediator->shows, 0);
}

TEST_F(MediatorTest, AShowThatFailsEndsFalseOnALaterTurnNotInsideThePlay) {
    mediator->showSucceeds = false;
    EXPECT_TRUE(mediator->playVideoWithCallback(callback("cb"), offer("a")));
    EXPECT_EQ(log, (Log{"mute"}));
    // The failed show is reported through the timer queue and is due at once, so advancing by 0 is
    // enough. The caller therefore has its true return value before the callback brings the false
    // outcome.
    advance(0);
    EXPECT_EQ(log, (Log{"mute", "cb false a active", "signal false a", "unmute"}));
    EXPECT_FALSE(mediator->isVideoActive());
}

TEST_F(MediatorTest, AVideoThatNeverComesOnScreenEndsFalseAfterTheTimeOut) {
    mediator->playVideoWithCallback(callback("cb"), offer("a"));
    // One millisecond short of the limit the video must still be active; the next advance lands
    // exactly on the limit, which already counts as timed out.
    advance(BasicRewardedVideoMediator::SHOW_TIMEOUT_MS - 1);
    EXPECT_TRUE(mediator->isVideoActive());
    advance(1);
    EXPECT_FALSE(mediator->isVideoActive());
    EXPECT_EQ(log, (Log{"mute", "cb false a active", "signal false a", "unmute"}));
    log.clear();
    mediator->end(true);
    EXPECT_TRUE(log.empty()) << "a result after the time-out is ignored";
}

TEST_F(MediatorTest, AVideoOnScreenIsNotTimedOut) {
    mediator->playVideoWithCallback(callback("cb"), offer("a"));
    // Reporting the video as on screen ends the wait for it. Ten times the limit then passes
    // without an outcome, since a video that is showing may run as long as it likes.
    mediator->onScreen();
    advance(BasicRewardedVideoMediator::SHOW_TIMEOUT_MS * 10);
    EXPECT_TRUE(mediator->isVideoActive());
    mediator->end(true);
    EXPECT_EQ(log.back(), "unmute");
    // Entry 0 is the "mute" from the start of the play, so the callback's entry is at index 1.
    EXPECT_EQ(log[1], "cb true a active");
}

TEST_F(MediatorTest, ACallbackThatThrowsStillLeavesTheGameHearableAndTheMediatorIdle) {
    mediator->playVideoWithCallback([](bool, const Value&) { throw std::runtime_error("save failed"); },
                                    offer("a"));
    // The exception reaches whoever reported the completion, but only after the remaining steps
    // have run: the log still holds the signal and the "unmute", and the mediator is idle.
    EXPECT_THROW(mediator->end(true), std::runtime_error);
    EXPECT_EQ(log, (Log{"mute", "signal true a", "unmute"}));
    EXPECT_FALSE(mediator->isVideoActive());
}

TEST_F(MediatorTest, DisposeDropsListenersAndGivesTheSoundBack) {
    mediator->playVideoWithCallback(callback("cb"), offer("a"));
    mediator->dispose();
    // Disposing in mid-play gives the sound back without telling an outcome: neither the callback
    // nor the signal adds an entry.
    EXPECT_EQ(log, (Log{"mute", "unmute"}));
    EXPECT_FALSE(mediator->signalVideoResult().hasListeners());
    mediator->end(true);
    EXPECT_EQ(log.size(), 2u) << "the callback is forgotten";
}

TEST(BasicRewardedVideoWindowView, IsAnUnanimatedBlockerReleasedWhenClosedUnopened) {
    // The cast gives null if the default factory makes some other kind of view, and the assertion
    // below then stops the test before the pointer is used.
    auto view = std::dynamic_pointer_cast<veske::BasicRewardedVideoWindowView>(
        veske::BasicRewardedVideoWindowView::defaultFactory());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->animationIn, 0);
    EXPECT_EQ(view->animationOut, 0);
    EXPECT_FALSE(view->closeOnBackKeyPress());
    // This view was never opened, so no closing step will come later to release it; the request
    // itself has to dispose of it.
    view->requestClose();
    EXPECT_TRUE(view->disposed());
}

} // namespace
