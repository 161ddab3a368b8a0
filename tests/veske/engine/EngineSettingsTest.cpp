// The engine's saved settings and the mapping of the sound state onto the sound groups.
#include "e2e/shell/FixturePackage.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SoundManager.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <gtest/gtest.h>

namespace {

using shelltest::TempDir;

// Hands the sound lists to the base class and queues the same lists for loading, so the registered
// names and the loaded files come from one place.
class SoundFolderAssets : public veske::AAssets {
public:
    SoundFolderAssets() : AAssets(lists()) {}
    static std::shared_ptr<veske::ASoundAssets> lists() {
        auto l = std::make_shared<veske::ASoundAssets>();
        l->path = "sounds/";
        // The fixture package ships its sounds as the game's package does.
        l->fileExtension = std::string(rinkmash::AssetList::compressedSoundExtension);
        // "Missing_Effect" has no file in the package; registration has to skip it and still take
        // the names around it.
        l->soundNames = {"Goal", "Missing_Effect"};
        l->uiSoundNames = {"Button_Click"};
        l->musicNames = {"Music"};
        return l;
    }

protected:
    void enqueueEmbeddedAssets(double) override {
        const auto& l = soundAssets();
        enqueueSoundAssets(l->path, l->soundNames, l->fileExtension);
        enqueueSoundAssets(l->path, l->uiSoundNames, l->fileExtension);
        enqueueSoundAssets(l->path, l->musicNames, l->fileExtension, true);
    }
};

// Makes the inherited setAssets() callable from the tests.
class TestEngine : public veske::VeskEngine {
public:
    using VeskEngine::setAssets;
};

struct EngineEnv {
    TempDir data{"rinkmash-engine-data"};
    TempDir package{"rinkmash-engine-package"};
    // Not owned: it points into the engine's backend, so it is null until an engine has been built
    // and must not be used after that engine is gone.
    platform::NullSoundBackend* backend = nullptr;
    EngineEnv() {
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data.path);
        shelltest::writeFixturePackage(package.path);
        platform::PackageFiles::setRoot(package.path);
        // Captures this, so the destructor has to clear the factory before the environment goes
        // away.
        veske::VeskEngine::soundBackendFactory = [this] {
            // The backend's clock stands at 0 for good, so no sound time passes during a test.
            auto b = std::make_unique<platform::NullSoundBackend>([] { return 0.0; });
            backend = b.get();
            return b;
        };
    }
    ~EngineEnv() {
        veske::VeskEngine::soundBackendFactory = {};
        veske::AAssets::resetInstance();
        platform::PackageFiles::setRoot({});
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
    }
    // Has to be called before the engine is built, since the engine reads its settings at the
    // start. The flush puts the value on the device, and the registry reset makes the next store
    // read it from there.
    void storeSoundState(int state) {
        baseutils::DataStorage engineStore("__engine");
        engineStore.set("soundState", state);
        engineStore.flushData();
        platform::Storage::resetRunRegistry();
    }
    // Registers the package's sounds with the engine, as start-up does after the load.
    void registerSounds(TestEngine& engine) {
        auto assets = std::make_shared<SoundFolderAssets>();
        assets->init();
        // Loading advances through the main queue, so the queue is drained until the assets report
        // loaded. The limit of 100 rounds keeps a stuck load from hanging the test; the sound
        // checks that follow then fail instead.
        for (int i = 0; i < 100 && !assets->loaded(); ++i) {
            platform::MainQueue::drain();
        }
        // The engine needs the assets first, because registerSounds() looks the listed names up in
        // them.
        engine.setAssets(assets);
        engine.registerSounds();
    }
};

// State 0 leaves everything on, 1 mutes the music, 2 mutes music and effects. The UI group follows
// the effects.
struct SoundStateCase {
    int stored;
    bool effectsMuted;
    bool musicMuted;
};
// GoogleTest finds this by overload and prints the state in failure messages instead of raw bytes.
void PrintTo(const SoundStateCase& c, std::ostream* os) {
    *os << "state " << c.stored;
}

class SoundState : public ::testing::TestWithParam<SoundStateCase> {};

TEST_P(SoundState, AppliesToTheGroupsBeforeAndAfterTheSoundsAreRegistered) {
    EngineEnv env;
    const auto& c = GetParam();
    env.storeSoundState(c.stored);
    TestEngine engine;
    auto* sounds = engine.soundManager();
    // The groups already exist and carry the stored state here, before a single sound has been
    // registered.
    EXPECT_EQ(sounds->getGroup("SFX")->mute(), c.effectsMuted);
    EXPECT_EQ(sounds->getGroup("UI")->mute(), c.effectsMuted);
    EXPECT_EQ(sounds->getGroup("BGM")->mute(), c.musicMuted);

    env.registerSounds(engine);
    ASSERT_TRUE(sounds->getSound("Goal"));
    ASSERT_TRUE(sounds->getSound("Button_Click"));
    ASSERT_TRUE(sounds->getSound("Music"));
    EXPECT_FALSE(sounds->getSound("Missing_Effect")) << "a sound the registry lacks is skipped";
    EXPECT_EQ(sounds->getSound("Goal")->groupId(), "SFX");
    EXPECT_EQ(sounds->getSound("Button_Click")->groupId(), "UI");
    EXPECT_TRUE(sounds->getSound("Music")->permanent());
    EXPECT_FALSE(sounds->getSound("Goal")->permanent());
    // What is heard: the gain each play starts with.
    sounds->play("Button_Click");
    sounds->play("Music");
    // Comparing two truth values covers both directions: a muted group must start at gain 0, and
    // an open one must not.
    EXPECT_EQ(env.backend->lastVoice("Button_Click")->gain == 0.0f, c.effectsMuted);
    EXPECT_EQ(env.backend->lastVoice("Music")->gain == 0.0f, c.musicMuted);
}

// A damaged stored state counts as the default, everything on.
INSTANTIATE_TEST_SUITE_P(States, SoundState,
                         ::testing::Values(SoundStateCase{0, false, false}, SoundStateCase{1, false, true},
                                           SoundStateCase{2, true, true}, SoundStateCase{7, false, false}),
                         [](const ::testing::TestParamInfo<SoundStateCase>& p) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so the state number is joined to a plain word.
                             return "state" + std::to_string(p.param.stored);
                         });

TEST(EngineSettings, SettersStoreFlushAndSignal) {
    EngineEnv env;
    // Declared outside the engine's block because the handlers write to them by reference and they
    // are checked after the engine is gone.
    std::vector<std::string> presets;
    std::vector<int> states;
    {
        TestEngine engine;
        engine.onGraphicSettingsChanged_Sig().add([&](const std::string& p) { presets.push_back(p); });
        engine.onSoundStateChanged_Sig().add([&](int s) { states.push_back(s); });
        EXPECT_EQ(engine.graphicSettings(), "high");
        engine.setGraphicSettings("low");
        // Setting the same preset again is deliberate: the setter signals on each call, not just
        // on a change, so "low" is expected twice.
        engine.setGraphicSettings("low");
        engine.setSoundControlState(1);
        // An unknown state changes no group, is signalled and stored as given, and reads as 0.
        engine.setSoundControlState(9);
        EXPECT_FALSE(engine.soundManager()->getGroup("SFX")->mute());
        // The music is still muted from state 1, which shows that the unknown 9 left the groups
        // alone.
        EXPECT_TRUE(engine.soundManager()->getGroup("BGM")->mute());
        EXPECT_EQ(engine.soundControlState(), 0);
        EXPECT_EQ(engine.getLocale(), "default");
        EXPECT_FALSE(engine.setLocale("en-US")) << "no languages loaded yet";
    }
    EXPECT_EQ(presets, (std::vector<std::string>{"low", "low"}));
    EXPECT_EQ(states, (std::vector<int>{1, 9}));
    // On the device at once: a new run reads them back.
    platform::Storage::resetRunRegistry();
    baseutils::DataStorage saved("__engine");
    EXPECT_EQ(saved.get("graphicsPreset").asString(), "low");
    // The store keeps the raw 9, although soundControlState() reported 0 for it.
    EXPECT_EQ(saved.get("soundState").asInt(), 9);
}

TEST(EngineSettings, TheScaleFactorIsTheAssetSizeNearestTheScreen) {
    const std::vector<double> sizes{0.44, 0.66, 1.0, 1.5};
    struct Case {
        double w, h, expected;
    };
    for (const auto& c : std::vector<Case>{{720, 480, 1.0},
                                           {1280, 720, 1.5},
                                           {320, 240, 0.44},
                                           {480, 320, 0.66},
                                           {2560, 1440, 1.5},
                                           {880, 580, 1.0},
                                           {900, 600, 1.5}}) {
        // At 900 x 600 the screen is 1.25 times the base, halfway between 1.0 and 1.5, and the
        // larger size wins the tie. At 880 x 580 the factor is about 1.21, nearer to 1.0. A factor
        // beyond the list, as at 2560 x 1440, gets the largest size.
        EXPECT_EQ(veske::VeskEngine::pickScaleFactor(c.w, c.h, 720, 480, sizes), c.expected)
            << c.w << "x" << c.h;
    }
    // With no sizes to choose from the factor falls back to 1.0.
    EXPECT_EQ(veske::VeskEngine::pickScaleFactor(1280, 720, 720, 480, {}), 1.0);
}

TEST(EngineSettings, TheContentScaleFitsTheBaseAndTheLetterboxCentresTheStage) {
    struct Case {
        double w, h, scale;
    };
    // The base fits whole; the other side of the screen is longer.
    for (const auto& c : std::vector<Case>{{854, 480, 1.0},
                                           {1920, 1080, 2.25},
                                           {2560, 1440, 3.0},
                                           {2340, 1080, 2.25},
                                           {1024, 768, 1024.0 / 720},
                                           {720, 480, 1.0}}) {
        // The smaller of the two side ratios counts. For 2340 x 1080 they are 3.25 and 2.25, so
        // 2.25; for 1024 x 768 they are about 1.42 and 1.6, so the width decides.
        EXPECT_DOUBLE_EQ(veske::VeskEngine::contentScaleFor(c.w, c.h, 720, 480), c.scale) << c.w << "x" << c.h;
    }
    // A stage of 16:9 in a 4:3 window: full width, bars above and below on whole pixels.
    const platform::Rectangle r = veske::VeskEngine::letterbox(800, 600, 1280.0 / 1.5, 480);
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.width, 800);
    EXPECT_DOUBLE_EQ(r.height, 450);
    EXPECT_DOUBLE_EQ(r.y, 75);
    // Narrower than the stage's shape: bars left and right.
    const platform::Rectangle t = veske::VeskEngine::letterbox(1000, 480, 720, 480);
    EXPECT_DOUBLE_EQ(t.x, 140);
    EXPECT_DOUBLE_EQ(t.height, 480);
}

} // namespace

// A rewarded video mutes everything without saving it: a run killed meanwhile starts again with the
// user's own setting, and a setting chosen under the mute holds once it is lifted.
TEST(EngineSettings, TheMuteOverrideSilencesEverythingAndIsNeverSaved) {
    EngineEnv env;
    // Starts from "music off", a setting that differs both from the mute and from the default, so
    // a mix-up with either would show.
    env.storeSoundState(1);
    {
        TestEngine engine;
        env.registerSounds(engine);
        auto* sounds = engine.soundManager();
        std::vector<int> states;
        engine.onSoundStateChanged_Sig().add([&](int s) { states.push_back(s); });
        engine.setSoundMuteOverride(true);
        EXPECT_TRUE(sounds->getGroup("SFX")->mute());
        EXPECT_TRUE(sounds->getGroup("UI")->mute());
        EXPECT_TRUE(sounds->getGroup("BGM")->mute());
        EXPECT_EQ(engine.soundControlState(), 1);
        // The override changes the effective state to 2, while the user's setting above still
        // reads 1.
        EXPECT_EQ(engine.effectiveSoundState(), 2);
        EXPECT_TRUE(states.empty()) << "the setting did not change";
        // Makes the store below read from the device; otherwise it could answer from memory and
        // hide a missing or unwanted write.
        platform::Storage::resetRunRegistry();
        EXPECT_EQ(baseutils::DataStorage("__engine").get("soundState").asInt(), 1) << "nothing was saved";

        // Chosen under the mute: the setting becomes 0, but the groups stay silent until the
        // override is lifted.
        engine.setSoundControlState(0);
        EXPECT_TRUE(sounds->getGroup("SFX")->mute()) << "still under the mute";
        engine.setSoundMuteOverride(false);
        EXPECT_FALSE(sounds->getGroup("SFX")->mute());
        // The music was off before the mute, so its being on now shows that the new setting is
        // applied and not the one from before the override.
        EXPECT_FALSE(sounds->getGroup("BGM")->mute());
        sounds->play("Music");
        // Checks the voice as well as the group flag: a play started after the mute must have a
        // gain above silence.
        EXPECT_NE(env.backend->lastVoice("Music")->gain, 0.0f);
    }
}
