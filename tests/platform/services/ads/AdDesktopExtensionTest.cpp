// The desktop's advertisement stand-in on a headless app: loads after their delay or failing at their
// rate, the video overlay over the stage with its countdown, the events in the order the phone's
// extension sends them, each on a later turn than the request.
#include "platform/services/ads/AdDesktopExtension.hpp"

#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::AdDesktopExtension;
using platform::AdEventType;
using platform::AdKind;
using E = AdEventType;

// One app serves every test in this file and is built at the first call. Its timers and key
// listeners outlive a single test, so a test has to take away whatever it adds there.
platform::App& app() {
    static std::unique_ptr<platform::App> instance = [] {
        platform::AppOptions o;
        o.headless = true;
        o.width = 640;
        o.height = 360;
        auto a = std::make_unique<platform::App>(o);
        a->setRenderFrames(false);
        return a;
    }();
    return *instance;
}

class AdDesktopExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        platform::MainQueue::drain();
        stage = platform::Stage::create(640, 360);
        // Covers the whole stage beneath the ad, so a touch that gets past the overlay is counted
        // wherever it lands.
        under = std::make_shared<platform::Quad>(640, 360);
        under->addEventListener(platform::Event::TOUCH, [this](platform::Event&) { ++touchesUnder; });
        stage->addChild(under);
    }
    void TearDown() override {
        // The extension goes before the drain, so that notices still queued are cleared away now
        // and do not turn up in the next test.
        ads.reset();
        platform::MainQueue::drain();
    }
    // The default draw of 0.5 with a failure rate of 0 gives loads that succeed; a test about
    // failing passes its own draws.
    void make(double delayMs, double failureRate, std::vector<double> draws = {0.5}) {
        AdDesktopExtension::Options o;
        o.loadDelayMs = delayMs;
        o.loadFailureRate = failureRate;
        // Hands out the draws in turn and starts again at the end, so {0.2, 0.3} gives 0.2, 0.3,
        // 0.2 and so on.
        o.random = [draws, i = std::size_t(0)]() mutable { return draws[i++ % draws.size()]; };
        o.timers = &app().timers();
        o.app = &app();
        o.host = [this]() -> std::shared_ptr<platform::DisplayObjectContainer> { return stage; };
        o.hostSize = [] { return std::pair{640.0, 360.0}; };
        ads = std::make_unique<AdDesktopExtension>(o);
        ads->onEvent.add([this](const platform::AdEvent& e) { events.push_back(e); });
    }
    // Frames of the app's loop (60 a second).
    void frames(int n) { app().step(n); }
    // Needs an overlay on the stage. The button's bounds are taken in stage coordinates, because
    // touch() is given a point on the stage.
    void tapClose() {
        auto b = ads->overlay()->closeButton()->getBounds(stage.get());
        const double x = b.x + b.width / 2;
        const double y = b.y + b.height / 2;
        stage->touch(0, platform::TouchInput::Phase::Down, x, y);
        stage->touch(0, platform::TouchInput::Phase::Up, x, y);
    }
    std::vector<E> types() const {
        std::vector<E> t;
        for (const auto& e : events) {
            t.push_back(e.type);
        }
        return t;
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Quad> under;
    int touchesUnder = 0;
    std::unique_ptr<AdDesktopExtension> ads;
    std::vector<platform::AdEvent> events;
};

TEST_F(AdDesktopExtensionTest, ALoadArrivesAfterItsDelayOnALaterTurn) {
    make(500, 0);
    ads->loadRewardedVideo("unit");
    ads->loadRewardedVideo("unit");
    // At 60 frames a second, 500 ms is 30 frames: 29 are too few, and the two below go past it.
    // One more frame is then allowed for the event, which comes on a later turn than the ready
    // state.
    frames(29);
    EXPECT_FALSE(ads->isRewardedVideoReady());
    EXPECT_TRUE(events.empty());
    frames(2);
    EXPECT_TRUE(ads->isRewardedVideoReady());
    frames(1);
    EXPECT_EQ(events, (std::vector<platform::AdEvent>{{E::AdReceived, AdKind::RewardedVideo}}))
        << "one load, however often asked";
}

TEST_F(AdDesktopExtensionTest, ALoadFailsWhenItsDrawIsBelowTheRate) {
    // The first draw, 0.2, is below the rate of 0.25 and fails the load; the second, 0.3, is above
    // it and lets the load through. A failed load does not stop the next request.
    make(0, 0.25, {0.2, 0.3});
    ads->loadRewardedVideo("unit");
    frames(2);
    EXPECT_EQ(types(), std::vector<E>{E::FailedToLoad});
    EXPECT_FALSE(ads->isRewardedVideoReady());
    ads->loadRewardedVideo("unit");
    frames(2);
    EXPECT_EQ(types(), (std::vector<E>{E::FailedToLoad, E::AdReceived}));
    EXPECT_TRUE(ads->isRewardedVideoReady());
}

TEST_F(AdDesktopExtensionTest, AVideoWatchedToTheEndOpensStartsGrantsAndCloses) {
    make(0, 0);
    ads->loadRewardedVideo("unit");
    frames(2);
    // Drops the AdReceived event, so the lists below hold only what showing the video sends.
    events.clear();
    ads->showRewardedVideo();
    EXPECT_TRUE(events.empty()) << "never inside the call";
    ASSERT_TRUE(ads->overlay());
    EXPECT_EQ(ads->overlay()->parent(), stage.get());
    EXPECT_EQ(ads->overlay()->title(), "Video");
    EXPECT_EQ(ads->overlay()->countdownText(), "Reward in 5 s");
    EXPECT_FALSE(ads->isRewardedVideoReady()) << "shown: used up";
    frames(1);
    EXPECT_EQ(types(), (std::vector<E>{E::RewardedOpened, E::RewardedStarted}));
    // With the video at 5 seconds this is 298 frames, 299 with the one above: one short of the 300
    // at which the reward falls due. The three frames after it cross that point.
    frames(60 * AdDesktopExtension::VIDEO_SECONDS - 2);
    EXPECT_EQ(ads->overlay()->countdownText(), "Reward in 1 s");
    EXPECT_EQ(events.size(), 2u);
    frames(3);
    EXPECT_EQ(ads->overlay()->countdownText(), "Reward granted");
    EXPECT_EQ(types().back(), E::RewardedGranted);
    tapClose();
    EXPECT_FALSE(ads->overlay());
    EXPECT_EQ(types().back(), E::RewardedGranted) << "the close comes on the next turn";
    frames(1);
    EXPECT_EQ(types(),
              (std::vector<E>{E::RewardedOpened, E::RewardedStarted, E::RewardedGranted, E::RewardedClosed}));
    // Only the quad beneath is left, so closing has taken the overlay off the stage.
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(AdDesktopExtensionTest, AVideoClosedEarlyGrantsNothingAndTheBackKeyClosesIt) {
    make(0, 0);
    // Both rounds use the same extension, so the second also shows that a new video can be loaded
    // and shown after one was closed early.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        events.clear();
        ads->loadRewardedVideo("unit");
        frames(2);
        ads->showRewardedVideo();
        frames(60 * 2);
        if (byKey) {
            app().injectKey(SDLK_ESCAPE, true);
            app().injectKey(SDLK_ESCAPE, false);
        } else {
            tapClose();
        }
        // Six more seconds go past the video's full length, so a countdown still running after the
        // close would show up as a grant.
        frames(60 * 6);
        EXPECT_EQ(types(),
                  (std::vector<E>{E::AdReceived, E::RewardedOpened, E::RewardedStarted, E::RewardedClosed}));
        EXPECT_FALSE(ads->overlay());
    }
}

TEST_F(AdDesktopExtensionTest, TheOverlayTakesEveryTouchAndKey) {
    make(0, 0);
    ads->loadRewardedVideo("unit");
    frames(2);
    ads->showRewardedVideo();
    stage->touch(1, platform::TouchInput::Phase::Down, 100, 300);
    stage->touch(1, platform::TouchInput::Phase::Up, 100, 300);
    EXPECT_EQ(touchesUnder, 0);
    int keysBelow = 0;
    // Added while the ad is already showing, and even so it must hear nothing until the ad is
    // closed.
    auto listener = app().addKeyDownListener([&](const platform::KeyInput&) { ++keysBelow; });
    app().injectKey(SDLK_LEFT, true);
    app().injectKey(SDLK_LEFT, false);
    frames(1);
    EXPECT_EQ(keysBelow, 0);
    ads->close();
    app().injectKey(SDLK_LEFT, true);
    app().injectKey(SDLK_LEFT, false);
    frames(1);
    EXPECT_EQ(keysBelow, 1) << "keys are free again once the ad is gone";
    stage->touch(1, platform::TouchInput::Phase::Down, 100, 300);
    stage->touch(1, platform::TouchInput::Phase::Up, 100, 300);
    // Down and up may each raise a touch event, so the check asks only for more than none.
    EXPECT_GT(touchesUnder, 0);
    // The app outlives this test and the listener refers to a local counter, so it must not stay
    // connected.
    listener.disconnect();
}

TEST_F(AdDesktopExtensionTest, ShowingWithNothingLoadedFailsToShow) {
    make(0, 0);
    // Without a loaded ad no overlay appears. Each request gets its own failure event with its own
    // kind, in the order of the calls.
    ads->showRewardedVideo();
    ads->showInterstitial();
    EXPECT_FALSE(ads->overlay());
    frames(1);
    EXPECT_EQ(events, (std::vector<platform::AdEvent>{{E::FailedToShow, AdKind::RewardedVideo},
                                                      {E::FailedToShow, AdKind::Interstitial}}));
}

TEST_F(AdDesktopExtensionTest, AnInterstitialIsPresentedAndDismissed) {
    make(0, 0);
    ads->loadInterstitial("unit");
    frames(2);
    ASSERT_TRUE(ads->isInterstitialReady());
    ads->showInterstitial();
    frames(1);
    // An interstitial has no reward to wait for, so it is closed one frame after it was shown. The
    // list below starts with AdReceived because the events were not cleared after loading.
    tapClose();
    frames(1);
    EXPECT_EQ(events, (std::vector<platform::AdEvent>{{E::AdReceived, AdKind::Interstitial},
                                                      {E::Presented, AdKind::Interstitial},
                                                      {E::Dismissed, AdKind::Interstitial}}));
}

} // namespace
