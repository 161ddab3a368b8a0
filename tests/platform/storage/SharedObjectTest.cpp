/*
 * Drives the key-value stores against real files in a temporary folder and checks what survives a
 * restart, a damaged file, a failed read and a failed write. A test gets a live store by id,
 * changes its data, flushes it to a JSON file under the root, then resets the run registry so that
 * the next getLocal reads the disk again. Root, reporter, write fault and registry are static
 * state of Storage, so the fixture sets them up before a test and puts them back after it. Reports
 * land in a list on the fixture, which lets a test tell a silent recovery from a reported one.
 */
#include "platform/storage/SharedObject.hpp"
#include "platform/error/Error.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using platform::SharedObject;
using platform::Storage;
using platform::Value;

namespace {

// A file that can't be opened gives an empty string, not an error, so a missing file shows up as a
// failed comparison in the test that called this.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The parent folder must exist already: the stream doesn't create it, and a failed open goes
// unnoticed here.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every test gets its own root folder and starts a fresh run; reports are collected, not printed.
class SharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the name has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/rinkmash-storage-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        base = name;
        // The root sits one level below the temporary folder and isn't created here. The first
        // flush has to make it, and a file that escapes the root by one level would show up in
        // `base`.
        root = base / "saves";
        Storage::setRoot(root);
        // Without this, getLocal could hand out a store still alive from the test before, with
        // values of a root that is gone.
        Storage::resetRunRegistry();
        // The callback holds `this`, so TearDown has to replace it before the fixture is
        // destroyed.
        Storage::setReporter(
            [this](const std::string& id, const std::string& message) { reports.emplace_back(id, message); });
    }

    void TearDown() override {
        // A fault callback may refer to locals of the test body, which are gone by now, so it is
        // dropped before the other steps.
        Storage::setWriteFault({});
        Storage::resetRunRegistry();
        Storage::setReporter({});
        Storage::setRoot({});
        std::error_code ignored;
        // The overload with an error code doesn't throw for file system errors, so a folder that
        // can't be deleted doesn't fail the test.
        fs::remove_all(base, ignored);
    }

    // Stands for a restart of the program. Stores held from before stay valid objects, but the
    // next getLocal for the same id builds a new one from its file.
    static void newRun() { Storage::resetRunRegistry(); }

    std::vector<std::string> entriesOf(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            names.push_back(e.path().filename().string());
        }
        // Directory iteration has no defined order, and callers compare the result with a whole
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The set-aside copies of a store, by their paths.
    std::vector<fs::path> corruptCopiesOf(const std::string& id) const {
        // The list is left unsorted. The tests that compare two such lists have first checked that
        // there is exactly one copy, so order can't matter to them.
        std::vector<fs::path> out;
        std::string prefix = Storage::fileNameFor(id) + ".corrupt-";
        for (const auto& e : fs::directory_iterator(root)) {
            // With a start position of 0, rfind can match at the beginning only, which makes this
            // a prefix test.
            if (e.path().filename().string().rfind(prefix, 0) == 0) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    fs::path base;
    fs::path root;
    // Pairs of store id and message, in the order they were reported.
    std::vector<std::pair<std::string, std::string>> reports;
};

TEST_F(SharedObjectTest, OneLiveStorePerIdPerRun) {
    auto a = SharedObject::getLocal("default");
    auto b = SharedObject::getLocal("default");
    ASSERT_EQ(a, b);
    EXPECT_TRUE(a->data().isObject());
    a->data().set("coins", 5000);
    // Both pointers lead to one object, so a value set through `a` shows through `b` without a
    // flush.
    EXPECT_EQ(b->data().get("coins"), Value(5000));
    // Ids are case-sensitive: a different capital letter means a different store.
    EXPECT_NE(SharedObject::getLocal("Default"), a);
    EXPECT_THROW(SharedObject::getLocal(""), platform::ArgumentError);

    ASSERT_TRUE(a->flush());
    a->data().set("coins", 1);     // changed after the flush
    a->data().set("diamonds", 20); // added after the flush
    newRun();
    auto again = SharedObject::getLocal("default");
    // `a` still owns the old object, so its address can't have been reused and a different pointer
    // proves a new object.
    EXPECT_NE(again, a);
    // The file has the state of the flush: coins is 5000 and not the later 1, and diamonds isn't
    // there at all.
    EXPECT_EQ(again->data(), Value::object({{"coins", 5000}}));
}

TEST_F(SharedObjectTest, EveryKindComesBackAsTheSameKindInTheNextRun) {
    // Covers kinds that plain JSON has no form for, such as undefined, NaN, infinity and typed
    // vectors, next to ordinary ones. The last record uses the key of the vector tag with other
    // data beside it, and has to come back as a plain object.
    Value stored = Value::object({
        {"undefined", Value()},
        {"null", nullptr},
        {"flag", false},
        {"int", 42},
        {"real", 0.1},
        {"time", 1.7e12},
        {"nan", std::nan("")},
        {"inf", -HUGE_VAL},
        {"text", "\xC4\x8D"
                 "e\xC5\xA1tina"},
        {"list", Value::array({1, "two", Value(), nullptr, Value::array()})},
        {"ints", Value::vector("int", {3, -1}, true)},
        {"names", Value::vector("String", {"default"})},
        {"levels", Value::vector("Vector.<uint>", {Value::vector("uint", {7})})},
        {"record", Value::object({{"__vector", "not a tag"}, {"players", Value::object()}})},
    });
    auto store = SharedObject::getLocal("AMF.default.cup");
    for (const auto& [key, value] : stored.entries()) {
        // The clone keeps the store's containers apart from the expected ones. If they were
        // shared, the two pushes below would both land in one list.
        store->data().set(key, value.clone());
    }
    ASSERT_TRUE(store->flush());
    // Owners change stored containers in place and flush afterwards.
    store->data().get("list").push("in place");
    // The same change is made to the expected value. The store's own list was changed without a
    // call to set, so the second flush has to pick up a change made inside a container.
    stored.get("list").push("in place");
    ASSERT_TRUE(store->flush());

    newRun();
    Value loaded = SharedObject::getLocal("AMF.default.cup")->data();
    EXPECT_EQ(loaded, stored);
    for (const auto& key : stored.keys()) {
        // The type name is checked as well, so the test doesn't depend on equality to tell two
        // kinds apart.
        EXPECT_EQ(loaded.get(key).typeName(), stored.get(key).typeName()) << key;
    }
    // The fixed flag has to survive in both states: `ints` was made with it, `names` without.
    EXPECT_TRUE(loaded.get("ints").fixed());
    EXPECT_FALSE(loaded.get("names").fixed());
    EXPECT_TRUE(reports.empty());
}

TEST_F(SharedObjectTest, LeftoverScratchFileIsIgnored) {
    auto store = SharedObject::getLocal("default");
    store->data().set("coins", 5000);
    ASSERT_TRUE(store->flush());
    // This store is opened but not flushed, so the id has no file of its own, just the scratch
    // file planted below.
    auto other = SharedObject::getLocal("ratebox");

    // A crash in the middle of the next flushes left half-written scratch files behind.
    writeBytes(Storage::tempPathFor("default"), "{\"coins\": 1");
    // This scratch file is complete, valid JSON. It must still not be taken for the store, because
    // nothing shows that its flush was finished.
    writeBytes(Storage::tempPathFor("ratebox"), "{\"ratebox\": {\"state\": 2}}");
    newRun();
    EXPECT_EQ(SharedObject::getLocal("default")->data(), Value::object({{"coins", 5000}}));
    EXPECT_EQ(SharedObject::getLocal("ratebox")->data(), Value::object());
    // Once both stores have been opened the scratch files are gone from the folder too, not merely
    // skipped.
    EXPECT_EQ(entriesOf(root), std::vector<std::string>{"default.json"});
    EXPECT_TRUE(reports.empty());
}

TEST_F(SharedObjectTest, UnreadableFileIsSetAsideAndTheStoreOpensEmpty) {
    // What gets planted at the store's path. Apart from File, these are things a plain open and
    // read would handle badly or not at all.
    enum class Kind { File, Folder, Pipe, LinkToZero };
    struct Case {
        const char* id;
        std::string bytes;
        Kind kind = Kind::File;
        // What the report says.
        const char* reported = "";
    };
    // A valid store padded past the cap: never a file of this game.
    const std::string padded = "{\"coins\": 50" + std::string(SharedObject::MAX_FILE_BYTES, ' ') + "}";
    // The padded text has 12 bytes, then MAX_FILE_BYTES spaces, then a brace, so it is 13 bytes
    // past the cap although it parses, and size alone has to refuse it. The binary case passes its
    // length of 4 because a plain literal would end at the zero byte, after 2.
    const Case cases[] = {
        {"cut", "{\"coins\": 50"},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"string", "\"text\""},
        {"toptag", "{\"__vector\": \"int\"}", Kind::File, "a vector needs an \"items\" array"},
        {"binary", std::string("\xFF\xFE\x00\x01", 4)},
        {"trailing", "{\"a\": 1} {\"b\": 2}"},
        {"folder", "", Kind::Folder, "is a folder, not an ordinary file"},
        {"pipe", "", Kind::Pipe, "is a named pipe, not an ordinary file"},
        {"zero", "", Kind::LinkToZero, "is a device, not an ordinary file"},
        {"padded", padded, Kind::File, "more than the 4 MiB a file of its kind may be"},
    };
    // Files are planted here before any flush has run, so the root has to be made by hand.
    fs::create_directories(root);
    for (const auto& c : cases) {
        fs::path path = Storage::pathFor(c.id);
        switch (c.kind) {
        case Kind::File:
            writeBytes(path, c.bytes);
            break;
        case Kind::Folder:
            fs::create_directory(path);
            writeBytes(path / "inside", "kept");
            break;
        case Kind::Pipe:
            // Opening a named pipe for reading normally blocks until a writer comes, so a store
            // that did so before checking the file type would hang the test.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::LinkToZero:
            // Reading /dev/zero has no end. The type has to be judged by what the link leads to,
            // while the link itself is what gets moved.
            fs::create_symlink("/dev/zero", path);
            break;
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The count below is for this case alone, so reports of the case before must go.
        reports.clear();
        auto store = SharedObject::getLocal(c.id);
        EXPECT_EQ(store->data(), Value::object());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, c.id);
        EXPECT_NE(reports[0].second.find(c.reported), std::string::npos) << reports[0].second;
        EXPECT_NE(reports[0].second.find("it was moved to"), std::string::npos) << reports[0].second;

        auto copies = corruptCopiesOf(c.id);
        ASSERT_EQ(copies.size(), 1u);
        switch (c.kind) {
        case Kind::File:
            EXPECT_EQ(readBytes(copies[0]), c.bytes);
            break;
        case Kind::Folder:
            // The folder is moved with its contents, not emptied or deleted.
            EXPECT_EQ(readBytes(copies[0] / "inside"), "kept");
            break;
        case Kind::Pipe:
            // symlink_status looks at the entry without opening it, so the check can't block on
            // the pipe.
            EXPECT_EQ(fs::symlink_status(copies[0]).type(), fs::file_type::fifo);
            break;
        case Kind::LinkToZero:
            // The copy is still a link with its old destination, so the move took the link and
            // left the device alone.
            EXPECT_EQ(fs::read_symlink(copies[0]), "/dev/zero");
            break;
        }

        // The store works on, and its next file does not touch the set-aside copy.
        store->data().set("fresh", true);
        // The move freed the path, so this flush can write an ordinary file there, even where a
        // folder or a pipe stood.
        ASSERT_TRUE(store->flush());
        newRun();
        EXPECT_EQ(SharedObject::getLocal(c.id)->data(), Value::object({{"fresh", true}}));
        EXPECT_EQ(corruptCopiesOf(c.id), copies);
    }
}

// A malformed value inside a store costs only that value: the rest loads, the file is copied aside as
// it was, and the next flush writes the store without it.
TEST_F(SharedObjectTest, AMalformedNestedValueIsLeftOutAndTheRestLoads) {
    fs::create_directories(root);
    // Two values below `stats` are malformed: `won`, whose fixed flag is a string, and the second
    // element of `list`. `kept` is a proper vector beside them and has to load.
    const std::string text =
        "{\"coins\": 460, \"stats\": {\"won\": {\"__vector\": \"int\", \"fixed\": \"yes\", \"items\": [1]},"
        " \"list\": [1, {\"__number\": \"lots\"}, 3], \"kept\": {\"__vector\": \"int\", \"items\": [4]}}}";
    writeBytes(Storage::pathFor("user"), text);
    auto store = SharedObject::getLocal("user");
    EXPECT_EQ(store->data().get("coins"), Value(460));
    EXPECT_TRUE(store->data().get("stats").get("won").isUndefined());
    // In an object the malformed value loses its key too. It isn't kept with an undefined value.
    EXPECT_FALSE(store->data().get("stats").has("won"));
    // In an array a null takes the place of the malformed element, so the elements after it keep
    // their positions: 3 stays at index 2.
    EXPECT_EQ(store->data().get("stats").get("list"), Value::array({1, nullptr, 3}));
    EXPECT_EQ(store->data().get("stats").get("kept"), Value::vector("int", {4}));
    EXPECT_TRUE(store->valuesLeftOut());
    // One report for each value left out, each with the path to it inside the store.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].second.find("stats.won: a vector's \"fixed\" must be true or false"),
              std::string::npos)
        << reports[0].second;
    EXPECT_NE(reports[1].second.find("stats.list[1]: \"__number\" must be"), std::string::npos)
        << reports[1].second;
    auto copies = corruptCopiesOf("user");
    // Two faults in one file still make a single copy.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0]), text);
    // What is in memory no longer matches the file, so the store counts as unsaved though no one
    // has set anything.
    EXPECT_TRUE(store->unsaved());
    ASSERT_TRUE(store->flush());
    newRun();
    EXPECT_EQ(SharedObject::getLocal("user")->data().get("coins"), Value(460));
    // The flush wrote the store without the malformed values, so this load has nothing to leave
    // out.
    EXPECT_FALSE(SharedObject::getLocal("user")->valuesLeftOut());
}

// A read that fails is no damage: the file may be whole. Too few file handles here (the soft limit
// set to the descriptors already open), no permission in the end-to-end test.
TEST_F(SharedObjectTest, AReadThatFailsNeverMovesWritesOverOrDeletesTheFile) {
    fs::create_directories(root);
    const std::string text = "{\"coins\": 460}";
    writeBytes(Storage::pathFor("user"), text);
    std::shared_ptr<SharedObject> store;
    {
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
        // open returns the lowest free descriptor number. If 0 to 4 are taken it gives 5, and a
        // limit of 5 then allows just 0 to 4, so the next open fails with EMFILE.
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        // Just the soft limit is lowered. The hard limit stays, so the old value can be put back
        // without special rights.
        struct rlimit tight = old;
        tight.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        store = SharedObject::getLocal("user");
        // The limit is lifted before the checks below, which need descriptors themselves to list
        // folders and read files.
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    }
    EXPECT_EQ(store->data(), Value::object());
    // An empty store alone would look like a first start. This flag is what tells a failed read
    // from a missing file.
    EXPECT_TRUE(store->readFailedAtStart());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].second.find("could not be opened (" + std::string(std::strerror(EMFILE)) + ")"),
              std::string::npos)
        << reports[0].second;
    EXPECT_NE(reports[0].second.find("the next start reads it again"), std::string::npos)
        << reports[0].second;
    EXPECT_TRUE(corruptCopiesOf("user").empty());

    // Neither a save nor a clear of this run touches the file; a report of damage can't either.
    store->data().set("coins", 5000);
    platform::FlushStatus flushed = store->flush();
    EXPECT_FALSE(flushed);
    EXPECT_NE(flushed.error.find("it is not written over until a start reads it"), std::string::npos)
        << flushed.error;
    EXPECT_TRUE(store->unsaved());
    // clear would delete a file whose contents this run hasn't seen, so it is refused like the
    // flush.
    EXPECT_FALSE(store->clear());
    EXPECT_EQ(readBytes(Storage::pathFor("user")), text);
    EXPECT_TRUE(corruptCopiesOf("user").empty());

    newRun();
    // With descriptors available again the untouched file loads, and the 5000 set in the failed
    // run is not in it.
    EXPECT_EQ(SharedObject::getLocal("user")->data(), Value::object({{"coins", 460}}));
}

// A store never writes a file that its next start would refuse to read.
TEST_F(SharedObjectTest, AStoreOverTheCapIsNotWrittenAndTheFileKeepsItsLastValues) {
    auto store = SharedObject::getLocal("big");
    store->data().set("small", 1);
    ASSERT_TRUE(store->flush());
    const std::string before = readBytes(Storage::pathFor("big"));
    // The string alone is as long as the cap, so with its key, quotes and braces the store is sure
    // to go over it.
    store->data().set("padding", std::string(SharedObject::MAX_FILE_BYTES, 'x'));
    platform::FlushStatus status = store->flush();
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("more than the 4 MiB a store may hold"), std::string::npos) << status.error;
    // The size has to be checked before the old file is replaced, or the last good values would be
    // lost.
    EXPECT_EQ(readBytes(Storage::pathFor("big")), before);
}

TEST_F(SharedObjectTest, FailedFlushIsReportedAndKeepsTheValues) {
    struct Case {
        const char* name;
        // `obstruct` makes the next flush fail and `unblock` takes the obstacle away, so that the
        // same store can be flushed again with its values still in memory.
        std::function<void(SharedObject&)> obstruct;
        std::function<void(SharedObject&)> unblock;
    };
    const Case cases[] = {
        {"a folder where the file goes",
         [](SharedObject& s) {
             // The file of the first flush has to go, since a folder can't be created at a path
             // that a file holds.
             fs::remove(s.path());
             fs::create_directories(s.path());
             writeBytes(s.path() / "x", "x");
         },
         [](SharedObject& s) { fs::remove_all(s.path()); }},
        {"a folder where the scratch file goes",
         [](SharedObject& s) { fs::create_directories(Storage::tempPathFor(s.id()) / "x"); },
         [](SharedObject& s) { fs::remove_all(Storage::tempPathFor(s.id())); }},
        {"a file where the root goes",
         [this](SharedObject&) {
             // This deletes the saved file along with the root. After unblock the path is free,
             // and the flush has to create the folder again.
             fs::remove_all(root);
             writeBytes(root, "not a folder");
         },
         [this](SharedObject&) { fs::remove(root); }},
        {"values that refer to themselves", [](SharedObject& s) { s.data().set("self", s.data()); },
         [](SharedObject& s) { s.data().remove("self"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store of the case before is still live, so the new run makes this case begin from
        // what is on disk.
        newRun();
        auto store = SharedObject::getLocal("default");
        store->data().set("coins", 100);
        ASSERT_TRUE(store->flush());
        std::string before = readBytes(store->path());

        store->data().set("coins", 5000);
        c.obstruct(*store);
        platform::FlushStatus status = store->flush();
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.error.empty());
        EXPECT_EQ(store->data().get("coins"), Value(5000));
        // Holds where the obstacle left the saved file alone, as with the blocked scratch file and
        // the values that refer to themselves. In the other two cases the file was removed by the
        // obstacle.
        if (fs::is_regular_file(store->path())) {
            EXPECT_EQ(readBytes(store->path()), before); // the last good file is untouched
        }
        // A failed flush leaves no scratch file behind. Where the test put a folder at that path,
        // the folder isn't a regular file, so the check still holds.
        EXPECT_FALSE(fs::is_regular_file(Storage::tempPathFor("default")));

        c.unblock(*store);
        ASSERT_TRUE(store->flush());
        newRun();
        EXPECT_EQ(SharedObject::getLocal("default")->data(), Value::object({{"coins", 5000}}));
    }
}

TEST_F(SharedObjectTest, ClearEmptiesInPlaceAndDeletesTheFile) {
    auto store = SharedObject::getLocal("seenAd");
    store->data().set("seen", Value::array({"a"}));
    ASSERT_TRUE(store->flush());
    // Copying a Value that holds an object shares the object. clear therefore has to empty it in
    // place; giving the store a new object would leave `held` with the old contents.
    Value held = store->data();

    ASSERT_TRUE(store->clear());
    EXPECT_FALSE(fs::exists(store->path()));
    EXPECT_EQ(held, Value::object()); // everyone holding the values sees them go
    newRun();
    EXPECT_EQ(SharedObject::getLocal("seenAd")->data(), Value::object());
    // Having no file to delete counts as success.
    EXPECT_TRUE(SharedObject::getLocal("never-saved")->clear());

    auto blocked = SharedObject::getLocal("blocked");
    // A folder with something in it stands where the file would be, and clear has to say that it
    // couldn't remove it.
    fs::create_directories(blocked->path() / "x");
    EXPECT_FALSE(blocked->clear());
}

TEST_F(SharedObjectTest, IdsMapToDistinctFilesInsideTheRoot) {
    // Names already on players' devices must never change.
    EXPECT_EQ(Storage::fileNameFor("default"), "default.json");
    EXPECT_EQ(Storage::fileNameFor("__engine"), "__engine.json");
    // Capital letters are written as % and their hex code, so A, M, F and D become %41, %4D, %46
    // and %44. This keeps ids that differ in case apart where the file system ignores case.
    EXPECT_EQ(Storage::fileNameFor("AMF.default._achData"), "%41%4D%46.default._ach%44ata.json");
    // The leading dot and the slash are escaped, the second dot is not, so the result is neither a
    // hidden file nor a path out of the root.
    EXPECT_EQ(Storage::fileNameFor("../x"), "%2E.%2Fx.json");
    EXPECT_THROW(Storage::fileNameFor(""), platform::ArgumentError);

    // 300 characters are more than the 255 bytes that common file systems allow in a name, so the
    // id can't be used whole.
    std::string longId(300, 'a');
    std::string longUnicode;
    // Makes 100 letters of two bytes each. At 200 bytes the id would still fit as it is, but not
    // with its bytes written as % and two digits, which takes 600.
    for (int i = 0; i < 100; ++i) {
        longUnicode += "\xC4\x8D";
    }
    // Many ids are here because of a neighbour they could collide with: the same word in other
    // case, "a/b" and "a%2Fb", "A" and "%41", or two long ids that differ in their last character
    // alone.
    const std::vector<std::string> ids = {
        "default",
        "Default",
        "DEFAULT",
        "AMF",
        "amf",
        "__engine",
        "AMF.default._achData",
        ".",
        "..",
        "...",
        "../escape",
        "../../escape",
        "/etc/passwd",
        "a/b",
        "a\\b",
        "a%2Fb",
        "%41",
        "A",
        "a b",
        "tab\there",
        std::string("nul\0byte", 8),
        ".hidden",
        "x.json",
        "x.json.tmp",
        "-",
        "~",
        "\xC4\x8D"
        "e\xC5\xA1tina",
        "\xF0\x9F\x8F\x92",
        longId,
        longId + "b",
        longUnicode,
        longUnicode + "x",
    };
    std::set<std::string> foldedNames;
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        std::string name = Storage::fileNameFor(id);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find('\0'), std::string::npos);
        EXPECT_NE(name[0], '.');
        // 255 bytes is the usual limit for one file name. Keeping 24 free for the suffix leaves at
        // most 231 for the scratch name.
        EXPECT_LE(Storage::tempPathFor(id).filename().string().size() + 24, 255u); // + ".corrupt-<time>-N"
        EXPECT_EQ(Storage::pathFor(id).parent_path(), root);
        std::string folded = name;
        // Names are compared in lower case, as a file system that ignores case would see them. The
        // lambda takes an unsigned char because std::tolower is undefined for negative values.
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_TRUE(foldedNames.insert(folded).second) << "shares a file: " << name;
    }

    // On disk: every store writes its own file in the root and nowhere else, and reads back its own.
    for (const auto& id : ids) {
        auto store = SharedObject::getLocal(id);
        store->data().set("id", id);
        ASSERT_TRUE(store->flush()) << id;
    }
    // Ids such as "../escape" would have put a file beside the root, so the temporary folder must
    // contain nothing else.
    EXPECT_EQ(entriesOf(base), std::vector<std::string>{"saves"});
    std::vector<std::string> expected;
    for (const auto& id : ids) {
        expected.push_back(Storage::fileNameFor(id));
    }
    std::sort(expected.begin(), expected.end());
    // An exact match of the listing also shows that no scratch file was left behind.
    EXPECT_EQ(entriesOf(root), expected);
    newRun();
    for (const auto& id : ids) {
        // All stores were written before the first is read back, so two ids sharing a file would
        // show up as a wrong id here.
        EXPECT_EQ(SharedObject::getLocal(id)->data().get("id"), Value(id)) << id;
    }
}

TEST_F(SharedObjectTest, DefaultRootFollowsTheEnvironment) {
    // A null `old` means the variable wasn't set, and then it is removed again, which is not the
    // same as setting it to an empty value.
    auto restore = [](const char* name, const char* old) {
        if (old) {
            ::setenv(name, old, 1);
        } else {
            ::unsetenv(name);
        }
    };
    const char* oldData = std::getenv("RINKMASH_DATA_DIR");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The text is copied because the pointer from getenv may become invalid once the variable is
    // changed below.
    std::string savedData = oldData ? oldData : "";
    std::string savedXdg = oldXdg ? oldXdg : "";

    // Drops the root that SetUp chose. While an explicit root is set, the environment isn't
    // consulted, as the last check shows.
    Storage::setRoot({});
    ::setenv("RINKMASH_DATA_DIR", (base / "env").c_str(), 1);
    EXPECT_EQ(Storage::root(), base / "env");
    ::unsetenv("RINKMASH_DATA_DIR");
    ::setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    // The first variable names the folder itself, while this one names a shared data folder, so
    // two subfolders are added to it.
    EXPECT_EQ(Storage::root(), base / "xdg" / "Rinkmash" / "Rinkmash");
    Storage::setRoot(root);
    EXPECT_EQ(Storage::root(), root);

    restore("RINKMASH_DATA_DIR", oldData ? savedData.c_str() : nullptr);
    restore("XDG_DATA_HOME", oldXdg ? savedXdg.c_str() : nullptr);
}

} // namespace

TEST_F(SharedObjectTest, DamageSeenByTheReaderKeepsTheFileAsItWasBeforeAnythingWritesOverIt) {
    auto store = SharedObject::getLocal("AMF");
    store->data().set("selectedUser", 5);
    store->data().set("users", Value::array({"default"}));
    ASSERT_TRUE(store->flush());
    // Taken before the new run, as the reference for what the copy must contain.
    const std::string original = readBytes(store->path());
    newRun();
    store = SharedObject::getLocal("AMF");

    // The file parses without trouble; it is the code using the store that finds a number where it
    // wants a string. Its first report makes the copy and adds the copy's path to the message,
    // while the second passes its text on unchanged.
    store->reportDamaged("the saved \"selectedUser\" is of type Number");
    store->reportDamaged("a second fault of the same file");
    auto copies = corruptCopiesOf("AMF");
    ASSERT_EQ(copies.size(), 1u) << "one copy per file as it was read";
    EXPECT_EQ(readBytes(copies[0]), original);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].second.find("is kept as " + copies[0].string()), std::string::npos)
        << reports[0].second;
    EXPECT_EQ(reports[1].second, "a second fault of the same file");

    // The reader resets the value and saves; the copy stays as it was.
    store->data().set("selectedUser", "default");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(corruptCopiesOf("AMF"), copies);
    EXPECT_EQ(readBytes(copies[0]), original);

    // Damage in values that never came from a file has nothing to keep.
    reports.clear();
    // This store was not loaded from a file. The fault is still reported, but there is nothing to
    // copy.
    SharedObject::getLocal("never-saved")->reportDamaged("a fault");
    EXPECT_TRUE(corruptCopiesOf("never-saved").empty());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SharedObjectTest, AWriteFaultFailsEveryChangeUntilItIsLiftedAndTheStoreIsKnownUnsaved) {
    auto store = SharedObject::getLocal("default");
    store->data().set("coins", 100);
    ASSERT_TRUE(store->flush());
    const std::string saved = readBytes(store->path());
    std::vector<fs::path> refused;
    // The callback is given the path about to be changed. The text it returns becomes the reason
    // for refusing, and the paths are collected to prove that it was asked.
    Storage::setWriteFault([&](const fs::path& p) {
        refused.push_back(p);
        return std::string("Read-only file system");
    });

    store->data().set("coins", 5000);
    platform::FlushStatus status = store->flush();
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("Read-only file system"), std::string::npos) << status.error;
    EXPECT_TRUE(store->unsaved());
    EXPECT_EQ(Storage::unsavedStoreIDs(), std::vector<std::string>{"default"});
    // Deleting the file is a change on the device too, so the fault stops clear as well as flush.
    EXPECT_FALSE(store->clear());
    EXPECT_EQ(readBytes(store->path()), saved) << "nothing on the device changed";
    ASSERT_FALSE(refused.empty());

    // A damaged file whose copy can't be made is not written over either.
    auto other = SharedObject::getLocal("seenAd");
    Storage::setWriteFault({});
    other->data().set("ad", "x");
    ASSERT_TRUE(other->flush());
    const std::string damaged = readBytes(other->path());
    // The file has to be loaded in a new run so that the store has something on disk to keep when
    // damage is reported.
    newRun();
    other = SharedObject::getLocal("seenAd");
    // Set after the load, so that it is the copy that fails and not the opening of the store.
    Storage::setWriteFault([](const fs::path&) { return std::string("No space left on device"); });
    other->reportDamaged("the saved count of \"ad\" is of type String");
    EXPECT_TRUE(corruptCopiesOf("seenAd").empty());
    // From here on memory and file differ. A flush that forgot the owed copy would destroy the one
    // record of the damaged value.
    other->data().set("ad", 0);
    Storage::setWriteFault({});
    // Writes work again: the copy comes first, then the new values.
    ASSERT_TRUE(other->flush());
    auto copies = corruptCopiesOf("seenAd");
    ASSERT_EQ(copies.size(), 1u);
    // The copy has the old text value and not the 0 set since, so it was made before the file was
    // replaced.
    EXPECT_EQ(readBytes(copies[0]), damaged);
    EXPECT_FALSE(other->unsaved());
}

TEST_F(SharedObjectTest, AFileThatCouldNotBeMovedAsideIsMovedAtTheNextFlush) {
    fs::create_directories(root);
    writeBytes(Storage::pathFor("ratebox"), "{\"ratebox\": ");
    // Set before the store is opened, so the attempt to move the cut-off file aside is what fails.
    Storage::setWriteFault([](const fs::path&) { return std::string("Operation not permitted"); });
    auto store = SharedObject::getLocal("ratebox");
    Storage::setWriteFault({});
    // The broken file is still at the store's path, and the store has to remember that it must be
    // moved before the path is written.
    EXPECT_TRUE(corruptCopiesOf("ratebox").empty());
    store->data().set("ratebox", Value::object({{"state", true}}));
    ASSERT_TRUE(store->flush());
    auto copies = corruptCopiesOf("ratebox");
    ASSERT_EQ(copies.size(), 1u);
    // The flush moved the old bytes away first and then wrote the new store, which the next run
    // reads.
    EXPECT_EQ(readBytes(copies[0]), "{\"ratebox\": ");
    newRun();
    EXPECT_EQ(SharedObject::getLocal("ratebox")->data().get("ratebox").get("state"), Value(true));
}
