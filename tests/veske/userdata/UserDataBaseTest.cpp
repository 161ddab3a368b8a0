/*
 * Tests saving against real files in a temporary folder, at two levels: a commit that writes
 * several stores together by way of a journal, and the user data that keeps the user list, the
 * selection and an entry for each user. A typical test writes through the objects, drops the
 * stores held in memory to stand for the next run, and reads back what the files give. Damaged
 * files, blocked paths and a write fault supply the failures. The report and fault hooks are
 * global, so whatever a test installs also acts on the code that runs after it until it is
 * cleared.
 */
#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/userdata/AUserData.hpp"
#include "veske/userdata/StoreCommit.hpp"

#include <gtest/gtest.h>

#include "baseutils/datastructure/DataStorage.hpp"
#include "platform/app/ErrorBoundary.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

using platform::SharedObject;
using platform::Storage;
using platform::Value;
using veske::StoreCommit;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that can't be
// opened gives an empty string.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes past the storage code, so a test can plant content that a store would never produce. The
// temporary stream closes at the end of its statement, which means the file is complete on return.
void writeFile(const std::string& id, const std::string& bytes) {
    fs::create_directories(Storage::root());
    std::ofstream(Storage::pathFor(id), std::ios::binary) << bytes;
}

// What the stores report and what reaches the app's error report, for one test.
struct Reports {
    std::vector<std::string> store;
    std::vector<std::string> errors;
    // Both handlers capture this object, so it must stay in place for as long as they are
    // installed.
    Reports() {
        Storage::setReporter(
            [this](const std::string& id, const std::string& m) { store.push_back(id + ": " + m); });
        platform::ErrorBoundary::setHandler([this](const platform::ErrorReport& r) {
            errors.push_back(r.name + ": " + r.message);
            return false;
        });
    }
    // Without this, a later report would be written into vectors that no longer exist.
    ~Reports() {
        Storage::setReporter(nullptr);
        platform::ErrorBoundary::setHandler({});
    }
    std::string all() const {
        std::string s;
        for (const auto& m : store) {
            s += m + "\n";
        }
        return s;
    }
};

// Opens the stores again from their files, as the next run would.
void restart() {
    Storage::resetRunRegistry();
}

class StoreCommitTest : public ::testing::Test {
protected:
    testsupport::TempStoreRoot root;

    void write(const std::string& id, int value) { SharedObject::getLocal(id)->data().set("value", value); }
    // No test writes -1, so a missing value can't pass for a saved one.
    int read(const std::string& id) { return SharedObject::getLocal(id)->data().get("value").asInt(-1); }
};

TEST_F(StoreCommitTest, ACommitSavesEveryStoreAndLeavesNoJournal) {
    write("wallet", 10);
    write("cup", 20);
    ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet", "cup"}));
    EXPECT_FALSE(fs::exists(Storage::pathFor("game._commit")));
    restart();
    // With no journal left there is nothing to complete, and recovery answers false.
    EXPECT_FALSE(StoreCommit::recover("game._commit"));
    EXPECT_EQ(read("wallet"), 10);
    EXPECT_EQ(read("cup"), 20);
}

TEST_F(StoreCommitTest, ACommitCutShortIsCompletedAtTheNextStart) {
    write("wallet", 1);
    write("cup", 1);
    // This puts 1 into both files, so a 2 read at the end can only come from the commit that is
    // cut short.
    ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet", "cup"}));
    write("wallet", 2);
    write("cup", 2);
    // The cup store can't be written: its file is in the way as a folder.
    fs::remove(Storage::pathFor("cup"));
    // The entry inside keeps the folder from being empty, so a file can't simply take its place.
    fs::create_directories(Storage::pathFor("cup") / "blocker");
    EXPECT_FALSE(StoreCommit::commit("game._commit", {"wallet", "cup"}));
    // The journal has to outlive the failed commit, because it holds the values that recovery
    // writes later.
    EXPECT_TRUE(fs::exists(Storage::pathFor("game._commit")));

    // Clears the way, so the same write can succeed at the next start.
    fs::remove_all(Storage::pathFor("cup"));
    restart();
    EXPECT_TRUE(StoreCommit::recover("game._commit"));
    EXPECT_FALSE(fs::exists(Storage::pathFor("game._commit")));
    // A second restart makes the reads below come from the files that recovery wrote, not from
    // memory.
    restart();
    EXPECT_EQ(read("wallet"), 2);
    EXPECT_EQ(read("cup"), 2);
}

TEST_F(StoreCommitTest, AnUnreadableJournalIsSetAsideAndTheStoresKeepTheirState) {
    write("wallet", 5);
    ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet"}));
    fs::create_directories(Storage::root());
    // The text breaks off inside the object, as a write stopped halfway would leave it.
    std::ofstream(Storage::pathFor("game._commit")) << "{\"stores\": {\"wallet\": ";
    restart();
    // The report is expected here, so it is swallowed; the hook is cleared right after recovery.
    platform::Storage::setReporter([](const std::string&, const std::string&) {});
    EXPECT_FALSE(StoreCommit::recover("game._commit"));
    platform::Storage::setReporter(nullptr);
    EXPECT_EQ(read("wallet"), 5);
}

class AUserDataTest : public ::testing::Test {
protected:
    testsupport::TempStoreRoot root;
};

TEST_F(AUserDataTest, AFirstConstructionRegistersTheUserWithoutSaving) {
    {
        veske::AUserData data("AMF", "default");
        EXPECT_EQ(data.users(), std::vector<std::string>{"default"});
        EXPECT_EQ(data.selectedUser(), "default");
        EXPECT_FALSE(data.isUserInitialized("default"));
        EXPECT_EQ(data.graphicSettingsData().get("_preset").asString(), "high");
        EXPECT_EQ(data.achievementData().ID(), "AMF.default._achData");
    }
    restart();
    // Constructing the data registers the user in memory only, so the next run counts 0 users.
    EXPECT_EQ(veske::AUserData::numUsers("AMF"), 0) << "nothing was flushed";
    {
        veske::AUserData data("AMF", "default");
        // Marking a user saves without a call to flush; the object reopened after the restart
        // finds the mark.
        data.setUserInitialized("default", true);
    }
    restart();
    veske::AUserData again("AMF", "default");
    EXPECT_EQ(again.users(), std::vector<std::string>{"default"});
    EXPECT_TRUE(again.isUserInitialized("default"));
    EXPECT_EQ(veske::AUserData::numUsers("AMF"), 1);
}

TEST_F(AUserDataTest, MissingIdsTakeTheDefaultsAndUnknownUsersGetAnEntry) {
    veske::AUserData data("", "");
    EXPECT_EQ(data.gameData().ID(), "defGame");
    EXPECT_EQ(data.graphicSettingsData().ID(), "defGame.defUser._grsData");
    // The question itself creates an entry for the unknown user, as the next line shows.
    EXPECT_FALSE(data.isUserInitialized("guest"));
    EXPECT_TRUE(data.gameData().get("guest").isObject());
    data.setUserInitialized("nobody-else", true); // no entry: nothing happens
    EXPECT_FALSE(data.gameData().isStoredKey("nobody-else"));
    data.flushData();
    restart();
    veske::AUserData again("", "");
    // "guest" received an entry by being asked about, but that does not put it on the user list.
    EXPECT_EQ(again.users(), std::vector<std::string>{"defUser"});
}

TEST_F(StoreCommitTest, AJournalThatNoCommitWroteIsKeptAsideAndIgnored) {
    struct Case {
        const char* name;
        std::string journal;
        std::string reported;
    };
    const Case cases[] = {
        {"an empty store id", R"({"stores":{"":{}}})", "it names the store \"\""},
        {"the journal itself", R"({"stores":{"game._commit":{"stores":{}}}})",
         "it names the store \"game._commit\""},
        {"no stores", R"({"stores":5})", "it holds no stores"},
        {"a store that is not values", R"({"stores":{"wallet":{"value":9},"cup":[1]}})",
         "it holds a value of type Array for the store \"cup\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        write("wallet", 5);
        // Leaves a good 5 on disk, then the journal of the case is planted as if a commit had been
        // interrupted.
        ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet"}));
        writeFile("game._commit", c.journal);
        restart();
        Reports reports;
        EXPECT_FALSE(StoreCommit::recover("game._commit"));
        EXPECT_NE(reports.all().find(c.reported), std::string::npos) << reports.all();
        // A journal is taken whole or not at all: in the last case "wallet" is well formed with 9,
        // but the bad "cup" beside it keeps that 9 from being written.
        EXPECT_EQ(read("wallet"), 5) << "the stores keep the state before the journal";
        EXPECT_FALSE(fs::exists(Storage::pathFor("game._commit")));
        auto copies = root.copiesKeptAside("game._commit");
        ASSERT_FALSE(copies.empty());
        // Copies of the earlier cases are still there, so the last one is compared.
        EXPECT_EQ(bytesOf(copies.back()), c.journal);
    }
}

TEST_F(AUserDataTest, GameEntriesOfTheWrongKindAreReportedKeptAsideAndReset) {
    struct Case {
        const char* name;
        std::string saved;
        std::string reported;
        // Whether the user's mark survives the repair. A bad selection or user list is replaced by
        // itself and the mark stays; when the entry or the mark is the bad part, the user counts
        // as not initialized.
        bool initialized;
    };
    const Case cases[] = {
        {"a number as the selected user",
         R"({"users":["default"],"selectedUser":5,"default":{"initialized":true}})",
         "\"selectedUser\" is of type Number, not a String", true},
        {"a text as the user list",
         R"({"users":"default","selectedUser":"default","default":{"initialized":true}})",
         "\"users\" is of type String, not a list", true},
        {"a number as the user's entry", R"({"users":["default"],"selectedUser":"default","default":5})",
         "\"default\" is of type Number, not an Object", false},
        {"a text as the mark",
         R"({"users":["default"],"selectedUser":"default","default":{"initialized":"yes"}})",
         "\"initialized\" of type String; it counts as false", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the store of the case before, so the planted file is really read.
        restart();
        writeFile("AMF", c.saved);
        Reports reports;
        veske::AUserData data("AMF", "default");
        EXPECT_EQ(data.users(), std::vector<std::string>{"default"});
        EXPECT_EQ(data.selectedUser(), "default");
        EXPECT_EQ(data.isUserInitialized("default"), c.initialized);
        // One damaged entry gives one report, even though several questions were asked of the data
        // since.
        ASSERT_EQ(reports.store.size(), 1u) << reports.all();
        EXPECT_NE(reports.store[0].find(c.reported), std::string::npos) << reports.store[0];
        auto copies = root.copiesKeptAside("AMF");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(bytesOf(copies.back()), c.saved);
        // The report names the path of the copy, so the old content can be found again.
        EXPECT_NE(reports.store[0].find("kept as " + copies.back().string()), std::string::npos);
        // The repaired entries save like any other.
        data.flushData();
        EXPECT_FALSE(data.unsaved());
        // Removes the copy, so the next case finds only its own.
        fs::remove(copies.back());
    }
}

TEST_F(AUserDataTest, AFlushThatFailsNeverThrowsAndTheNextOneWritesEverything) {
    Reports reports;
    veske::AUserData data("AMF", "default");
    // A store outside the user data; it fails by itself first and must still be picked up by a
    // later flush.
    baseutils::DataStorage settings("__engine");
    settings.set("graphicsPreset", "high");
    // From here each write fails with this message, as on a disk that takes no data.
    Storage::setWriteFault([](const fs::path&) { return std::string("Read-only file system"); });
    EXPECT_FALSE(settings.save());
    EXPECT_NO_THROW(data.flushData());
    EXPECT_TRUE(data.unsaved());
    EXPECT_NO_THROW(data.flushData());
    EXPECT_TRUE(data.unsaved());
    // Three attempts failed but only two reports arrive: one for the settings and one for the user
    // data, whose second failure is not reported again.
    ASSERT_EQ(reports.errors.size(), 2u) << "one error report for each thing that could not be saved";
    EXPECT_NE(reports.errors[1].find("the saved data of \"AMF\" could not be saved"), std::string::npos)
        << reports.errors[1];
    // A failed write leaves nothing behind in the folder, not even a partial file.
    EXPECT_TRUE(fs::is_empty(root.path()));

    // Lifts the fault; the flush that follows has to write what the failed ones left over.
    Storage::setWriteFault({});
    data.flushData();
    EXPECT_FALSE(data.unsaved());
    EXPECT_TRUE(Storage::unsavedStoreIDs().empty());
    restart();
    EXPECT_EQ(veske::AUserData::numUsers("AMF"), 1);
    EXPECT_EQ(baseutils::DataStorage("__engine").get("graphicsPreset"), Value("high"))
        << "the store that failed on its own went with the next flush";
}

} // namespace
