// The match level's set-up over many seeds: the sky's four variants and their odds, and the first
// run's touch layout.
#include "MatchFixture.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/model/UserData.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Image.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/assets/AAssets.hpp"

#include <fstream>
#include <iterator>
#include <map>

namespace {

using matchtest::MatchTest;
using rinkmash::LevelSettings;

class LevelSetUp : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The model has to be in place before build() starts a level, because the set-up reads and
        // saves the touch layout in its user data.
        model = testsupport::startInstalledModel(timers);
    }
    void TearDown() override {
        // Taken down in reverse: first the level and the engine, then the game, and last the
        // model.
        MatchTest::TearDown();
        veske::Game::reset();
        model.reset();
    }
    // A new match level on the seed, made current and set up.
    void build(std::uint32_t seed) {
        if (level) {
            engine->setState(nullptr);
            engine->update(0);
        }
        // Reseeding comes after the old level has left, so nothing drawn during its removal can
        // shift the new level's picks.
        random->reseed(seed);
        start(LevelSettings::getLevelSettings(0, 0, 0));
    }
    // Members are destroyed in reverse order, so the model goes before the timers it was started
    // with and before the store folder.
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<rinkmash::GameModel> model;
};

TEST_F(LevelSetUp, ThePlainSkyComesHalfTheTimeAndEachOtherASixth) {
    const struct {
        const char* picture;
        std::uint32_t colour;
    } variants[] = {
        {"bg_sky", 0x4EBEFF}, {"bg_sky2", 0x4E65FF}, {"bg_sky3", 0x8392AB}, {"bg_sky4", 0xD2A97A}};
    std::map<std::string, int> seen;
    constexpr int N = 240;
    // The seeds are fixed, 1000 to 1239, so the counts are the same on each run and the limits
    // below cannot fail by chance.
    for (int i = 0; i < N; ++i) {
        build(1000 + static_cast<std::uint32_t>(i));
        auto bkg = level->getObjectByName("bkg");
        ASSERT_TRUE(bkg);
        auto sky = std::dynamic_pointer_cast<platform::Image>(bkg->view());
        ASSERT_TRUE(sky);
        bool known = false;
        for (const auto& v : variants) {
            if (sky->texture() == veske::AAssets::getTexture(v.picture)) {
                known = true;
                ++seen[v.picture];
                EXPECT_EQ(level->clearColor(), v.colour) << v.picture;
            }
        }
        EXPECT_TRUE(known);
        EXPECT_EQ(sky->width(), level->levelWidth()) << "the sky spans the level";
    }
    // With 240 levels, 0.5 +/- 0.08 accepts 101 to 139 plain skies, and 1/6 +/- 0.06 accepts 26 to
    // 54 of each other one.
    EXPECT_NEAR(seen["bg_sky"] / double(N), 1.0 / 2, 0.08);
    for (const char* other : {"bg_sky2", "bg_sky3", "bg_sky4"}) {
        EXPECT_NEAR(seen[other] / double(N), 1.0 / 6, 0.06) << other;
    }
}

TEST_F(LevelSetUp, TheFirstRunsDefaultLayoutIsReplacedAndSavedAndASavedOneIsKept) {
    auto& user = *model->userData;
    ASSERT_EQ(user.getSPControls(), "default");
    build(7);
    const std::string chosen = user.getSPControls();
    EXPECT_TRUE(chosen == "layout_1" || chosen == "layout_3") << chosen;
    EXPECT_EQ(level->currentLayout(), chosen);
    // The file is read directly instead of asking the model, which would return the new value even
    // if it had not been written yet.
    std::ifstream in(platform::Storage::pathFor("system_controls"), std::ios::binary);
    const std::string onDisk(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(onDisk.find(chosen), std::string::npos) << "written before the first match is shown";

    // The set-up's own choice is layout_1 or layout_3, so layout_2 can only still be there if no
    // new choice was made.
    user.setSPControls("layout_2");
    build(8);
    EXPECT_EQ(user.getSPControls(), "layout_2");
    EXPECT_EQ(level->currentLayout(), "layout_2");
}

} // namespace
