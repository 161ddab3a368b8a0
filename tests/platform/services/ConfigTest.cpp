/*
 * Checks that a config file which is missing, malformed, too large or wrongly typed never stops
 * the program: reads fall back to defaults, and each problem is reported in one line. Most tests
 * write a file into a temporary store folder, call loadCurrent and then look at Config::current
 * and the lines the reporter caught; one parses a text directly. The last test ties secret
 * sections to the file's permissions. Reporter and current config are shared by the whole process,
 * so the fixture sets the one up and clears both afterwards.
 */
#include "platform/services/Config.hpp"

#include "support/TempStoreRoot.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::services::Config;

// The temporary folder is a member, so it exists before SetUp and before any test body loads a
// config.
struct ConfigFile : ::testing::Test {
    testsupport::TempStoreRoot root;
    std::vector<std::string> lines;

    void SetUp() override {
        Config::setReporter([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The reporter holds a pointer to this fixture and must go before the fixture does;
        // resetting the config keeps one test's values from reaching the next.
        Config::setReporter({});
        Config::resetCurrent();
    }
    void write(const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // loadCurrent runs. Opening it also empties the file, so each call replaces the previous
        // content.
        std::ofstream(root.path() / Config::FILE_NAME, std::ios::binary) << text;
    }
};

// Having no file is a normal state and gives no line, unlike a file that is there but cannot be
// used.
TEST_F(ConfigFile, MissingGivesTheDefaultsQuietly) {
    Config::loadCurrent();
    EXPECT_FALSE(Config::current().loaded());
    EXPECT_EQ(Config::current().section("analytics").getString("propertyId", "none"), "none");
    EXPECT_TRUE(lines.empty());
}

TEST_F(ConfigFile, ReadFromTheDataFolderAtStartUp) {
    write(R"({"analytics": {"propertyId": "P-1"}, "installedApps": {"supported": true}})");
    Config::loadCurrent();
    EXPECT_TRUE(Config::current().loaded());
    EXPECT_EQ(Config::current().section("analytics").getString("propertyId"), "P-1");
    EXPECT_TRUE(Config::current().section("installedApps").getBool("supported", false));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ConfigFile, BadFilesGiveTheDefaultsAndOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    // The last text is valid JSON, so only its size can refuse it: the x's alone fill MAX_BYTES
    // and the surrounding text adds 13 bytes.
    const std::vector<Case> cases{
        {"cut off", R"({"analytics": {"propertyId": "P-1")", "not valid JSON"},
        {"not JSON at all", "propertyId = P-1", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"an array", R"([{"analytics": {}}])", "one JSON object"},
        {"a text", R"("analytics")", "one JSON object"},
        // Found by fuzzing: the parser refuses such a number with an error of another kind.
        {"a number beyond any type", R"({"ads": {"loadDelayMs": 1e400}})", "number too large"},
        {"too big", "{\"links\": \"" + std::string(Config::MAX_BYTES, 'x') + "\"}", "more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the lines of the case before must go or the count of one
        // would fail.
        lines.clear();
        write(c.text);
        Config::loadCurrent();
        EXPECT_FALSE(Config::current().loaded());
        // The cut-off text already contains P-1 before it breaks off, so this also shows that
        // nothing is kept from a half-read file.
        EXPECT_EQ(Config::current().section("analytics").getString("propertyId"), "");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("defaults"), std::string::npos) << lines[0];
    }
}

TEST_F(ConfigFile, DeepNestingWithinTheCapIsReadWithoutHarm) {
    // Two brackets per level plus 10 other characters make, for an even cap, MAX_BYTES - 32 + 10 =
    // MAX_BYTES - 22 bytes. That is nearly the deepest nesting the cap admits, enough to exhaust
    // the stack of a parser or destructor that recurses per level.
    const std::size_t depth = Config::MAX_BYTES / 2 - 16;
    write("{\"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
    Config::loadCurrent();
    EXPECT_TRUE(Config::current().loaded());
    // The file itself is fine; it is this request for an array as a section that yields an empty
    // one and the single line counted below.
    EXPECT_TRUE(Config::current().section("deep").empty());
    EXPECT_EQ(lines.size(), 1u) << "\"deep\" is not an object";
}

TEST_F(ConfigFile, AFolderInPlaceOfTheFileIsToldAndIgnored) {
    // A folder under the file's name exists but cannot be read as a file, so it must not pass for
    // the quiet missing case.
    std::filesystem::create_directory(root.path() / Config::FILE_NAME);
    Config::loadCurrent();
    EXPECT_FALSE(Config::current().loaded());
    ASSERT_EQ(lines.size(), 1u);
}

TEST_F(ConfigFile, AKeyOfTheWrongTypeGivesItsDefaultAndOneLine) {
    const Config config = Config::fromText(R"({
        "analytics": {"propertyId": 7, "sendAll": "yes", "batchSize": 2.5, "maxAttempts": 99,
                      "collectorUrl": "http://127.0.0.1:1/c", "timeoutMs": 3000},
        "installedApps": {"packages": ["a.b", 3], "supported": true},
        "links": {"packageIds": {"QZL": "x.qzl", "CBF": false}},
        "reachability": "https://example.org/"
    })");
    ASSERT_TRUE(config.loaded());
    const auto analytics = config.section("analytics");
    struct Case {
        const char* key;
        std::string got;
        std::string expected;
    };
    // Values are neither converted nor clamped: 7 does not become a text, 2.5 is not rounded, and
    // 99 with the range 1 to 10 gives the default 3, not 10. The braces evaluate the reads from
    // top to bottom, which fixes the order of the reported lines.
    const std::vector<Case> cases{
        {"propertyId", analytics.getString("propertyId", "d"), "d"},
        {"sendAll", std::to_string(analytics.getBool("sendAll", false)), "0"},
        {"batchSize", std::to_string(analytics.getInt("batchSize", 20, 1, 500)), "20"},
        {"maxAttempts", std::to_string(analytics.getInt("maxAttempts", 3, 1, 10)), "3"},
        {"collectorUrl (good)", analytics.getString("collectorUrl"), "http://127.0.0.1:1/c"},
        {"timeoutMs (good)", std::to_string(analytics.getInt("timeoutMs", 1, 100, 60000)), "3000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.key;
    }
    // One wrong element discards the whole list, so the caller gets its default and not a
    // shortened list.
    EXPECT_EQ(config.section("installedApps").getStringList("packages", {"keep"}),
              std::vector<std::string>{"keep"});
    EXPECT_TRUE(config.section("installedApps").getBool("supported", false)) << "its neighbours still count";
    // keys lists CBF although its value is unusable; getStringMap below drops that one entry and
    // keeps the other, unlike a list.
    EXPECT_EQ(config.section("links").section("packageIds").keys().size(), 2u);
    EXPECT_EQ(config.section("links").getStringMap("packageIds"),
              (std::vector<std::pair<std::string, std::string>>{{"QZL", "x.qzl"}}));
    EXPECT_TRUE(config.section("reachability").empty());

    // Follows the order of the reads above, because a wrong type is reported when the key is read,
    // not when the text is parsed. Nested keys carry their full dotted path.
    const std::vector<std::string> told{
        "analytics.propertyId",   "analytics.sendAll",    "analytics.batchSize", "analytics.maxAttempts",
        "installedApps.packages", "links.packageIds.CBF", "reachability"};
    ASSERT_EQ(lines.size(), told.size());
    for (std::size_t i = 0; i < told.size(); ++i) {
        // An rfind limited to position 0 tests for a prefix; the closing quote makes sure the
        // whole key matches.
        EXPECT_EQ(lines[i].rfind("\"" + told[i] + "\"", 0), 0u) << lines[i];
    }
    // Reading bad keys again, even with another default, must add no line, or a value read often
    // would flood the log.
    analytics.getString("propertyId");
    config.section("reachability");
    EXPECT_EQ(lines.size(), told.size()) << "each bad key is told once";
}

TEST_F(ConfigFile, TextsThatAreNotUtf8AreRefusedLikeAnyMalformedFile) {
    // The bytes ff and fe occur nowhere in valid UTF-8, so the text is malformed although its JSON
    // structure is complete.
    write("{\"links\": \"\xff\xfe\"}");
    Config::loadCurrent();
    EXPECT_FALSE(Config::current().loaded());
    EXPECT_EQ(lines.size(), 1u);
}

} // namespace

namespace {

TEST_F(ConfigFile, SecretsAreGivenOnlyFromAFileThatOnlyItsOwnerCanRead) {
    namespace fs = std::filesystem;
    struct Case {
        fs::perms mode;
        bool given;
    };
    const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
    // Any right for group or others withholds the secrets, even write permission without read, as
    // in the last row.
    const std::vector<Case> cases{
        {owner, true},
        {fs::perms::owner_read, true},
        {owner | fs::perms::group_read, false},
        {owner | fs::perms::others_read, false},
        {owner | fs::perms::others_write, false},
    };
    for (const auto& c : cases) {
        // The trace shows the mode in decimal: 384 is octal 600 and 416 is octal 640.
        SCOPED_TRACE(static_cast<int>(c.mode));
        lines.clear();
        write(R"({"vault": {"key": "k-1"}, "links": {"web": "w"}})");
        // Set after writing, since a file its owner may only read could not be opened for writing.
        fs::permissions(root.path() / Config::FILE_NAME, c.mode);
        Config::loadCurrent();
        const Config& config = Config::current();
        EXPECT_EQ(config.ownerOnly(), c.given);
        // A file open to others still loads; only its secret sections come back empty, while
        // section goes on serving the rest.
        EXPECT_EQ(config.secretSection("vault").getString("key"), c.given ? "k-1" : "");
        EXPECT_EQ(config.section("links").getString("web"), "w") << "other sections stay readable";
        if (c.given) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("chmod 600"), std::string::npos) << lines[0];
            EXPECT_EQ(lines[0].find("k-1"), std::string::npos) << "the secret is never told";
        }
        EXPECT_TRUE(config.secretSection("absent").empty());
        // Gives the owner write permission back, so that the next case can rewrite the file after
        // the read-only one.
        fs::permissions(root.path() / Config::FILE_NAME, owner);
    }
}

} // namespace
