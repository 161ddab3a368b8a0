// The real game over a damaged copy of its package: what is reported, and that the menus and a
// match still start, with a placeholder where the rink lacks its pictures.
#include "e2e/support/DrivenGame.hpp"

#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/assets/AAssets.hpp"

#include "veske/events/ScreenNavID.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The first page description and picture of every scale.
std::vector<fs::path> firstPages(const fs::path& package, const char* extension) {
    std::vector<fs::path> files;
    for (const auto& scale : fs::directory_iterator(package / "textureAtlas")) {
        files.push_back(scale.path() / (std::string("atlas") + extension));
    }
    return files;
}

void editDescriptions(const fs::path& package, const std::function<void(nlohmann::json&)>& edit) {
    for (const auto& file : firstPages(package, ".json")) {
        nlohmann::json d = nlohmann::json::parse(std::ifstream(file));
        edit(d);
        std::ofstream(file) << d.dump();
    }
}

void editRegion(const fs::path& package, const std::string& name, const char* key, nlohmann::json value) {
    editDescriptions(package, [&](nlohmann::json& d) {
        for (auto& r : d["regions"]) {
            if (r["name"] == name) {
                r[key] = value;
            }
        }
    });
}

void halve(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

struct Case {
    const char* name;
    std::function<void(const fs::path& package)> damage;
    // Each must be in one report.
    std::vector<std::string> reported;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"description_not_json",
         [](const fs::path& p) {
             for (const auto& f : firstPages(p, ".json")) {
                 std::ofstream(f) << "{\"image\": \"atlas.png\", \"regions\": [";
             }
         },
         {"atlas.json: not valid JSON", "no texture \"goal\"", "no texture \"puck\""}},
        {"description_without_image",
         [](const fs::path& p) { editDescriptions(p, [](auto& d) { d.erase("image"); }); },
         {"atlas.json: an atlas page without an \"image\"", "no texture \"goal\""}},
        {"image_leaving_the_package",
         [](const fs::path& p) {
             editDescriptions(p, [](auto& d) { d["image"] = "../../../etc/atlas.png"; });
         },
         {"atlas.json: its picture \"../../../etc/atlas.png\" lies outside the package",
          "no texture \"goal\""}},
        {"picture_missing",
         [](const fs::path& p) {
             for (const auto& f : firstPages(p, ".png")) {
                 fs::remove(f);
             }
         },
         {"atlas.png is missing, and with it", "no texture \"goal\""}},
        {"picture_truncated",
         [](const fs::path& p) {
             for (const auto& f : firstPages(p, ".png")) {
                 halve(f);
             }
         },
         {"atlas.png: not a readable PNG", "no texture \"goal\""}},
        {"goal_of_zero_width",
         [](const fs::path& p) { editRegion(p, "goal", "width", 0); },
         {"region \"goal\": its size 0 x", "no texture \"goal\""}},
        {"puck_of_negative_height",
         [](const fs::path& p) { editRegion(p, "puck", "height", -4); },
         {"region \"puck\": its size", "is not positive", "no texture \"puck\""}},
        {"goal_outside_its_page",
         [](const fs::path& p) { editRegion(p, "goal", "x", 1e6); },
         {"region \"goal\" (", "reaches outside its", "no texture \"goal\""}},
        {"goal_without_its_x",
         [](const fs::path& p) { editRegion(p, "goal", "x", nullptr); },
         {"region \"goal\": \"x\" is missing or not a number"}},
        {"fonts_truncated",
         [](const fs::path& p) {
             for (const auto& f : fs::directory_iterator(p / "fonts")) {
                 halve(f.path());
             }
         },
         {"fonts/Comfortaa-Bold.ttf: not a readable font", "fonts/DejaVuSans.ttf: not a readable font"}},
    };
    return all;
}

class DamagedPackageEndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedPackageEndToEnd, TheFaultIsNamedAndTheMenusAndAMatchStillStart) {
    const Case& c = GetParam();
    const fs::path package = fs::temp_directory_path() / ("rinkmash-damaged-" + std::to_string(::getpid()));
    fs::remove_all(package);
    fs::copy(RINKMASH_BUILD_DATA, package, fs::copy_options::recursive);
    c.damage(package);
    std::vector<std::string> reports; // what the run reported as errors
    {
        e2e::DrivenGame run(package, "en-US");
        const fs::path shot =
            e2e::DrivenGame::shotDir(run.dataDir()) / (std::string("damaged-") + c.name + ".png");
        EXPECT_EQ(run.steps("wait 150; expect screen scr_menu; " + e2e::FIRST_CUP_MATCH +
                            "; wait 120; expect match.clock 58; shot " + shot.string()),
                  0)
            << run.log();
        EXPECT_TRUE(fs::exists(shot));
        EXPECT_FALSE(veske::AAssets::packageWhole());

        // A cup match, with its obstacles, counters and panel lines, is built and runs too.
        ASSERT_TRUE(rinkmash::Cup::choosePlayer("CANADA"));
        rinkmash::Cup::reset();
        veske::Game::statsAs<rinkmash::GameStats>()->resetStatsForNewCup();
        // Its first match opens the controls window at the kick-off; play goes on after its OK.
        run.engine()->screenManager()->changeScreenTo(veske::ScreenNavID::SCREEN_MAIN_MENU);
        EXPECT_EQ(run.steps("wait 30; cupmatch; wait 70; expect screen scr_level; expect level CupLevel; "
                            "expect window ControlsWindow; tapname okBtn; wait 90; expect match.clock 59"),
                  0)
            << run.log();
        // The "error" events ("EID:..."), not the stack traces that follow them.
        for (const auto& e : run.errors) {
            if (e.find("EID:") != std::string::npos) {
                reports.push_back(e);
            }
        }
    }
    std::string all;
    for (const auto& r : reports) {
        all += r + "\n";
    }
    for (const auto& expected : c.reported) {
        EXPECT_NE(all.find(expected), std::string::npos) << "not reported: " << expected << "\nreports:\n"
                                                         << all;
    }
    // Every report names a file of the package or a texture.
    for (const auto& r : reports) {
        EXPECT_TRUE(r.find("textureAtlas/") != std::string::npos || r.find("fonts/") != std::string::npos ||
                    r.find("no texture \"") != std::string::npos)
            << r;
    }
    rinkmash::Tracker::reset();
    fs::remove_all(package);
}

INSTANTIATE_TEST_SUITE_P(Packages, DamagedPackageEndToEnd, ::testing::ValuesIn(cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The package as built has no fault to report.
TEST(DamagedPackageEndToEnd, TheBuiltPackageReportsNothing) {
    std::vector<std::string> reports;
    rinkmash::Tracker::setSink([&](const rinkmash::Tracker::Event& e) {
        if (e.category == "error") {
            reports.push_back(e.label.value_or(""));
        }
    });
    {
        e2e::DrivenGame run(RINKMASH_BUILD_DATA, "en-US");
        EXPECT_EQ(run.steps("wait 150; " + e2e::FIRST_CUP_MATCH),
                  0)
            << run.log();
        EXPECT_TRUE(veske::AAssets::packageWhole()) << "every texture the game names is in the package";
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
    rinkmash::Tracker::reset();
}

} // namespace
