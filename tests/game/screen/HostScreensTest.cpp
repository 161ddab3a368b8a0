/*
 * Has two host screens build levels from parameter objects and checks what kind of level comes
 * out. The match screen picks between a cup level and a plain one by the settings, while the
 * split-screen host builds its own kind whatever the settings say. The rows also leave keys out or
 * pass unread ones, which pins down the defaults.
 */
#include "game/screen/LevelScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/model/GameModel.hpp"
#include "game/splitscreen/SplitScreenLevel.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <algorithm>
#include <typeinfo>

using namespace rinkmash;

namespace {

enum class Kind { Plain, Cup, Split };

// Goes by the dynamic type. Whatever is neither split screen nor cup counts as Plain, and so would
// a null pointer, so the test checks separately that a level was built.
Kind kindOf(const veske::ALevelPtr& level) {
    if (std::dynamic_pointer_cast<SplitScreenLevel>(level)) {
        return Kind::Split;
    }
    if (std::dynamic_pointer_cast<CupLevel>(level)) {
        return Kind::Cup;
    }
    return Kind::Plain;
}

// Gives the settings in the form a screen gets them, as a plain value and not as a LevelSettings
// object.
platform::Value settings(int preset, int p1 = LevelSettings::CONTROLS_AI,
                         int p2 = LevelSettings::CONTROLS_ARROWS) {
    return LevelSettings::getLevelSettings(preset, p1, p2)->toValue();
}

class HostScreens : public matchtest::MatchTest {};

TEST_F(HostScreens, EachHostBuildsItsLevelFromTheParametersWithTheirDefaults) {
    auto single = std::make_shared<LevelScreen>();
    auto split = std::make_shared<SplitScreenMultiplayerScreen>();
    EXPECT_FALSE(single->visible()) << "inert until first activated";
    EXPECT_FALSE(split->visible());
    // The screen is a raw pointer into the two shared ones above, which live until the test ends.
    struct Case {
        const char* what;
        veske::ALevelScreen* screen;
        platform::Value params;
        Kind kind;
        // Kept apart from kind because the two can differ: split screen with preset 2, or with
        // nothing given, is of kind Split and still reports a cup match.
        bool cup;
        int p1Controls;
        // A preset missing from the parameters must come out as "DEFAULT". The row with the key
        // "player1" shows that only "player1preset" is read.
        const char *p1, *p2;
    } cases[] = {
        {"a group match", single.get(),
         platform::Value::object(
             {{"settings", settings(1)}, {"player1preset", "SWEDEN"}, {"player2preset", "CANADA"}}),
         Kind::Cup, true, LevelSettings::CONTROLS_AI, "SWEDEN", "CANADA"},
        {"a knock-out match", single.get(), platform::Value::object({{"settings", settings(2)}}), Kind::Cup,
         true, LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"preset 3 on the match screen", single.get(),
         platform::Value::object({{"settings", settings(3, 1)}, {"player2preset", "CANADA"}}), Kind::Plain,
         false, LevelSettings::CONTROLS_WASD, "DEFAULT", "CANADA"},
        {"preset 4", single.get(), platform::Value::object({{"settings", settings(4)}}), Kind::Plain, false,
         LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"nothing given: a preset-1 cup match", single.get(), platform::Value(), Kind::Cup, true,
         LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"keys no host reads", single.get(),
         platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_LEVEL},
                                  {"levelNum", 0},
                                  {"player1", "SWEDEN"}}),
         Kind::Cup, true, LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"the two-player match", split.get(),
         platform::Value::object(
             {{"settings", settings(3, 1)}, {"player1preset", "SWEDEN"}, {"player2preset", "CANADA"}}),
         Kind::Split, false, LevelSettings::CONTROLS_WASD, "SWEDEN", "CANADA"},
        {"nothing given: still split screen", split.get(), platform::Value::object(), Kind::Split, true,
         LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"cup settings: still split screen", split.get(),
         platform::Value::object({{"settings", settings(2)}}), Kind::Split, true, LevelSettings::CONTROLS_AI,
         "DEFAULT", "DEFAULT"},
    };
    // The rows reuse the same two screens one after the other, so a value left over from an
    // earlier row would fail a later one that expects a default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto built = c.screen->createLevel(c.params);
        auto level = std::dynamic_pointer_cast<Level>(built);
        ASSERT_TRUE(level);
        EXPECT_EQ(kindOf(built), c.kind);
        // The level must point back to the very screen that built it.
        EXPECT_EQ(level->parentScreen(), c.screen);
        EXPECT_EQ(level->isCupMatch(), c.cup);
        EXPECT_EQ(level->levelSettings()->player1Controls, c.p1Controls);
        EXPECT_EQ(level->player1preset, c.p1);
        EXPECT_EQ(level->player2preset, c.p2);
    }
}

} // namespace
