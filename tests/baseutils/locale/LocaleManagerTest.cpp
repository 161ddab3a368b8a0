/*
 * Loads language files through the mobile locale manager and looks up texts in the base one.
 * Requests are queued and completed one at a time on later turns of the app's loop, so the loading
 * tests queue bundles, turn the loop until the expected callbacks have come and then compare their
 * order. A successful load raises a signal with the language's id, and a group reports once for
 * all its files. The look-up tests need no app: they register texts in memory, drain the main
 * queue by hand and try the fallback chain.
 */
#include "baseutils/locale/LocaleManager.hpp"
#include "baseutils/locale/LocaleManagerForMobile.hpp"
#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using baseutils::LocaleManager;
using baseutils::LocaleManagerForMobile;

namespace {

// A package folder of its own and a headless app whose loop runs the reads and the 1 ms steps.
class LocaleLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/rinkmash-locale-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        platform::PackageFiles::setRoot(root);
        platform::AppOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 64;
        app = std::make_unique<platform::App>(o);
    }
    void TearDown() override {
        // The app goes first, while the package root and its folder still exist.
        app.reset();
        platform::PackageFiles::setRoot({});
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // Binary mode keeps line ends and malformed bytes exactly as the test wrote them.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    // Turns the loop until pred holds (or a generous bound of frames passed).
    template <class Pred> void runUntil(Pred pred) {
        // The bound turns a callback that never comes into a failed check instead of an endless
        // loop. The assertion leaves this helper and not the calling test, which goes on to its
        // own checks.
        for (int i = 0; i < 600 && !pred(); ++i) {
            app->step();
        }
        ASSERT_TRUE(pred());
    }
    // Gives surplus or late callbacks a chance to show up before the test compares what it
    // recorded.
    void settle(int frames = 10) { app->step(frames); }

    fs::path root;
    std::unique_ptr<platform::App> app;
};

LocaleManager::BundleRequest req(const std::string& id) {
    return {id, "locale", true};
}

} // namespace

// The missing file raises no signal, and the group's single answer comes ahead of the signal for
// the file that did load. A failed group doesn't discard its good files: the French text can be
// read, while requiredBundlesReady stays false.
TEST_F(LocaleLoadingTest, AGroupWithAMissingFileCompletesOnceWithFalse) {
    write("locale/fr-FR/locale.txt", "BTN_PLAY = Jouer");
    LocaleManagerForMobile m;
    std::vector<std::string> events;
    m.onBundleLoaded_Sig().add([&](const std::string& id) { events.push_back("loaded " + id); });
    m.addRequiredBundles({req("de-DE"), req("fr-FR")},
                         [&](bool ok) { events.push_back(ok ? "group true" : "group false"); });
    EXPECT_FALSE(m.requiredBundlesReady());
    runUntil([&] { return events.size() >= 2; });
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"group false", "loaded fr-FR"}));
    EXPECT_FALSE(m.requiredBundlesReady());
    EXPECT_EQ(m.getLocaleString("fr-FR", "locale", "BTN_PLAY"), "Jouer");
    EXPECT_EQ(m.loadedLocales(), (std::vector<std::string>{"fr-FR"}));
}

TEST_F(LocaleLoadingTest, EachFileLoadsInATurnOfItsOwnAndTheGroupReportsBeforeTheLastSignal) {
    write("locale/cs-CZ/locale.txt", "A = a");
    write("locale/en-US/locale.txt", "A = b");
    LocaleManagerForMobile m;
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;
    m.onBundleLoaded_Sig().add([&](const std::string& id) {
        events.push_back("loaded " + id);
        // The frame number is noted with each signal, which later proves that the two files did
        // not finish within the same frame.
        frames.push_back(app->frameCount());
    });
    m.addRequiredBundles({req("cs-CZ"), req("en-US")}, [&](bool ok) {
        events.push_back(ok ? "group true" : "group false");
        // The ready flag is already set when the callback runs, so a listener can start using the
        // texts from there.
        EXPECT_TRUE(m.requiredBundlesReady());
    });
    EXPECT_TRUE(events.empty()) << "the reads complete on a later turn";
    runUntil([&] { return events.size() == 3; });
    EXPECT_EQ(events, (std::vector<std::string>{"loaded cs-CZ", "group true", "loaded en-US"}));
    EXPECT_LT(frames[0], frames[1]) << "the frame loop runs between two files";
    EXPECT_TRUE(m.requiredBundlesReady());
}

TEST_F(LocaleLoadingTest, QueuedFilesCompleteOneATurnWithoutWaitingForAnUpdate) {
    // A window turns its loop as soon as work is posted; the files must not wait for game time.
    const std::vector<std::string> ids = {"cs-CZ", "en-US", "fr-FR"};
    std::vector<LocaleManager::BundleRequest> requests;
    for (const auto& id : ids) {
        write("locale/" + id + "/locale.txt", "A = " + id);
        requests.push_back(req(id));
    }
    LocaleManagerForMobile m;
    std::vector<std::string> loaded;
    m.onBundleLoaded_Sig().add([&](const std::string& id) { loaded.push_back(id); });
    bool group = false;
    m.addRequiredBundles(requests, [&](bool ok) { group = ok; });
    for (std::size_t turn = 1; turn <= ids.size(); ++turn) {
        // Advancing by zero time still runs posted work but no update, so the frame count stays at
        // 0. After turn n exactly n files must be in: fewer would mean waiting for an update, more
        // would mean several files in one turn.
        app->advance(0); // a turn of the loop in which no update runs
        EXPECT_EQ(loaded.size(), turn) << "one file a turn";
    }
    EXPECT_EQ(loaded, ids);
    EXPECT_EQ(app->frameCount(), 0u);
    EXPECT_TRUE(group);
}

TEST_F(LocaleLoadingTest, AnEmptyGroupNeverCallsBack) {
    LocaleManagerForMobile m;
    bool called = false;
    // No file will ever complete for an empty group, so nothing triggers its callback and the
    // ready flag stays false. A caller must not wait on such a group.
    m.addRequiredBundles({}, [&](bool) { called = true; });
    settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(m.requiredBundlesReady());
}

TEST_F(LocaleLoadingTest, ALoadedBundleQueuedAgainCompletesWithoutReading) {
    write("locale/en-US/locale.txt", "A = a");
    LocaleManagerForMobile m;
    int signals = 0;
    // The signal tells of a fresh load, while the callback answers each request. The second
    // request therefore adds a result of true but no second signal.
    m.onBundleLoaded_Sig().add([&](const std::string&) { ++signals; });
    std::vector<bool> results;
    m.addBundle("en-US", "locale", false,
                [&](const std::string&, const std::string&, bool ok) { results.push_back(ok); });
    runUntil([&] { return results.size() == 1; });
    fs::remove(root / "locale/en-US/locale.txt"); // a second read would now fail
    m.addBundle("en-US", "locale", false,
                [&](const std::string&, const std::string&, bool ok) { results.push_back(ok); });
    runUntil([&] { return results.size() == 2; });
    settle();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(signals, 1);
}

// The group overtakes d, which is still waiting, but not a, whose read has begun. Within the group
// the order given is kept, and its answer comes just before the signal of its last file, c.
TEST_F(LocaleLoadingTest, AGroupQueuedDuringAReadGoesRightBehindIt) {
    for (const char* id : {"a", "b", "c", "d"}) {
        write(std::string("locale/") + id + "/locale.txt", "K = v");
    }
    LocaleManagerForMobile m;
    std::vector<std::string> order;
    auto record = [&](const std::string& id, const std::string&, bool) { order.push_back(id); };
    m.addBundle("a", "locale", false, record); // its file is now being read
    m.addBundle("d", "locale", false, record);
    m.addRequiredBundles({req("b"), req("c")}, [&](bool) { order.push_back("group"); });
    // Requests in a group have no callback of their own, so b and c are recorded from the signal.
    // The filter keeps a and d from being counted twice. Connecting after queueing misses nothing,
    // because reads complete on a later turn.
    m.onBundleLoaded_Sig().add([&](const std::string& id) {
        if (id == "b" || id == "c") {
            order.push_back(id);
        }
    });
    runUntil([&] { return order.size() == 5; });
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "group", "c", "d"}));
}

TEST_F(LocaleLoadingTest, FileBytesAreDecodedAndParsed) {
    // One file combines a byte-order mark, CR LF line ends, two-byte letters, a stray FF byte and
    // a written \n escape, to show that loading from disk goes through both the decoding and the
    // parsing.
    write("locale/tr-TR/locale.txt", "\xEF\xBB\xBF# comment\r\n__LANG_NAME = T\xC3\xBCrk\xC3\xA7"
                                     "e\r\n"
                                     "BAD = a\xFF"
                                     "b\r\nRESTART_MATCH = Ma\xC3\xA7\\nyeniden\r\n");
    LocaleManagerForMobile m;
    bool done = false;
    m.addRequiredBundles({req("tr-TR")}, [&](bool ok) {
        // The stray byte doesn't fail the load; it is replaced within its own value.
        EXPECT_TRUE(ok);
        done = true;
    });
    runUntil([&] { return done; });
    // getString searches the languages of the chain, so a loaded language has to be put there
    // before its texts are found.
    m.setLocaleChain({"tr-TR"});
    EXPECT_EQ(m.getString("__LANG_NAME"), "T\xC3\xBCrk\xC3\xA7"
                                          "e");
    EXPECT_EQ(m.getString("BAD"), "a\xEF\xBF\xBD"
                                  "b");
    EXPECT_EQ(m.getString("RESTART_MATCH"), "Ma\xC3\xA7\nyeniden");
}

TEST_F(LocaleLoadingTest, PackageLanguagesAreTheSortedSubFolders) {
    // With no locale folder at all the answer is an empty list, not an error.
    EXPECT_TRUE(LocaleManagerForMobile::getLocalesAvailableInPackage().empty());
    // Created out of order, so that a list in plain creation order would fail the comparison.
    for (const char* id : {"tr-TR", "cs-CZ", "en-US"}) {
        fs::create_directories(root / "locale" / id);
    }
    write("locale/readme.txt", "not a language");
    EXPECT_EQ(LocaleManagerForMobile::getLocalesAvailableInPackage(),
              (std::vector<std::string>{"cs-CZ", "en-US", "tr-TR"}));
}

TEST_F(LocaleLoadingTest, DisposeDropsAReadOnItsWay) {
    write("locale/en-US/locale.txt", "A = a");
    LocaleManagerForMobile m;
    int signals = 0;
    m.onBundleLoaded_Sig().add([&](const std::string&) { ++signals; });
    m.addBundle("en-US", "locale");
    // The read has been requested but its result hasn't been delivered. After dispose it must
    // neither raise the signal nor store its texts, even though the loop goes on turning.
    m.dispose();
    settle();
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(m.loadedLocales().empty());
    // Nothing is pending any more, so the flag reads true although no bundle was loaded.
    EXPECT_TRUE(m.requiredBundlesReady());
}

namespace {

// Look-ups over bundles read from texts registered in the program.
class LocaleLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Czech lacks ONLY_EN and has an empty EMPTY, which separates a missing key, where the
        // search moves on to English, from one that is present with no text.
        load("cs-CZ", "HELLO = Ahoj\nEMPTY =\nTWICE = {0} a {0}, ne {1}\n");
        load("en-US", "HELLO = Hello\nONLY_EN = English\nEMPTY = not reached\n");
        // xx-XX is never loaded; it stands in the middle so that the search has to step over it.
        m.setLocaleChain({"cs-CZ", "xx-XX", "en-US"});
    }
    void load(const std::string& id, const std::string& text) {
        LocaleManager::registerEmbeddedBundle("test-" + id, text);
        m.addBundle(id, "test-" + id);
        // No app turns the loop here, so the queue is drained by hand. The second pass picks up
        // work that the first may have posted.
        platform::MainQueue::drain();
        platform::MainQueue::drain();
    }
    LocaleManager m;
};

} // namespace

TEST_F(LocaleLookupTest, TheChainFallsBackKeyByKey) {
    EXPECT_EQ(m.getString("HELLO"), "Ahoj");
    EXPECT_EQ(m.getString("ONLY_EN"), "English"); // the unloaded xx-XX is skipped
    EXPECT_EQ(m.getString("EMPTY"), "");          // present and empty: the search stops
    EXPECT_EQ(m.getString("MISSING"), "");
    // Asking one language directly doesn't fall back, so the English text is not found.
    EXPECT_EQ(m.getLocaleString("cs-CZ", "locale", "ONLY_EN"), "");
    // The texts were registered under names such as test-en-US, yet they are looked up in the
    // bundle "locale": the registered name says where a text comes from, not what its bundle is
    // called.
    EXPECT_EQ(m.getLocaleString("en-US", "locale", "HELLO"), "Hello");
    EXPECT_EQ(m.getBundleString("other", "HELLO"), "");
}

TEST_F(LocaleLookupTest, ParametersReplaceEveryOccurrenceOfTheirIndex) {
    // {1} has no matching parameter and is left as written.
    EXPECT_EQ(m.getString("TWICE", {"x"}), "x a x, ne {1}");
    // Parameters are put in one after another over the whole text: {0} first becomes {1}, giving
    // "{1} a {1}, ne {1}", and then every {1} becomes 2. A value that looks like a placeholder is
    // thus replaced by a later parameter.
    EXPECT_EQ(m.getString("TWICE", {"{1}", 2}), "2 a 2, ne 2");
    EXPECT_EQ(m.getString("TWICE"), "{0} a {0}, ne {1}");
}

TEST_F(LocaleLookupTest, SettingALanguageMovesItToTheFront) {
    // en-US moves from third place to first, and the others keep their order behind it.
    EXPECT_TRUE(m.setLocale("en-US"));
    EXPECT_EQ(m.localeChain(), (std::vector<std::string>{"en-US", "cs-CZ", "xx-XX"}));
    EXPECT_EQ(m.getString("HELLO"), "Hello");
    // German is neither loaded nor in the chain, so the call is refused and the chain stays as it
    // was.
    EXPECT_FALSE(m.setLocale("de-DE"));
    EXPECT_EQ(m.localeChain().front(), "en-US");

    EXPECT_FALSE(m.applyLocaleChain({})); // an empty order picks nothing and leaves the chain empty
    EXPECT_TRUE(m.localeChain().empty());
    EXPECT_EQ(m.getString("HELLO"), "");
    EXPECT_TRUE(m.applyLocaleChain({"cs-CZ", "en-US"}));
    EXPECT_EQ(m.getString("ONLY_EN"), "English");
}

// The applied order stands as given, its head answering every key it has: the head's id is moved
// while it is read from the chain being rearranged.
TEST_F(LocaleLookupTest, AnAppliedChainKeepsItsOrderAndItsHeadAnswers) {
    struct Case {
        std::vector<std::string> chain;
        std::string hello;
        std::string onlyEn;
    };
    // A chain of one language has nothing to fall back on: Czech alone gives an empty ONLY_EN,
    // while English alone answers both keys.
    const Case cases[] = {
        {{"cs-CZ", "en-US"}, "Ahoj", "English"},          {{"cs-CZ"}, "Ahoj", ""},
        {{"en-US", "cs-CZ"}, "Hello", "English"},         {{"en-US"}, "Hello", "English"},
        {{"cs-CZ", "xx-XX", "en-US"}, "Ahoj", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain.front() + " of " + std::to_string(c.chain.size()));
        // Resetting the chain before each case keeps one case's order from helping the next.
        m.setLocaleChain({"en-US", "cs-CZ"}); // English first, as a system in English would leave it
        EXPECT_TRUE(m.applyLocaleChain(c.chain));
        EXPECT_EQ(m.localeChain(), c.chain);
        EXPECT_EQ(m.getString("HELLO"), c.hello);
        EXPECT_EQ(m.getString("ONLY_EN"), c.onlyEn);
    }
    // A chain headed by a language that is not loaded is kept, and nothing is moved.
    EXPECT_FALSE(m.applyLocaleChain({"de-DE", "cs-CZ"}));
    EXPECT_EQ(m.localeChain(), (std::vector<std::string>{"de-DE", "cs-CZ"}));
    // The unloaded German head is passed over in look-ups, so Czech answers from second place.
    EXPECT_EQ(m.getString("HELLO"), "Ahoj");
}

TEST_F(LocaleLookupTest, SettingTheLanguageThatHeadsTheChainKeepsTheChain) {
    m.setLocaleChain({"cs-CZ", "en-US"});
    // The id comes straight from the chain that the call rearranges. Moving the head to the front
    // must neither drop it nor enter it twice.
    EXPECT_TRUE(m.setLocale(m.localeChain().front()));
    EXPECT_EQ(m.localeChain(), (std::vector<std::string>{"cs-CZ", "en-US"}));
    // The same with the last entry, which really has to move.
    EXPECT_TRUE(m.setLocale(m.localeChain().back()));
    EXPECT_EQ(m.localeChain(), (std::vector<std::string>{"en-US", "cs-CZ"}));
}

// Each language file that can't be read whole is named once with its fault; a whole one is not.
TEST_F(LocaleLoadingTest, EachDamagedFileIsReportedOnceNamingItsFault) {
    struct Case {
        const char* id;
        std::optional<std::string> text; // none: the language's folder has no file
        const char* fault;
    };
    // With A and B expected, sk-SK is faulted for the missing B, while a file that is empty or
    // holds a comment alone counts as having no texts. In pl-PL and pt-PT the first line takes 6
    // bytes and "B = " another 4, so the bad byte is at offset 10. The length 13 is passed because
    // a plain C string would end at the zero byte. In pt-PT, C3 needs a continuation byte and "("
    // is not one.
    const std::vector<Case> cases = {
        {"cs-CZ", "A = a\nB = b\n", nullptr},
        {"sk-SK", "A = a\n", "lacks 1 of the 2 texts the game shows (B)"},
        {"fr-FR", "", "no texts"},
        {"it-IT", "# only a comment\n", "no texts"},
        {"pl-PL", std::string("A = a\nB = \x00\x01\x02", 13), "binary data (byte 0 at offset 10)"},
        {"pt-PT", "A = a\nB = \xC3(\n", "not UTF-8 text (from offset 10)"},
        {"ru-RU", std::nullopt, "locale/ru-RU/locale.txt: no such file"},
    };
    std::vector<LocaleManager::BundleRequest> all;
    for (const auto& c : cases) {
        if (c.text) {
            write(std::string("locale/") + c.id + "/locale.txt", *c.text);
        }
        all.push_back(req(c.id));
    }
    LocaleManagerForMobile m;
    // The expected keys must be known before the files load, or a file that merely lacks a text
    // would pass as whole.
    m.setExpectedKeys({"A", "B"});
    std::vector<std::string> reports;
    m.setReporter([&](const std::string& r) { reports.push_back(r); });
    bool done = false;
    // The result is ignored because ru-RU has no file; the reports are what counts here.
    m.addRequiredBundles(all, [&](bool) { done = true; });
    runUntil([&] { return done; });
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = std::string("locale/") + c.id + "/locale.txt";
        int lines = 0;
        for (const auto& r : reports) {
            // rfind from position 0 matches at the very start alone, so this picks the reports
            // that open with this file's path.
            if (r.rfind(path + ": ", 0) == 0) {
                ++lines;
                EXPECT_NE(r.find(c.fault), std::string::npos) << r;
            }
        }
        EXPECT_EQ(lines, c.fault == nullptr ? 0 : 1);
    }
    // Seven files with one whole leave six reports, which also rules out lines that belong to none
    // of the paths.
    EXPECT_EQ(reports.size(), cases.size() - 1);
}
