/*
 * Tests the asset registry by loading small packages written to a temporary folder and checking
 * what the static lookups answer. A typical test builds a Package, then a FolderAssets over some
 * of its folders, calls init, drains the main queue until loaded() and then queries AAssets. The
 * registry instance, the package root and the reporter are shared by the whole process, so each
 * test has to leave them reset. The cases run from a clean load through sounds, scales and skins
 * to damaged pages and the placeholders that stand in for lost pictures.
 */
#include "e2e/shell/FixturePackage.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/assets/PicturePrefetch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

using shelltest::TempDir;

// A registry over a folder of the test package, as a game's registry queues it.
class FolderAssets : public veske::AAssets {
public:
    // sounds may stay null for a registry that loads its folders without probing sound files.
    explicit FolderAssets(std::vector<std::string> folders,
                          std::shared_ptr<veske::ASoundAssets> sounds = nullptr)
        : AAssets(std::move(sounds)), _folders(std::move(folders)) {}
    std::vector<std::string> probes;
    // Names the "game" asks for.
    std::vector<std::string> expected;

protected:
    // Reports which expected names have no texture after loading.
    // LostPicturesAreAnsweredWithPlaceholders relies on this to get a placeholder for a name no
    // page describes.
    std::vector<std::string> checkPackage() const override {
        std::vector<std::string> missing;
        for (const auto& name : expected) {
            if (!assetManager()->getTexture(name)) {
                missing.push_back(name);
            }
        }
        return missing;
    }
    // The scale is ignored because each test names the folder of the scale it wants.
    void enqueueAssets(double) override {
        for (const auto& f : _folders) {
            assetManager()->enqueueFolder(f);
        }
    }
    // Used by the load that probes for sound files; it needs the sound lists given to the
    // constructor.
    void enqueueExternalAssets(double) override {
        const auto& s = soundAssets();
        safeEnqueueExternalAssets(s->path, s->soundNames, s->fileExtension);
        safeEnqueueExternalAssets(s->path, s->uiSoundNames, s->fileExtension);
    }

private:
    std::vector<std::string> _folders;
};

// Writes the fixture package and makes it the package root for one test. Declare it before the
// registry: locals are destroyed in reverse, so the registry goes first and the root is cleared
// after it.
struct Package {
    TempDir root{"rinkmash-assets"};
    Package() {
        shelltest::writeFixturePackage(root.path);
        platform::PackageFiles::setRoot(root.path);
    }
    ~Package() {
        veske::AAssets::resetInstance();
        platform::PackageFiles::setRoot({});
        // Callbacks still queued would otherwise run in the next test. The loop repeats because a
        // callback may queue another.
        while (platform::MainQueue::pending() > 0) {
            platform::MainQueue::drain();
        }
    }
    // Turns of the main loop until the registry has loaded (bounded).
    static void drainUntil(const std::function<bool()>& done) {
        // Giving up after 1000 turns is silent, so the caller checks afterwards that the load
        // really ended.
        for (int i = 0; i < 1000 && !done(); ++i) {
            platform::MainQueue::drain();
        }
    }
};

// Follows one load from before init to its end. The progress callback also asks for a texture at
// each step, to prove that nothing is answered while files are still loading.
TEST(AssetRegistry, AnswersNothingUntilTheWholeQueueHasLoaded) {
    Package package;
    shelltest::writeText(package.root.path / "pictures/config.json", R"({"speed": 3})");
    // The name says the picture is drawn for scale 1.5, so at scale 1 its 30 x 15 pixels become 20
    // x 10.
    platform::Bitmap(30, 15, 0xFF00FF00)
        .savePng((package.root.path / "pictures/FSR_1p5_button.png").string());
    FolderAssets assets({"textureAtlas/1.0x", "pictures"});
    EXPECT_EQ(veske::AAssets::getTexture("title"), nullptr) << "before init";

    std::vector<double> seen;
    bool earlyAnswer = false;
    assets.assetManager(); // none before init
    assets.init(1.0, true, [&](double ratio) {
        seen.push_back(ratio);
        // Only steps below 1.0 count as early; at 1.0 the registry may answer.
        if (ratio < 1.0 && veske::AAssets::getTexture("title")) {
            earlyAnswer = true;
        }
    });
    EXPECT_TRUE(assets.initialized());
    EXPECT_FALSE(assets.loaded());
    assets.assetManager()->timeBudgetMs = 0; // one file per turn, so every step is seen
    Package::drainUntil([&] { return assets.loaded(); });

    ASSERT_TRUE(assets.loaded());
    EXPECT_FALSE(earlyAnswer);
    EXPECT_EQ(seen.front(), 0.0);
    EXPECT_EQ(seen.back(), 1.0);
    // More than the two end values means progress was reported between files as well.
    EXPECT_GT(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // A region of the atlas, a picture of its own (renamed and resampled), a parsed object.
    auto title = veske::AAssets::getTexture("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->width(), 200);
    EXPECT_TRUE(veske::AAssets::getAtlas("atlas"));
    auto button = veske::AAssets::getTexture("button");
    ASSERT_TRUE(button) << "FSR_1p5_button is known as button";
    EXPECT_EQ(button->nativeWidth(), 20); // 30 px drawn for 1.5, at scale 1
    EXPECT_EQ(button->nativeHeight(), 10);
    EXPECT_EQ(veske::AAssets::getObject("config").get("speed").asInt(), 3);
    EXPECT_EQ(veske::AAssets::getTexture("nothing"), nullptr);
    EXPECT_EQ(veske::AAssets::getAtlas("nothing"), nullptr);
}

// One unreadable picture beside a good JSON file: the load must reach 1.0, record a single failure
// and still serve the good file.
TEST(AssetRegistry, AFileThatFailsIsLeftOutAndTheLoadStillEnds) {
    Package package;
    // The extension selects the picture loader, and the content then makes it fail.
    shelltest::writeText(package.root.path / "broken/picture.png", "not a picture");
    shelltest::writeText(package.root.path / "broken/fine.json", R"([1, 2])");
    FolderAssets assets({"broken"});
    std::vector<std::string> log;
    double last = -1;
    assets.init(
        1.0, true, [&](double r) { last = r; }, [&](const std::string& t) { log.push_back(t); });
    Package::drainUntil([&] { return assets.loaded(); });
    EXPECT_EQ(last, 1.0);
    EXPECT_EQ(assets.assetManager()->failures().size(), 1u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(veske::AAssets::getTexture("picture"), nullptr);
    EXPECT_TRUE(veske::AAssets::getObject("fine").isArray());
}

// Two registries exist at once, and the one built first is the instance the static lookups use.
TEST(AssetRegistry, TheFirstRegistryAnswersAndASecondInitOnlyChangesItsSetting) {
    Package package;
    FolderAssets first({"textureAtlas/1.5x"});
    FolderAssets second({"textureAtlas/0.44x"});
    EXPECT_EQ(veske::AAssets::getInstance(), &first);
    first.init(1.5);
    // This call comes while the first load is still under way. It changes useEmbedded and nothing
    // else: the load goes on and finishes at scale 1.5.
    first.init(1.5, false);
    EXPECT_FALSE(first.useEmbedded());
    Package::drainUntil([&] { return first.loaded(); });
    auto title = veske::AAssets::getTexture("title");
    ASSERT_TRUE(title);
    // The texture has 300 pixels, which at scale 1.5 measure 300 / 1.5 = 200 points.
    EXPECT_EQ(title->nativeWidth(), 300);
    EXPECT_NEAR(title->width(), 200, 1e-9) << "points at scale 1.5";
    EXPECT_EQ(second.soundAssets(), nullptr);
}

// With embedded assets off, sound files are probed before anything is queued. The missing name
// sits between two good ones, to show that a failed probe does not stop those after it.
TEST(AssetRegistry, ProbedSoundsSkipMissingFilesAndLoadAfterTheLastProbe) {
    Package package;
    auto lists = std::make_shared<veske::ASoundAssets>();
    lists->path = "sounds/";
    lists->fileExtension = std::string(rinkmash::AssetList::compressedSoundExtension);
    lists->soundNames = {"Goal", "Not_There", "Jump"};
    lists->uiSoundNames = {};
    FolderAssets assets({}, lists);
    std::vector<std::string> log;
    // init returns before the probes have answered, so initialized() is still false on the next
    // line.
    assets.init(1.0, false, {}, [&](const std::string& t) { log.push_back(t); });
    EXPECT_FALSE(assets.initialized()) << "the load waits for the probes";
    Package::drainUntil([&] { return assets.loaded(); });
    ASSERT_TRUE(assets.loaded());
    EXPECT_TRUE(veske::AAssets::getSound("Goal"));
    EXPECT_TRUE(veske::AAssets::getSound("Jump"));
    EXPECT_FALSE(veske::AAssets::getSound("Not_There"));
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "-! sounds/Not_There" + lists->fileExtension + " unreachable - NOT ENQUEUED!"),
              log.end());
}

// A file name with the asset name and scale expected from it; scale is empty when the name carries
// none.
struct FsrCase {
    std::string file;
    std::string name;
    std::optional<double> scale;
};

// The letter p stands for the decimal point, so "1p5" reads as 1.5. The prefix ends at the
// underscore after the number, which is why "big_button" keeps its own. When that part is no
// number, or no second underscore follows, the whole name is kept and there is no scale.
TEST(AssetRegistry, NamesOfPicturesDrawnForAnotherScale) {
    for (const auto& c : std::vector<FsrCase>{{"FSR_1p5_button", "button", 1.5},
                                              {"FSR_1p5_big_button", "big_button", 1.5},
                                              {"FSR_0p66_icon", "icon", 0.66},
                                              {"FSR_1_logo", "logo", 1.0},
                                              {"FSR_x_odd", "FSR_x_odd", std::nullopt},
                                              {"FSR_nounderscore", "FSR_nounderscore", std::nullopt},
                                              {"plain", "plain", std::nullopt}}) {
        EXPECT_EQ(veske::CustomAssetManager::stripScalePrefix(c.file), c.name) << c.file;
        EXPECT_EQ(veske::CustomAssetManager::scaleOfName(c.file), c.scale) << c.file;
    }
    platform::Bitmap src(30, 15, 0xFFFF0000);
    // The factor is 0.66 / 1.5 = 0.44. The height gives 15 x 0.44 = 6.6, and the 6 expected below
    // shows that it is cut off, not rounded.
    auto down = veske::CustomAssetManager::getResampledBitmapData(src, 1.5, 0.66);
    EXPECT_EQ(down.width(), 13); // 30 x 0.44, truncated
    EXPECT_EQ(down.height(), 6);
    auto same = veske::CustomAssetManager::getResampledBitmapData(src, 1.5, 1.5);
    EXPECT_EQ(same.width(), 30);
    // One pixel times 0.44 / 1.5 is about 0.29, which would be cut to 0; the result is held at 1.
    auto tiny =
        veske::CustomAssetManager::getResampledBitmapData(platform::Bitmap(1, 1, 0xFFFFFFFF), 1.5, 0.44);
    EXPECT_EQ(tiny.width(), 1) << "never smaller than a pixel";
}

// createScale9Image registers a skin under an alias and says whether it did. The first one
// registered, "cash", is the fallback for getScale9Image.
TEST(AssetRegistry, SkinsByAliasWithTheFirstOneAsFallback) {
    Package package;
    auto texture = platform::Texture::fromBitmap(platform::Bitmap(51, 51, 0xFFFFFFFF));
    // A 1 x 1 centre at 25, 25 leaves a border of 25 pixels on each side of the 51 x 51 texture.
    EXPECT_TRUE(veske::AAssets::createScale9Image(texture, "cash", platform::Rectangle{25, 25, 1, 1}));
    EXPECT_TRUE(veske::AAssets::createScale9Image(texture, "tutorial", platform::Rectangle{20, 20, 2, 2}));
    // The centre would reach from 50 to 60, past the edge at 51.
    EXPECT_FALSE(veske::AAssets::createScale9Image(texture, "bad", platform::Rectangle{50, 50, 10, 10}))
        << "a centre outside the texture registers nothing";
    EXPECT_FALSE(veske::AAssets::createScale9Image(nullptr, "none", platform::Rectangle{1, 1, 1, 1}));
    auto fallback = veske::AAssets::getScale9Image("");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->textures(), veske::AAssets::getScale9Textures("cash"));
    EXPECT_EQ(veske::AAssets::getScale9Image("unknown")->textures(),
              veske::AAssets::getScale9Textures("cash"));
    // These two lookups have no fallback: an unknown alias gives null, so a caller can tell that
    // the skin is absent.
    EXPECT_EQ(veske::AAssets::getScale9Textures("unknown"), nullptr);
    EXPECT_EQ(veske::AAssets::findScale9Image("unknown"), nullptr);
    EXPECT_EQ(veske::AAssets::getScale9Textures("tutorial")->centre().x, 20);
}

} // namespace

namespace {

// One atlas page of two regions, "good" and "bad", on a 32 x 32 picture, damaged as a case says.
struct DamagedPage {
    std::string name;
    // Changes the description before it is written; a case without one keeps it intact.
    std::function<void(nlohmann::ordered_json& description)> damageDescription;
    // "": the picture as drawn; "missing": none; "truncated": its first half.
    std::string picture;
    std::string rawDescription; // replaces the description's text when set
    // A part of the message is enough: the test searches for it inside the single report.
    std::string expectedFault;  // "" for none
    // Whether getTexture must answer for each region; a placeholder counts as an answer.
    bool goodLoads;
    bool badLoads;
};

// Writes atlas.json and atlas.png into the folder with the damage the case asks for. Both regions
// lie inside the 32 x 32 picture, so any fault reported comes from that damage.
void writeDamagedPage(const std::filesystem::path& folder, const DamagedPage& c) {
    std::filesystem::create_directories(folder);
    nlohmann::ordered_json d;
    d["image"] = "atlas.png";
    d["regions"] =
        nlohmann::ordered_json::array({{{"name", "good"}, {"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}},
                                       {{"name", "bad"}, {"x", 10}, {"y", 0}, {"width", 8}, {"height", 8}}});
    if (c.damageDescription) {
        c.damageDescription(d);
    }
    // Raw text replaces the built description entirely, which allows text that is not JSON at all.
    shelltest::writeText(folder / "atlas.json", c.rawDescription.empty() ? d.dump() : c.rawDescription);
    if (c.picture == "missing") {
        return;
    }
    platform::Bitmap(32, 32, 0xFF3366CC).savePng((folder / "atlas.png").string());
    // The picture is saved whole and then cut to half its bytes, so the file exists and fails at
    // decoding, not at lookup.
    if (c.picture == "truncated") {
        std::filesystem::resize_file(folder / "atlas.png",
                                     std::filesystem::file_size(folder / "atlas.png") / 2);
    }
}

} // namespace

// Each case damages one thing and expects one report. A fault in the page's own fields loses both
// regions, a fault in one region loses that region alone, and a lost picture loses neither, as
// placeholders take their place.
TEST(AssetRegistry, ADamagedAtlasPageIsReportedOnceNamingTheFileAndTheFault) {
    // Makes a damage function that sets one field of the second region, "bad", and leaves "good"
    // alone as the control.
    auto bad = [](const char* key, nlohmann::ordered_json value) {
        return [key, value](nlohmann::ordered_json& d) { d["regions"][1][key] = value; };
    };
    const std::vector<DamagedPage> cases = {
        {"a sound page", {}, "", "", "", true, true},
        {"not JSON",
         {},
         "",
         "{\"image\": \"atlas.png\", \"regions\": [",
         "atlas/atlas.json: not valid JSON",
         false,
         false},
        {"no image", [](auto& d) { d.erase("image"); }, "", "",
         "atlas/atlas.json: an atlas page without an \"image\"", false, false},
        {"image not a text", [](auto& d) { d["image"] = 7; }, "", "", "without an \"image\"", false, false},
        {"no regions", [](auto& d) { d.erase("regions"); }, "", "", "without a \"regions\" list", false,
         false},
        {"image above the package", [](auto& d) { d["image"] = "../../outside/atlas.png"; }, "", "",
         "its picture \"../../outside/atlas.png\" lies outside the package", false, false},
        {"image at an absolute path", [](auto& d) { d["image"] = "/etc/atlas.png"; }, "", "",
         "lies outside the package", false, false},
        {"missing picture",
         {},
         "missing",
         "",
         "atlas/atlas.json: its picture atlas/atlas.png is missing, and with it 2 textures; placeholders "
         "stand in",
         true,
         true},
        {"truncated picture", {}, "truncated", "", "atlas/atlas.png: not a readable PNG", true, true},
        {"zero width", bad("width", 0), "", "",
         "1 of its 2 regions left out: region \"bad\": its size 0 x 8 is not positive", true, false},
        {"negative height", bad("height", -3), "", "", "region \"bad\": its size 8 x -3 is not positive",
         true, false},
        {"beyond the right edge", bad("x", 30), "", "",
         "region \"bad\" (8 x 8 at 30, 0) reaches outside its 32 x 32 page", true, false},
        {"above the top edge", bad("y", -1), "", "", "reaches outside its 32 x 32 page", true, false},
        {"far outside", bad("x", 1e9), "", "", "reaches outside", true, false},
        {"a coordinate as text", bad("x", "10"), "", "", "region \"bad\": \"x\" is missing or not a number",
         true, false},
        {"no name", bad("name", ""), "", "", "region 1 has no name", true, false},
        {"an empty frame", bad("frameWidth", 0), "", "",
         "region \"bad\": \"frameWidth\" is missing or not a positive number", true, false},
        {"missing field", [](auto& d) { d["regions"][1].erase("height"); }, "", "", "\"height\" is missing",
         true, false},
    };
    // Each page also decoded ahead (as the preloader does) and made a texture before the load: the
    // load reports and stands in for what is damaged just the same.
    for (const bool ahead : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (ahead ? ", decoded ahead" : ""));
            // A new package for each case keeps the files of one from reaching the next.
            Package package;
            writeDamagedPage(package.root.path / "atlas", c);
            std::vector<std::string> reports;
            veske::AAssets::setReporter([&](const std::string& m) { reports.push_back(m); });
            {
                // The inner scope destroys the registry while the reporter, and the reports list
                // it writes to, still exist.
                FolderAssets assets({"atlas"});
                if (ahead) {
                    auto prefetch = std::make_shared<veske::PicturePrefetch>(1.0);
                    prefetch->startFolder("atlas");
                    // makeReady is called once every picture has been decoded, so the load always
                    // meets the prefetched result in the same state.
                    while (!prefetch->allDecoded()) {
                        std::this_thread::yield();
                    }
                    prefetch->makeReady(nullptr, 10);
                    // Handed over before init, so the load that init starts can use it.
                    assets.usePrefetch(prefetch);
                }
                assets.init(1.0, true);
                Package::drainUntil([&] { return assets.loaded(); });
                ASSERT_TRUE(assets.loaded());
                EXPECT_EQ(veske::AAssets::getTexture("good") != nullptr, c.goodLoads);
                EXPECT_EQ(veske::AAssets::getTexture("bad") != nullptr, c.badLoads);
                if (c.expectedFault.empty()) {
                    // The streamed text is evaluated only when the check fails, and then the list
                    // has a first entry.
                    EXPECT_TRUE(reports.empty()) << reports.front();
                } else {
                    ASSERT_EQ(reports.size(), 1u) << "one message per damaged file";
                    EXPECT_NE(reports[0].find(c.expectedFault), std::string::npos) << reports[0];
                    // The manager's own list must hold the same message the reporter received.
                    EXPECT_EQ(assets.assetManager()->failures(), reports);
                }
            }
            veske::AAssets::setReporter({});
        }
    }
}

TEST(AssetRegistry, AMissingTextureTheGameNeedsIsAPlaceholderReportedOnce) {
    Package package;
    std::vector<std::string> reports;
    veske::AAssets::setReporter([&](const std::string& m) { reports.push_back(m); });
    // This early request must also stay out of the reports, since exactly one is expected further
    // down.
    EXPECT_EQ(veske::AAssets::getTextureOrPlaceholder("goal"), nullptr) << "nothing before the load";
    FolderAssets assets({"textureAtlas/1.5x"});
    assets.init(1.5, true);
    Package::drainUntil([&] { return assets.loaded(); });
    ASSERT_TRUE(assets.loaded());
    auto first = veske::AAssets::getTextureOrPlaceholder("no_such_goal", 100, 110);
    auto again = veske::AAssets::getTextureOrPlaceholder("no_such_goal", 100, 110);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    // The requested size is in points: width and height stay 100 and 110 although the texture has
    // scale 1.5.
    EXPECT_DOUBLE_EQ(first->width(), 100);
    EXPECT_DOUBLE_EQ(first->height(), 110);
    EXPECT_DOUBLE_EQ(first->scale(), 1.5) << "drawn at the registry's scale";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("no texture \"no_such_goal\""), std::string::npos) << reports[0];
    // Something to see: both colours of the checkerboard are in it.
    const auto* pixels = first->root()->bitmap();
    ASSERT_NE(pixels, nullptr);
    // Two pixels 12 apart in the same row fall into neighbouring squares of different colours.
    EXPECT_EQ(pixels->getPixel(20, 20), 0xFFFF00FFu);
    EXPECT_EQ(pixels->getPixel(20 + 12, 20), 0xFF000000u);
    // A texture the package has is answered as it is.
    const auto names = assets.assetManager()->getTextureNames();
    // The next check takes the first name, so the list must not be empty.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(veske::AAssets::getTextureOrPlaceholder(names.front()),
              veske::AAssets::getTexture(names.front()));
    // Asking for a texture that exists adds no report.
    EXPECT_EQ(reports.size(), 1u);
    // The reporter refers to the local reports list, so it is removed before that list goes away.
    veske::AAssets::setReporter({});
}

// A page whose picture is lost keeps its regions, each a placeholder of its own size, so whatever is
// made of them keeps its size and can be pressed; a name the game expects that no page describes
// comes back as the default placeholder; a name nobody expects is still none.
TEST(AssetRegistry, LostPicturesAreAnsweredWithPlaceholders) {
    // Both ways of losing a picture, no file and an unreadable file, must give the same result.
    for (const char* picture : {"missing", "truncated"}) {
        SCOPED_TRACE(picture);
        Package package;
        // The description stays intact, so the sizes of the regions are still known although the
        // pixels are lost.
        DamagedPage page{"lost", {}, picture, "", "", true, true};
        writeDamagedPage(package.root.path / "atlas", page);
        std::vector<std::string> reports;
        veske::AAssets::setReporter([&](const std::string& m) { reports.push_back(m); });
        {
            FolderAssets assets({"atlas"});
            // Set before init, because the names are checked as part of the load. "good" has a
            // region and needs no extra report, while "described_nowhere" does.
            assets.expected = {"good", "described_nowhere"};
            assets.init(1.5, true);
            Package::drainUntil([&] { return assets.loaded(); });
            ASSERT_TRUE(assets.loaded());
            auto good = veske::AAssets::getTexture("good");
            ASSERT_TRUE(good);
            // The region's 8 pixels at scale 1.5 measure about 5.33 points, the size the real
            // picture would have had.
            EXPECT_DOUBLE_EQ(good->width(), 8 / 1.5);
            EXPECT_DOUBLE_EQ(good->height(), 8 / 1.5);
            ASSERT_TRUE(veske::AAssets::getAtlas("atlas"));
            // The atlas itself must hold the placeholder too, not just the registry's lookup by
            // name.
            EXPECT_EQ(veske::AAssets::getAtlas("atlas")->getTexture("bad") != nullptr, true);
            const auto* pixels = good->root()->bitmap();
            ASSERT_NE(pixels, nullptr);
            // The corner pixel lies on the border and 3, 3 inside it, so even an 8 x 8 placeholder
            // shows both colours.
            EXPECT_EQ(pixels->getPixel(0, 0), 0xFF202020u) << "a dark border";
            EXPECT_EQ(pixels->getPixel(3, 3), 0xFFFF00FFu) << "magenta inside";
            auto elsewhere = veske::AAssets::getTexture("described_nowhere");
            ASSERT_TRUE(elsewhere);
            // With no page to give a size, the placeholder is 64 points wide.
            EXPECT_DOUBLE_EQ(elsewhere->width(), 64);
            EXPECT_EQ(veske::AAssets::getTexture("described_nowhere"), elsewhere);
            // This name is neither described nor expected, so it gets no placeholder.
            EXPECT_EQ(veske::AAssets::getTexture("unknown"), nullptr);
            // Placeholders keep the game running but do not make the package count as complete.
            EXPECT_FALSE(veske::AAssets::packageWhole());
            // The page once, the name no page describes once.
            ASSERT_EQ(reports.size(), 2u);
            // The page is reported during loading and the expected name after it, so the order of
            // the two is fixed.
            EXPECT_NE(reports[0].find("placeholders stand in for them"), std::string::npos) << reports[0];
            EXPECT_NE(reports[1].find("no texture \"described_nowhere\""), std::string::npos) << reports[1];
        }
        veske::AAssets::setReporter({});
    }
}
