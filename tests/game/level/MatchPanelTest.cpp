// The match's sounds, the after-match panel's buttons, badge and tip, and its analytics.
#include "MatchFixture.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/engine/Game.hpp"

using namespace rinkmash;

namespace {

// The tests run on a real match set-up with a silent sound backend, a model started from a
// temporary store and a tracker whose sink appends every event it gets to `events`. A test that
// counts events therefore clears `events` first. `timers` is declared before `model`, which is
// handed a plain pointer to it, so the queue is destroyed after the model.
class MatchPanel : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        auto backend = std::make_unique<platform::NullSoundBackend>([] { return 0.0; });
        // The plain pointer is taken before the backend moves into the sound manager. The manager
        // owns the backend from then on, so `sounds` is good only as long as the engine keeps that
        // manager.
        sounds = backend.get();
        engine->setSound(std::make_unique<platform::SoundManager>(std::move(backend)));
        for (const char* id : {Level::CLICK_SOUND, "Cheer"}) {
            engine->sound().addSound(id, platform::SoundSource::memory({0, 1, 2, 3}), "UI");
        }
        GameModel::Options options;
        options.timers = &timers;
        model = GameModel::start(options);
        veske::Game::setStats(model->stats);
        veske::Game::setUserData(model->userData);
        testsupport::startCupWith("CANADA");
        // A constant draw of 0 stays below the tracker's sampling limit, so a missing event means
        // it was not reported, not that it was left out by chance.
        Tracker::setRandom([] { return 0.0; });
        Tracker::setSink([this](const Tracker::Event& e) { events.push_back(e); });
    }
    // The tracker goes first because its sink holds `this`. The model goes last, after the match
    // and the shared game state that were given its stats and user data.
    void TearDown() override {
        Tracker::reset();
        MatchTest::TearDown();
        veske::Game::reset();
        model.reset();
    }
    std::shared_ptr<AfterLevelWindow> panel() {
        return std::make_shared<AfterLevelWindow>(LevelSettings::getLevelSettings(LevelSettings::DEFAULT),
                                                  "SWEDEN", "CANADA", 336);
    }

    platform::NullSoundBackend* sounds = nullptr;
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    std::vector<Tracker::Event> events;
};

TEST_F(MatchPanel, EverySoundOfTheMatchStartsThirtyMillisecondsInAndItsButtonsClick) {
    // The offset is set to 0 beforehand so that the value read after `start` can only have been
    // put there by the match.
    engine->sound().setStartOffset(0);
    start(LevelSettings::getLevelSettings(LevelSettings::DEFAULT));
    EXPECT_EQ(engine->sound().startOffset(), Level::SOUND_START_OFFSET_MS);
    const auto* cheer = sounds->lastVoice("Cheer");
    ASSERT_NE(cheer, nullptr) << "the crowd plays from the set-up on";
    EXPECT_EQ(cheer->request.startOffsetMs, Level::SOUND_START_OFFSET_MS);
    const auto click = engine->sound().getSound(Level::CLICK_SOUND);
    ASSERT_TRUE(click);
    for (const auto& b :
         {level->optionsBtn, level->afterLevelWindow->nextBtn, level->afterLevelWindow->replayBtn}) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->releasedCSound, click) << b->name();
    }
}

TEST_F(MatchPanel, APaidRestartReportsTheCupsCountryCharacterAndPrice) {
    struct Case {
        int diamonds, coins;
        bool paid;
        // The first case pays 3000 with coins alone. The second has enough coins too, but its 7
        // diamonds decide and the price reported is 5. In the third 2999 coins are one short of
        // 3000, so there is neither a restart nor a report.
        double price;
    } cases[] = {{0, 5000, true, 3000}, {7, 5000, true, 5}, {0, 2999, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        events.clear();
        model->stats->setCurrency_Diamond(c.diamonds);
        model->stats->setCurrency_Coin(c.coins);
        auto p = panel();
        int restarts = 0;
        // The level restarts the match on the signal; the report follows it.
        p->replaySignal().add([&] {
            ++restarts;
            EXPECT_TRUE(events.empty());
        });
        p->payForReplay();
        EXPECT_EQ(restarts, c.paid ? 1 : 0);
        if (!c.paid) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // The count is asserted before `events[0]` is read, since an empty vector has no first
        // element. It also proves that one payment sends exactly one event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].category, AfterLevelWindow::MATCH_RESTART_EVENT);
        EXPECT_EQ(events[0].action, Cup::currentTeamID());
        EXPECT_EQ(events[0].label, Cup::currentPlayerID());
        EXPECT_EQ(events[0].value, c.price);
        p->dispose();
    }
}

TEST_F(MatchPanel, TheAdRewardBadgeSitsLeftOfContinueAndFollowsTheButtons) {
    auto p = panel();
    p->animateIn(0);
    EXPECT_FALSE(p->adRewardDisplay());
    p->hideAdReward(); // nothing to hide
    p->showAdReward("ico_coin", 50);
    auto badge = p->adRewardDisplay();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->cash(), 50);
    // The sum gives the right edge of the icon: where the badge starts, plus where the icon starts
    // inside it, plus the icon's width. Only the icon is measured, so the rest of the badge does
    // not shift the result.
    EXPECT_NEAR(badge->x() + badge->icon()->x() + badge->icon()->width(),
                p->nextBtn->x() - AfterLevelWindow::AD_REWARD_GAP, 1e-9)
        << "the row's icon ends just left of Continue";
    EXPECT_NEAR(badge->y() + badge->height() / 2, p->nextBtn->y() + p->nextBtn->height() / 2, 1e-9);
    p->showAdReward("ico_diamant", 3);
    // `badge` still holds the old badge here, so the new one cannot reuse its address and the
    // comparison is reliable. It also keeps the old one alive long enough to check that it has
    // left its parent.
    EXPECT_NE(p->adRewardDisplay(), badge) << "a new badge replaces the old";
    EXPECT_EQ(badge->parent(), nullptr);
    badge = p->adRewardDisplay();
    EXPECT_EQ(badge->cash(), 3);

    // Hiding and showing has to take in the badge along with the buttons and the arrow, although
    // the badge was added later and has already been replaced once.
    p->hideButtons();
    for (const auto& d : {platform::DisplayObjectPtr(p->nextBtn), platform::DisplayObjectPtr(p->replayBtn),
                          platform::DisplayObjectPtr(p->arrow), platform::DisplayObjectPtr(badge)}) {
        EXPECT_FALSE(d->visible());
    }
    p->showButtons();
    for (const auto& d : {platform::DisplayObjectPtr(p->nextBtn), platform::DisplayObjectPtr(p->replayBtn),
                          platform::DisplayObjectPtr(p->arrow), platform::DisplayObjectPtr(badge)}) {
        EXPECT_TRUE(d->visible());
    }
    p->setButtonsEnabled(false);
    EXPECT_FALSE(p->nextBtn->enabled());
    EXPECT_FALSE(p->replayBtn->enabled());
    p->setButtonsEnabled(true);
    EXPECT_TRUE(p->nextBtn->enabled());
    EXPECT_TRUE(p->replayBtn->enabled());
    p->hideAdReward();
    EXPECT_FALSE(p->adRewardDisplay());
    EXPECT_EQ(badge->parent(), nullptr);
    p->dispose();
}

TEST_F(MatchPanel, ATouchBeginningOnTheTipReportsHintClicked) {
    auto stage = platform::Stage::create(854, 480);
    auto p = panel();
    p->setPosition(400, 100);
    stage->addChild(p);
    auto tip = std::make_shared<platform::Quad>(100, 40, 0xFFFFFF);
    // With the panel at 400, 100 the 100 by 40 quad covers x 350 to 450 and y 100 to 140, given
    // that `graphics` sits at the panel's origin. The first two touches fall inside and the third,
    // at 100, 400, far outside.
    tip->setPosition(-50, 0);
    p->graphics->addChild(tip);
    using Phase = platform::TouchInput::Phase;
    struct Case {
        const char* text;
        double x, y;
        int sent;
    } cases[] = {{"Kick the puck in the air!", 400, 110, 1}, {"", 420, 130, 1}, {"Elsewhere", 100, 400, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        events.clear();
        // `setTip` runs again on the same quad for each case. The second case still expects a
        // single event, so repeating the call must not leave two listeners behind, and the text
        // reported has to be the newest one, even when it is empty.
        p->setTip(tip, c.text);
        stage->touch(0, Phase::Down, c.x, c.y);
        stage->touch(0, Phase::Move, c.x + 2, c.y);
        stage->touch(0, Phase::Up, c.x + 2, c.y);
        ASSERT_EQ(static_cast<int>(events.size()), c.sent) << "only the beginning of a touch";
        if (c.sent > 0) {
            EXPECT_EQ(events[0].category, AfterLevelWindow::HINT_CLICKED_EVENT);
            EXPECT_EQ(events[0].action, c.text);
        }
    }
    // The touch that follows is the one that reported in the first case, so only the disposal can
    // account for the silence.
    p->dispose();
    events.clear();
    stage->touch(0, Phase::Down, 400, 110);
    stage->touch(0, Phase::Up, 400, 110);
    EXPECT_TRUE(events.empty()) << "a disposed panel reports nothing";
}

} // namespace
