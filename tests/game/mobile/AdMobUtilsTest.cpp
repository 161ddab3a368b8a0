// The advertisement wrapper over a scripted extension: the event map, one result per shown video,
// preloading, and a wrapper that does nothing without ad support.
#include "game/mobile/AdMobUtils.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/error/Error.hpp"
#include "platform/services/ads/AdScriptedExtension.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rinkmash::AdMobUtils;
using E = platform::AdEventType;
using platform::AdKind;

// Loops because a drained job may queue another one, and the checks that follow need all of them
// done. A job that kept queueing itself would never let this return.
void settle() {
    while (platform::MainQueue::pending() > 0) {
        platform::MainQueue::drain();
    }
}

class AdMobUtilsTest : public ::testing::Test {
protected:
    // The wrapper's state is static, so it is cleared before the listeners are attached and a test
    // counts only its own signals.
    void SetUp() override {
        AdMobUtils::reset();
        results = AdMobUtils::signalVideoAdResult().add([this](bool r) { this->got.push_back(r); });
        ready = AdMobUtils::signalVideoReady().add([this] { ++readySignals; });
    }
    void TearDown() override {
        AdMobUtils::reset();
        // Jobs still queued are run out here, after the reset, so that they cannot fire during the
        // next test.
        settle();
    }
    // The extension must be set before init, because init calls it straight away to set up the
    // banner and start the first loads. With supported false, init returns normally but leaves the
    // wrapper uninitialised.
    void start(bool supported = true) {
        ext = std::make_shared<platform::AdScriptedExtension>(supported);
        AdMobUtils::setExtension(ext);
        AdMobUtils::init("banner", "inter", "video");
    }

    std::shared_ptr<platform::AdScriptedExtension> ext;
    std::vector<bool> got;
    int readySignals = 0;
    // Members are destroyed in reverse order, so both connections go before the vector and the
    // counter that their lambdas write to.
    platform::ScopedConnection results;
    platform::ScopedConnection ready;
};

// One scripted show. The results are compared whole, while readySignals and loadsAfter count only
// what happens from the show onwards.
struct SequenceCase {
    const char* name;
    std::vector<E> events;
    std::vector<bool> results;
    int readySignals;
    int loadsAfter;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class EventSequences : public AdMobUtilsTest, public ::testing::WithParamInterface<SequenceCase> {};

// Brings one video to the ready state, shows it, emits the case's events in order and then
// settles. The result list is compared as a whole, so a second result for the same video fails the
// test just as a missing one does.
TEST_P(EventSequences, GiveOneResultPerShownVideoAndReloadAtTheClose) {
    const auto& c = GetParam();
    start();
    ext->deliver();
    settle();
    ASSERT_TRUE(AdMobUtils::IsVideoLoaded());
    ASSERT_FALSE(AdMobUtils::loadingVideo());
    // The delivery above has already raised the ready signal once, and that one must not count
    // towards the case.
    readySignals = 0;
    // Init has already asked for one video, so the reload is measured as a difference: 1 before
    // and 2 after gives loadsAfter 1.
    const int loadsBefore = ext->count("loadRewardedVideo");
    ASSERT_TRUE(AdMobUtils::showRewardedVideoIfReady());
    for (auto e : c.events) {
        ext->emit(e);
    }
    settle();
    EXPECT_EQ(got, c.results);
    EXPECT_EQ(readySignals, c.readySignals);
    EXPECT_EQ(ext->count("loadRewardedVideo") - loadsBefore, c.loadsAfter);
    EXPECT_FALSE(AdMobUtils::showingVideo());
}

// The rows with RewardedStarted expect two ready signals and the others one. The close, or the
// failure to show, settles the result: a reward before the close gives true, with or without a
// start, and one after it comes too late and leaves false. In FailedToShowAfterItOpened the close
// that follows the failure adds neither a second result nor a second load.
INSTANTIATE_TEST_SUITE_P(
    Table, EventSequences,
    ::testing::Values(
        SequenceCase{"WatchedToTheEnd",
                     {E::RewardedOpened, E::RewardedStarted, E::RewardedGranted, E::RewardedClosed},
                     {true},
                     2,
                     1},
        SequenceCase{
            "ClosedEarly", {E::RewardedOpened, E::RewardedStarted, E::RewardedClosed}, {false}, 2, 1},
        SequenceCase{"ClosedBeforeItStarted", {E::RewardedOpened, E::RewardedClosed}, {false}, 1, 1},
        SequenceCase{"RewardThenCloseWithoutStart",
                     {E::RewardedOpened, E::RewardedGranted, E::RewardedClosed},
                     {true},
                     1,
                     1},
        SequenceCase{"RewardAfterTheClose",
                     {E::RewardedOpened, E::RewardedStarted, E::RewardedClosed, E::RewardedGranted},
                     {false},
                     2,
                     1},
        SequenceCase{"TwoRewards",
                     {E::RewardedOpened, E::RewardedStarted, E::RewardedGranted, E::RewardedGranted,
                      E::RewardedClosed},
                     {true},
                     2,
                     1},
        SequenceCase{"FailedToShow", {E::FailedToShow}, {false}, 1, 1},
        SequenceCase{"FailedToShowAfterItOpened",
                     {E::RewardedOpened, E::FailedToShow, E::RewardedClosed},
                     {false},
                     1,
                     1},
        SequenceCase{"LeftTheAppOnTheWay",
                     {E::RewardedOpened, E::RewardedStarted, E::LeftApplication, E::RewardedGranted,
                      E::RewardedClosed},
                     {true},
                     2,
                     1}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

// Follows the rewarded video through loading, failure and delivery, and counts the load requests
// at each stage. The scripted extension records calls with their arguments, and count accepts the
// bare call name as well as the name with an id.
TEST_F(AdMobUtilsTest, InitLoadsOneOfEachKindAndAvailabilityChecksStartNoSecondLoad) {
    start();
    EXPECT_TRUE(AdMobUtils::initialized());
    EXPECT_EQ(ext->calls.front(), "init banner");
    EXPECT_EQ(ext->count("loadInterstitial inter"), 1);
    EXPECT_EQ(ext->count("loadRewardedVideo video"), 1);
    EXPECT_TRUE(AdMobUtils::loadingVideo());
    // IsVideoLoaded is not a pure query, as it can start a load when nothing is ready. It is asked
    // twice here to show that a load under way keeps it from starting another.
    EXPECT_FALSE(AdMobUtils::IsVideoLoaded());
    EXPECT_FALSE(AdMobUtils::IsVideoLoaded());
    EXPECT_EQ(ext->count("loadRewardedVideo"), 1) << "a load is under way";
    EXPECT_FALSE(AdMobUtils::showRewardedVideoIfReady());
    EXPECT_EQ(ext->count("loadRewardedVideo"), 1);
    EXPECT_EQ(ext->count("showRewardedVideo"), 0);

    // A failure ends the loading state without a ready signal and without a new load. The retry
    // comes from the next IsVideoLoaded call, which takes the count from 1 to 2.
    ext->emit(E::FailedToLoad);
    settle();
    EXPECT_FALSE(AdMobUtils::loadingVideo());
    EXPECT_EQ(readySignals, 0);
    EXPECT_FALSE(AdMobUtils::IsVideoLoaded());
    EXPECT_EQ(ext->count("loadRewardedVideo"), 2) << "the next check after a failure loads again";
    ext->deliver();
    settle();
    EXPECT_EQ(readySignals, 1);
    EXPECT_TRUE(AdMobUtils::IsVideoLoaded());
    AdMobUtils::loadRewardedVideo();
    EXPECT_EQ(ext->count("loadRewardedVideo"), 2) << "none while one is ready";
}

// Init accounts for the first interstitial load. The explicit request while one is showing is
// ignored, so the count reaches 2 only through the dismissal.
TEST_F(AdMobUtilsTest, DismissingAnInterstitialLoadsTheNext) {
    start();
    ext->deliver(AdKind::Interstitial);
    settle();
    EXPECT_FALSE(AdMobUtils::loadingInterstitial());
    EXPECT_TRUE(AdMobUtils::showInterstitialIfReady());
    ext->emit(E::Presented, AdKind::Interstitial);
    settle();
    EXPECT_TRUE(AdMobUtils::showingInterstitial());
    AdMobUtils::loadInterstitial();
    EXPECT_EQ(ext->count("loadInterstitial"), 1) << "none while one shows";
    ext->emit(E::Dismissed, AdKind::Interstitial);
    settle();
    EXPECT_FALSE(AdMobUtils::showingInterstitial());
    EXPECT_EQ(ext->count("loadInterstitial"), 2);
    EXPECT_TRUE(got.empty()) << "interstitials give no video result";
}

TEST_F(AdMobUtilsTest, TheBannerOperationsAskTheExtensionAndSwallowItsVisibilityError) {
    start();
    AdMobUtils::showBanner();
    EXPECT_EQ(ext->count("showBanner BOTTOM CENTER"), 1);
    ext->bannerVisibilityThrows = true;
    EXPECT_NO_THROW(AdMobUtils::setBannerVisibility(false));
    // The extension is still set to throw here, and an exception escaping from hideBanner would
    // fail the test too.
    AdMobUtils::hideBanner();
    EXPECT_FALSE(ext->bannerVisible);
}

TEST_F(AdMobUtilsTest, WithoutAdSupportNothingHappensAndInitChecksItsArgumentsAllTheSame) {
    // The arguments are checked before support is looked at, so an empty banner id throws even
    // with no extension set. The valid call after it returns quietly and leaves the wrapper
    // uninitialised, which is why start(false) may call init once more.
    EXPECT_THROW(AdMobUtils::init("", "i", "v"), platform::ArgumentError) << "without any extension";
    AdMobUtils::init("b", "i", "v");
    EXPECT_FALSE(AdMobUtils::initialized());
    start(false);
    EXPECT_FALSE(AdMobUtils::initialized());
    EXPECT_TRUE(ext->calls.empty());
    EXPECT_FALSE(AdMobUtils::IsVideoLoaded());
    EXPECT_FALSE(AdMobUtils::showRewardedVideoIfReady());
    EXPECT_FALSE(AdMobUtils::showInterstitialIfReady());
    AdMobUtils::showBanner();
    // Events from an unsupported extension must be ignored as well: a full opened, granted and
    // closed sequence gives neither a result nor a ready signal.
    ext->emit({E::AdReceived, E::RewardedOpened, E::RewardedGranted, E::RewardedClosed});
    settle();
    EXPECT_TRUE(ext->calls.empty());
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(readySignals, 0);
}

// The same empty banner id is used twice to show the order of the checks. While the wrapper is
// initialised the call fails with the "already initialized" error, and after a reset it fails with
// ArgumentError and leaves the wrapper uninitialised.
TEST_F(AdMobUtilsTest, ASecondInitThrowsBeforeTheBannerCheck) {
    start();
    try {
        AdMobUtils::init("", "i", "v");
        ADD_FAILURE() << "a second init must throw";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), "[AdMobUtils] already initialized!");
    }
    AdMobUtils::reset();
    AdMobUtils::setExtension(ext);
    EXPECT_THROW(AdMobUtils::init("", "i", "v"), platform::ArgumentError);
    EXPECT_FALSE(AdMobUtils::initialized());
}

} // namespace
