#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/userdata/AUserData.hpp"
#include "veske/userdata/StoreCommit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using platform::SharedObject;
using platform::Storage;
using platform::Value;
using veske::StoreCommit;

namespace {

namespace fs = std::filesystem;

// Opens the stores again from their files, as the next run would.
void restart() {
    Storage::resetRunRegistry();
}

class StoreCommitTest : public ::testing::Test {
protected:
    testsupport::TempStoreRoot root;

    void write(const std::string& id, int value) { SharedObject::getLocal(id)->data().set("value", value); }
    int read(const std::string& id) { return SharedObject::getLocal(id)->data().get("value").asInt(-1); }
};

TEST_F(StoreCommitTest, ACommitSavesEveryStoreAndLeavesNoJournal) {
    write("wallet", 10);
    write("cup", 20);
    ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet", "cup"}));
    EXPECT_FALSE(fs::exists(Storage::pathFor("game._commit")));
    restart();
    EXPECT_FALSE(StoreCommit::recover("game._commit"));
    EXPECT_EQ(read("wallet"), 10);
    EXPECT_EQ(read("cup"), 20);
}

TEST_F(StoreCommitTest, ACommitCutShortIsCompletedAtTheNextStart) {
    write("wallet", 1);
    write("cup", 1);
    ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet", "cup"}));
    write("wallet", 2);
    write("cup", 2);
    // The cup store can't be written: its file is in the way as a folder.
    fs::remove(Storage::pathFor("cup"));
    fs::create_directories(Storage::pathFor("cup") / "blocker");
    EXPECT_FALSE(StoreCommit::commit("game._commit", {"wallet", "cup"}));
    EXPECT_TRUE(fs::exists(Storage::pathFor("game._commit")));

    fs::remove_all(Storage::pathFor("cup"));
    restart();
    EXPECT_TRUE(StoreCommit::recover("game._commit"));
    EXPECT_FALSE(fs::exists(Storage::pathFor("game._commit")));
    restart();
    EXPECT_EQ(read("wallet"), 2);
    EXPECT_EQ(read("cup"), 2);
}

TEST_F(StoreCommitTest, AnUnreadableJournalIsSetAsideAndTheStoresKeepTheirState) {
    write("wallet", 5);
    ASSERT_TRUE(StoreCommit::commit("game._commit", {"wallet"}));
    fs::create_directories(Storage::root());
    std::ofstream(Storage::pathFor("game._commit")) << "{\"stores\": {\"wallet\": ";
    restart();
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
    EXPECT_EQ(veske::AUserData::numUsers("AMF"), 0) << "nothing was flushed";
    {
        veske::AUserData data("AMF", "default");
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
    EXPECT_FALSE(data.isUserInitialized("guest"));
    EXPECT_TRUE(data.gameData().get("guest").isObject());
    data.setUserInitialized("nobody-else", true); // no entry: nothing happens
    EXPECT_FALSE(data.gameData().isStoredKey("nobody-else"));
    data.flushData();
    restart();
    veske::AUserData again("", "");
    EXPECT_EQ(again.users(), std::vector<std::string>{"defUser"});
}

} // namespace
