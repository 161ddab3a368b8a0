// The real game over a damaged copy of its package: what is reported, and that the menus and a
// match still start, with a placeholder where the rink lacks its pictures.
#include "e2e/support/DrivenGame.hpp"

#include "baseutils/locale/LocaleManager.hpp"
#include "game/assets/AssetList.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"

#include "veske/events/ScreenNavID.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The first page description and picture of every scale.
std::vector<fs::path> firstPages(const fs::path& package, const char* extension) {
    std::vector<fs::path> files;
    // Takes each entry of textureAtlas as a scale folder and builds the path without checking that
    // the file is there, so ".png" gives textureAtlas/<scale>/atlas.png for each of them. Damage
    // is applied to all scales because the window size decides which one the game loads.
    for (const auto& scale : fs::directory_iterator(package / "textureAtlas")) {
        files.push_back(scale.path() / (std::string("atlas") + extension));
    }
    return files;
}

void editDescriptions(const fs::path& package, const std::function<void(nlohmann::json&)>& edit) {
    for (const auto& file : firstPages(package, ".json")) {
        // The input stream is a temporary that closes at the end of this statement, before the
        // same file is opened again for writing.
        nlohmann::json d = nlohmann::json::parse(std::ifstream(file));
        edit(d);
        // Opening truncates the old description, and the temporary stream is flushed and closed
        // here, so the edit is on disk before the game starts.
        std::ofstream(file) << d.dump();
    }
}

// Sets one key on each region of that name in the first page of every scale. A name that matches
// nothing leaves the regions as they were. A value of nullptr is stored as JSON null, so the key
// stays present but holds no number.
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
    // Keeps the first half, rounded down: 1001 bytes become 500. The file still begins like a
    // genuine one and merely ends too early, unlike an empty file or junk.
    fs::resize_file(file, fs::file_size(file) / 2);
}

// One kind of damage and what must follow from it. The entries in cases() fill the fields by
// position, so the order of the fields matters, and those left out at the end keep their defaults.
struct Case {
    const char* name;
    // Gets the root of the scratch copy and runs before the game is constructed.
    std::function<void(const fs::path& package)> damage;
    // Each must be in one report.
    std::vector<std::string> reported;
    // Each of these damaged files is named in exactly one report.
    std::vector<std::string> namedOnce = {};
    const char* languages = "en-US";
    // What the player sees of it, checked while the game runs.
    std::function<void()> check = {};
    // Whether the asset registry (pictures, fonts, sounds) finds the package damaged.
    bool assetsDamaged = true;
};

// Binary mode writes the bytes as given, and the string's own length counts, so zero bytes inside
// it are written too.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A language's file without the lines of one key.
void dropKey(const fs::path& file, const std::string& key) {
    std::istringstream in(readFile(file));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 tests whether the line starts with the text. The key must be
        // followed by a space or "=", so dropping CONTINUE would keep a line such as "CONTINUE_ALL
        // = ...".
        if (line.rfind(key + " ", 0) != 0 && line.rfind(key + "=", 0) != 0) {
            // getline strips the newline, so it is put back here; the last line gets one even if
            // it had none.
            kept += line + "\n";
        }
    }
    writeFile(file, kept);
}

// A short WAV tone: whole sound data under a name that promises Ogg.
std::string wavBytes() {
    // At 22050 frames a second this is a tenth of a second of sound.
    constexpr std::uint32_t FRAMES = 2205;
    std::string b = "RIFF";
    // WAV numbers are little-endian. Shifting out the lowest byte first gives that order whatever
    // the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b += static_cast<char>(v >> (8 * i));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        b += static_cast<char>(v);
        b += static_cast<char>(v >> 8);
    };
    // The RIFF size counts everything after its own field: 4 bytes of "WAVE", 24 of the format
    // chunk, 8 of the data header and the samples. That is 36 + 4410 = 4446, in a file of 4454
    // bytes.
    u32(36 + FRAMES * 2);
    b += "WAVEfmt ";
    // A format chunk of 16 bytes follows: PCM, one channel, 22050 frames and 44100 bytes a second,
    // 2 bytes a frame, 16 bits a sample. These must agree with each other and with the samples
    // written below.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    b += "data";
    u32(FRAMES * 2);
    for (std::uint32_t i = 0; i < FRAMES; ++i) {
        // A ramp from 0 to 9800 that starts again every 50 frames, which makes a tone of 22050 /
        // 50 = 441 Hz.
        u16(static_cast<std::uint16_t>((i % 50) * 200));
    }
    return b;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"description_not_json",
         [](const fs::path& p) {
             for (const auto& f : firstPages(p, ".json")) {
                 // Starts as valid JSON but never closes the array or the object, so the parser
                 // runs into the end of the file.
                 std::ofstream(f) << "{\"image\": \"atlas.png\", \"regions\": [";
             }
         },
         {"atlas.json: not valid JSON", "more in the package; placeholders stand in for them"},
         {"atlas.json"}},
        {"description_without_image",
         [](const fs::path& p) { editDescriptions(p, [](auto& d) { d.erase("image"); }); },
         {"atlas.json: an atlas page without an \"image\"",
          "more in the package; placeholders stand in for them"}},
        {"image_leaving_the_package",
         [](const fs::path& p) {
             // Counted from the page's own folder, the first two steps up reach textureAtlas and
             // the package root, and the third leaves the package.
             editDescriptions(p, [](auto& d) { d["image"] = "../../../etc/atlas.png"; });
         },
         {"atlas.json: its picture \"../../../etc/atlas.png\" lies outside the package",
          "more in the package; placeholders stand in for them"}},
        {"picture_missing",
         [](const fs::path& p) {
             // The descriptions stay, so the regions are still known by name while their pixels
             // are gone.
             for (const auto& f : firstPages(p, ".png")) {
                 fs::remove(f);
             }
         },
         {"atlas.png is missing, and with it", "placeholders stand in for them"}},
        {"picture_truncated",
         [](const fs::path& p) {
             for (const auto& f : firstPages(p, ".png")) {
                 halve(f);
             }
         },
         {"atlas.png: not a readable PNG", "placeholders stand in for them"}},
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
        {"fonts_missing",
         [](const fs::path& p) {
             for (const auto& f : fs::directory_iterator(p / "fonts")) {
                 fs::remove(f.path());
             }
         },
         {"no such file; its text falls back to the default face"},
         {"fonts/BebasNeue-Bold.otf", "fonts/Comfortaa-Bold.ttf", "fonts/DejaVuSans-Bold.ttf",
          "fonts/DejaVuSans.ttf"}},
        // The player's language lacks a text, and four other languages are damaged each their own way.
        {"languages_damaged",
         [](const fs::path& p) {
             dropKey(p / "locale/cs-CZ/locale.txt", "CONTINUE");
             fs::remove(p / "locale/pl-PL/locale.txt");
             writeFile(p / "locale/it-IT/locale.txt", "");
             // The explicit length keeps the zero byte at the front. Built from the pointer alone,
             // the string would end there and be empty, repeating the it-IT case instead of giving
             // binary data.
             writeFile(p / "locale/fr-FR/locale.txt", std::string("\x00\x13\x7f junk", 9));
             // The bytes FF and FE never occur in UTF-8. They are appended to the otherwise intact
             // file, so one bad line is enough for the report.
             writeFile(p / "locale/pt-PT/locale.txt",
                       readFile(p / "locale/pt-PT/locale.txt") + "X = \xff\xfe\n");
         },
         {"locale/cs-CZ/locale.txt: it lacks 1 of",
          "(CONTINUE); the texts it holds are used, the others show in English",
          "locale/pl-PL/locale.txt: no such file", "locale/it-IT/locale.txt: no texts",
          "locale/fr-FR/locale.txt: binary data", "locale/pt-PT/locale.txt: not UTF-8 text"},
         {"locale/cs-CZ/", "locale/pl-PL/", "locale/it-IT/", "locale/fr-FR/", "locale/pt-PT/"},
         "cs-CZ",
         [] {
             const auto& locales = veske::Game::localeManager();
             // A fatal failure here leaves just this lambda; the test that called it goes on.
             ASSERT_TRUE(locales);
             EXPECT_EQ(locales->localeChain().front(), "cs-CZ");
             // The text the player's language lacks shows in English, not as a blank.
             EXPECT_EQ(locales->getString("CONTINUE"), "Continue");
             // A text the damaged file still holds must come from that file: the lookup through
             // the chain equals the direct one in cs-CZ. One lost key must not discard the whole
             // language.
             EXPECT_EQ(locales->getString("CHOOSE_LANGUAGE"),
                       locales->getLocaleString("cs-CZ", "locale", "CHOOSE_LANGUAGE"));
         },
         false},
        {"english_cut",
         [](const fs::path& p) { halve(p / "locale/en-US/locale.txt"); },
         {"locale/en-US/locale.txt: it lacks", "; the texts it holds are used"},
         {"locale/en-US/"},
         "en-US",
         {},
         false},
        {"sounds_damaged",
         [](const fs::path& p) {
             halve(p / "sounds/Cheer.ogg");
             halve(p / "sounds/Music.ogg");
             writeFile(p / "sounds/Goal.ogg", "");
             std::string junk(3000, '\0');
             for (std::size_t i = 0; i < junk.size(); ++i) {
                 // A fixed pattern, the same in every run. It begins with 0 and 138 (7919 % 251),
                 // so it matches neither the "RIFF" nor the "OggS" signature.
                 junk[i] = static_cast<char>((i * 7919u) % 251u);
             }
             writeFile(p / "sounds/Kick.ogg", junk);
             writeFile(p / "sounds/Jump.ogg", wavBytes());
         },
         {"sounds/Cheer.ogg: not a playable sound (cut off",
          "sounds/Music.ogg: not a playable sound (cut off",
          "sounds/Goal.ogg: not a playable sound (an empty file)",
          "sounds/Kick.ogg: not a playable sound (neither WAV nor Ogg data)",
          "sounds/Jump.ogg: holds WAV data but is named as Ogg"},
         {"sounds/Cheer.ogg", "sounds/Music.ogg", "sounds/Goal.ogg", "sounds/Kick.ogg", "sounds/Jump.ogg"}},
    };
    return all;
}

class DamagedPackageEndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedPackageEndToEnd, TheFaultIsNamedAndTheMenusAndAMatchStillStart) {
    const Case& c = GetParam();
    // The process id keeps test processes that run at the same time out of each other's copy.
    const fs::path package = fs::temp_directory_path() / ("rinkmash-damaged-" + std::to_string(::getpid()));
    // Clears a folder left under the same name; the recursive copy below fails on files that
    // already exist.
    fs::remove_all(package);
    fs::copy(RINKMASH_BUILD_DATA, package, fs::copy_options::recursive);
    // Must come before the game is constructed, and works on the copy so that the built package
    // stays intact for the other tests.
    c.damage(package);
    // Declared outside the block because the reports are examined after the game is destroyed.
    std::vector<std::string> reports; // what the run reported as errors
    {
        e2e::DrivenGame run(package, c.languages);
        const fs::path shot =
            e2e::DrivenGame::shotDir(run.dataDir()) / (std::string("damaged-") + c.name + ".png");
        EXPECT_EQ(run.steps("wait 150; expect screen scr_menu; " + e2e::FIRST_CUP_MATCH +
                            "; wait 120; expect match.clock 58; shot " + shot.string()),
                  0)
            << run.log();
        EXPECT_TRUE(fs::exists(shot));
        // Language damage leaves the registry whole, so the two language cases expect true here
        // and all the others false.
        EXPECT_EQ(veske::AAssets::packageWhole(), !c.assetsDamaged);
        // An empty function converts to false, so cases without a check skip this.
        if (c.check) {
            c.check();
        }

        // A cup match, with its obstacles, counters and panel lines, is built and runs too.
        ASSERT_TRUE(rinkmash::Cup::choosePlayer("CANADA"));
        // The player is chosen first, then the cup and its statistics are reset, all before the
        // menu is shown again and `cupmatch` starts the match.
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
    // The reports are joined, so each expected fragment may come from a different report.
    std::string all;
    for (const auto& r : reports) {
        all += r + "\n";
    }
    for (const auto& expected : c.reported) {
        EXPECT_NE(all.find(expected), std::string::npos) << "not reported: " << expected << "\nreports:\n"
                                                         << all;
    }
    for (const auto& file : c.namedOnce) {
        // Counts reports, not mentions: one report naming the file twice passes, while none or two
        // separate reports fail.
        EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                                [&](const std::string& r) { return r.find(file) != std::string::npos; }),
                  1)
            << file << "\nreports:\n"
            << all;
    }
    // Every report names a file of the package or a texture.
    for (const auto& r : reports) {
        EXPECT_TRUE(r.find("textureAtlas/") != std::string::npos || r.find("fonts/") != std::string::npos ||
                    r.find("locale/") != std::string::npos || r.find("sounds/") != std::string::npos ||
                    r.find("no texture \"") != std::string::npos)
            << r;
    }
    // The tracker is shared by the whole process, so it is reset once the game is gone and before
    // the next test.
    rinkmash::Tracker::reset();
    fs::remove_all(package);
}

// The case names become part of the test names, so they must be unique and use letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Packages, DamagedPackageEndToEnd, ::testing::ValuesIn(cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The package as built has no fault to report.
TEST(DamagedPackageEndToEnd, TheBuiltPackageReportsNothing) {
    std::vector<std::string> reports;
    // The sink holds a reference to `reports`, which is why the tracker is reset before this test
    // returns.
    rinkmash::Tracker::setSink([&](const rinkmash::Tracker::Event& e) {
        if (e.category == "error") {
            // An error without a label is kept as an empty string, so it still makes the list
            // non-empty.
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
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(reports.empty()) << reports.front();
    rinkmash::Tracker::reset();
}

} // namespace

namespace {

// One page of one shipped scale lost: its picture alone, or its picture and its description.
struct LostPage {
    std::string scaleFolder;
    // Sizes the window in the test, so that the game loads the scale whose page was removed.
    double factor;
    std::string page; // the description's name without ".json"
    bool withDescription;
};

void PrintTo(const LostPage& p, std::ostream* os) {
    *os << p.scaleFolder << "/" << p.page
        << (p.withDescription ? " (picture and description)" : " (picture)");
}

// Reads the built package while the tests are being registered, so the package must exist before
// the test program starts. Each page gives two cases: a scale with three pages yields six.
std::vector<LostPage> lostPages() {
    std::vector<LostPage> all;
    for (const auto& scale : rinkmash::AssetList::scales()) {
        if (!scale.shipped) {
            continue;
        }
        const fs::path folder = fs::path(RINKMASH_BUILD_DATA) / "textureAtlas" / std::string(scale.folder);
        std::vector<std::string> pages;
        for (const auto& f : fs::directory_iterator(folder)) {
            if (f.path().extension() == ".json") {
                pages.push_back(f.path().stem().string());
            }
        }
        // Directory order is unspecified; sorting keeps the order of the tests the same
        // everywhere.
        std::sort(pages.begin(), pages.end());
        for (const auto& page : pages) {
            for (bool withDescription : {false, true}) {
                all.push_back({std::string(scale.folder), scale.factor, page, withDescription});
            }
        }
    }
    return all;
}

class LostAtlasPageEndToEnd : public ::testing::TestWithParam<LostPage> {};

// Whatever page is lost, every button of the menu, the pick screen and the results screen can still
// be seen and pressed, all the way into a cup match.
TEST_P(LostAtlasPageEndToEnd, EveryButtonCanStillBeSeenAndPressed) {
    const LostPage& lost = GetParam();
    const fs::path package = fs::temp_directory_path() / ("rinkmash-lost-page-" + std::to_string(::getpid()));
    fs::remove_all(package);
    fs::copy(RINKMASH_BUILD_DATA, package, fs::copy_options::recursive);
    const fs::path folder = package / "textureAtlas" / lost.scaleFolder;
    // Read before the description may be deleted below, since the picture's name is taken from its
    // "image" entry and not derived from the page's name.
    const std::string picture = nlohmann::json::parse(std::ifstream(folder / (lost.page + ".json")))["image"];
    // remove returns false when there was no such file, so the test stops instead of running on an
    // undamaged package.
    ASSERT_TRUE(fs::remove(folder / picture));
    if (lost.withDescription) {
        ASSERT_TRUE(fs::remove(folder / (lost.page + ".json")));
    }
    {
        // A window of the base size times the scale loads that scale's pages.
        e2e::GameRunOptions options;
        options.package = package;
        // Rounded, not truncated, so a product that falls just under a whole number does not lose
        // a pixel. A factor of 1.5 gives 1281 x 720.
        options.width = static_cast<int>(std::lround(854 * lost.factor));
        options.height = static_cast<int>(std::lround(480 * lost.factor));
        e2e::DrivenGame run(options);
        const fs::path shot = e2e::DrivenGame::shotDir(run.dataDir()) /
                              ("lost-" + lost.scaleFolder + "-" + lost.page +
                               (lost.withDescription ? "-with-description" : "") + ".png");
        // One chain of taps: credits, language window and multiplayer screen are each left by
        // their own button before the next is opened. The language goes to cs-CZ and back to
        // en-US, so the rest runs in English.
        EXPECT_EQ(
            run.steps("wait 150; expect screen scr_menu; shot " + shot.string() +
                      "; tapname soundsBtn; tapname soundsBtn; tapname creditsBtn; wait 60; expect screen "
                      "scr_cred; tapname backBtn; wait 60; expect screen scr_menu; tapname languageBtn; "
                      "wait 60; tapname cs-CZ; tapname en-US; tapname okBtn; wait 60; expect window null; "
                      "tapname multiPlayBtn; wait 60; expect screen MP_SCREEN; tapname back; wait 60; "
                      "expect screen scr_menu; " +
                      e2e::FIRST_CUP_MATCH + "; wait 120; expect match.clock 58"),
            0)
            << run.log();
        // Must hold for both variants, whether the description still names the lost picture or is
        // gone with it.
        EXPECT_FALSE(veske::AAssets::packageWhole());
    }
    rinkmash::Tracker::reset();
    fs::remove_all(package);
}

INSTANTIATE_TEST_SUITE_P(ShippedScales, LostAtlasPageEndToEnd, ::testing::ValuesIn(lostPages()),
                         [](const auto& p) {
                             std::string name = p.param.scaleFolder + "_" + p.param.page +
                                                (p.param.withDescription ? "_with_description" : "_picture");
                             // GoogleTest does not accept dots in test names, so a folder called
                             // "1.5" with the page "atlas" would become "1_5_atlas_picture".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
