/*
 * Pins down how baseutils::DataStorage lays stored values over registered defaults, checks types
 * on writing and saves by id. Tests of saving share one path: fill a store, flush it, call newRun,
 * then open another store on the same id and see what came back. The two table tests give each row
 * an id of its own, so rows cannot see each other's values. Later tests add blocked writes and
 * mismatched defaults and count the entries in the fixture's reports.
 */
#include "baseutils/datastructure/DataStorage.hpp"
#include "baseutils/logger/Logger.hpp"
#include "baseutils/logger/Trace.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/error/Error.hpp"
#include "platform/storage/Storage.hpp"

#include "StoreFixture.hpp"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using baseutils::DataStorage;
using platform::Value;

namespace {

// Turns the outcome of a call into text that can be compared: the message of an ArgumentError, or
// "" when nothing was thrown. Exceptions of other types pass through and fail the test, so a
// refusal of the wrong kind is not mistaken for the expected one.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const platform::ArgumentError& e) {
        return e.message();
    }
    return "";
}

// An empty type that is only ever wrapped in a handle under the name "Date", to give the store a
// kind it does not allow.
struct Date {};

using DataStorageTest = StoreFixture;

} // namespace

// Each row stores a value, registers a default, then writes to the same key "v" and compares the
// error. Int and real share the type name Number, so 3 and 1.5 may replace each other, while the
// text "3" is not converted and is refused. A default alone, or a stored null, does not fix the
// type: "x" passes over both.
TEST_F(DataStorageTest, WritesPassTheTypeCheckByTypeName) {
    struct Case {
        const char* name;
        std::optional<Value> stored;
        std::optional<Value> fallback; // registered default
        Value written;
        bool verification;
        std::string error; // "" when the write passes
    };
    auto date = std::make_shared<Date>();
    auto nested = std::make_shared<DataStorage>("inner");
    const Case cases[] = {
        {"a real over an int", Value(3), {}, Value(1.5), true, ""},
        {"an int over a real", Value(1.5), {}, Value(3), true, ""},
        {"a time stamp over 0", Value(0), {}, Value(1.7e12), true, ""},
        {"a text over a number",
         Value(3),
         {},
         Value("3"),
         true,
         "[DataStorage] you're trying to set 'v's value of type [class Number] to a new value of type [class "
         "String]"},
        {"vectors of other element types",
         Value::vector("int", {1}),
         {},
         Value::vector("String", {"a"}),
         true,
         "[DataStorage] you're trying to set 'v's value of type [class Vector.<int>] to a new value of type "
         "[class Vector.<String>]"},
        {"an Array over an Object",
         Value::object(),
         {},
         Value::array(),
         true,
         "[DataStorage] you're trying to set 'v's value of type [class Object] to a new value of type [class "
         "Array]"},
        {"a nested store counts as an Object", Value::object(), {}, DataStorage::nested(nested), true, ""},
        {"first write over a default only", {}, Value(0), Value("x"), true, ""},
        {"over a stored null with a default", Value::null(), Value(5), Value("x"), true, ""},
        {"a kind that is not allowed",
         {},
         {},
         Value::handle(date, "Date"),
         true,
         "[DataStorage] type [class Date] is not allowed."},
        {"anything goes without verification", Value(3), {}, Value("3"), false, ""},
        {"any kind goes without verification", {}, {}, Value::handle(date, "Date"), false, ""},
        {"null over a value without verification", Value(3), {}, Value::null(), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newRun();
        DataStorage store(std::string("types.") + c.name);
        // Set before the first write, so the whole row runs under one setting.
        store.typeVerification = c.verification;
        if (c.stored) {
            store.set("v", *c.stored);
        }
        // A default registered over a stored value of another type would reset that value, as a
        // later test shows; the row with a stored null and the default 5 relies on null being
        // exempt.
        if (c.fallback) {
            store.addDefaultValue("v", *c.fallback);
        }
        EXPECT_EQ(errorOf([&] { store.set("v", c.written); }), c.error);
        if (c.error.empty()) {
            // Either the same value or an equal one will do here.
            EXPECT_TRUE(store.get("v").strictEquals(c.written) || store.get("v") == c.written);
        } else if (c.stored) {
            // A refused write must leave the old value untouched. The refused "Date" row stored
            // nothing before, so its message is all there is to check.
            EXPECT_TRUE(store.get("v").strictEquals(*c.stored));
        }
    }
}

// typeVerification is left as constructed, so this also shows that the check is on by default; the
// last row of the table above has the same write pass with it off.
TEST_F(DataStorageTest, NullOverAStoredValueIsRefusedAndTheValueStays) {
    DataStorage store("cup");
    store.set("playerId", "p7");
    EXPECT_THROW(store.set("playerId", Value::null()), platform::ArgumentError);
    EXPECT_EQ(store.get("playerId"), Value("p7"));
}

// Reading and membership follow different rules. A stored key wins the read even when it holds
// null, then comes the default, and with neither the read throws. Membership asks whether the
// stored value or the default is something other than null, so a stored null with the default 5
// reads as null and is still a member, while 0, false and "" count as values.
TEST_F(DataStorageTest, ReadsAndMembershipWithNullsAndDefaults) {
    struct Case {
        const char* name;
        std::optional<Value> stored;
        std::optional<Value> fallback;
        std::optional<Value> read; // none: the read throws
        bool member;
    };
    const Case cases[] = {
        {"default 0 only", {}, Value(0), Value(0), true},
        {"false default", {}, Value(false), Value(false), true},
        {"empty text default", {}, Value(""), Value(""), true},
        {"stored 0", Value(0), {}, Value(0), true},
        {"stored null with a default", Value::null(), Value(5), Value::null(), true},
        {"stored null alone", Value::null(), {}, Value::null(), false},
        {"stored null, null default", Value::null(), Value::null(), Value::null(), false},
        {"null default alone", {}, Value::null(), Value::null(), false},
        {"nothing at all", {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataStorage store(std::string("reads.") + c.name);
        if (c.stored) {
            store.set("soundState", *c.stored);
        }
        if (c.fallback) {
            store.addDefaultValue("soundState", *c.fallback);
        }
        if (c.read) {
            EXPECT_EQ(store.get("soundState"), *c.read);
        } else {
            EXPECT_EQ(errorOf([&] { store.get("soundState"); }),
                      "[DataStorage] property soundState doesn't exist and default value was not specified!");
        }
        EXPECT_EQ(store.has("soundState"), c.member);
        EXPECT_EQ(store.callProperty("hasProperty", {"soundState"}), Value(c.member));
        EXPECT_EQ(store.hasDefaultValue("soundState"), c.fallback.has_value());
        const auto names = store.names();
        // The list of names goes by keys, not by membership: a null-only key is listed though has
        // is false, and a key both stored and defaulted is listed once.
        EXPECT_EQ(names.size(), (c.stored || c.fallback) ? 1u : 0u);
    }
}

// The inner scope ends the first store before the new run. The second store registers no default,
// so a default that had slipped into the file would show up in has and names.
TEST_F(DataStorageTest, DefaultsAreNeverSaved) {
    {
        DataStorage store("__engine");
        store.addDefaultValue("soundState", 0);
        EXPECT_EQ(store.get("soundState"), Value(0));
        store.flushData();
        EXPECT_FALSE(store.isStoredKey("soundState"));
    }
    newRun();
    DataStorage again("__engine");
    EXPECT_FALSE(again.has("soundState"));
    EXPECT_TRUE(again.names().empty());
}

TEST_F(DataStorageTest, DeletingAndEnumerating) {
    DataStorage store("enum");
    store.addDefaultValue("a", 1);
    store.set("b", 2);
    store.set("c", Value::null());
    store.addDefaultValue("b", 20);

    // Names keep the order in which keys first appeared, whether by default or by value; the later
    // default for "b" neither moves nor repeats it.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"a", "b", "c"}));
    const auto values = store.values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_TRUE(values[0].isUndefined()); // a default is not enumerated as a value
    EXPECT_EQ(values[1], Value(2));
    EXPECT_TRUE(values[2].isNull());

    EXPECT_FALSE(store.remove("a")); // only a default: not a stored key
    EXPECT_TRUE(store.remove("c"));  // a stored null is a stored key
    // "a" has left the list although remove returned false, and the next check shows that its
    // default survives.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(store.get("a"), Value(1)); // still reads its default

    store.flushData();
    const fs::path file = platform::Storage::pathFor("enum");
    // Proves that the file was there, so that its absence after clearData means something.
    ASSERT_TRUE(fs::exists(file));
    store.clearData();
    EXPECT_FALSE(fs::exists(file));
    // Clearing drops stored values but not defaults, and the list is made up of the defaults
    // again. "b" therefore falls back from 2 to 20, and "c", already removed, stays away.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.get("b"), Value(20));
}

// Neither get nor addDefaultValue copies a container. A change made through the result of get
// reaches the registered default, and a push into a fetched array changes the stored one, so the
// flush saves both elements without a real write.
TEST_F(DataStorageTest, ContainersAreHeldByReference) {
    DataStorage store("AMF");
    Value fallback = Value::object({{"x", 1}});
    store.addDefaultValue("rec", fallback);
    store.get("rec").set("x", 2); // the default itself changes
    EXPECT_EQ(fallback.get("x"), Value(2));
    EXPECT_FALSE(store.isStoredKey("rec"));

    store.set("users", Value::array({"default"}));
    Value users = store.get("users");
    users.push("second");
    store.set("users", users); // the very object: nothing to do
    store.flushData();
    newRun();
    DataStorage again("AMF");
    EXPECT_EQ(again.get("users"), Value::array({"default", "second"}));
}

// Values belong to the id, while defaults and the list of names belong to the object. b reads
// "_guid" without any flush in between, yet knows nothing of the default for "_put".
TEST_F(DataStorageTest, TwoObjectsOnOneIdShareValuesButNotDefaults) {
    DataStorage a("fastStorage");
    DataStorage b("fastStorage");
    a.addDefaultValue("_put", 0);
    a.set("_guid", "abc");
    EXPECT_EQ(b.get("_guid"), Value("abc"));
    EXPECT_FALSE(b.has("_put"));
    EXPECT_EQ(a.names(), (std::vector<std::string>{"_put", "_guid"}));
    EXPECT_TRUE(b.names().empty()); // b's list was taken when it opened
}

TEST_F(DataStorageTest, ValuesSurviveASecondRunWithTheirKinds) {
    {
        DataStorage store("AMF.default._global");
        store.set("list", Value::array({1, "two", Value::array({3})}));
        store.set("rec", Value::object({{"inner", Value::object({{"ok", true}})}}));
        store.set("scores", Value::vector("int", {1, 2, 3}));
        store.set("invited", 4);
        store.flushData();
        // Written after the flush on purpose: leaving the scope and starting a new run must not
        // save it.
        store.set("unsaved", 1);
    }
    newRun();
    DataStorage store("AMF.default._global");
    EXPECT_EQ(store.get("list"), Value::array({1, "two", Value::array({3})}));
    EXPECT_EQ(store.get("rec").get("inner").get("ok"), Value(true));
    // The element type is checked by itself because writes compare type names: a vector that came
    // back as a plain Array would refuse the next vector of ints.
    EXPECT_EQ(store.get("scores").typeName(), "Vector.<int>");
    EXPECT_EQ(store.get("scores"), Value::vector("int", {1, 2, 3}));
    EXPECT_FALSE(store.has("unsaved"));
    EXPECT_EQ(store.names(), (std::vector<std::string>{"list", "rec", "scores", "invited"}));
}

// A directory with a subfolder takes the place of the file, so it cannot be written. Unlike save,
// flushData passes the IOError on to the caller, and the value in memory stays at 5000.
TEST_F(DataStorageTest, FailingFlushReachesTheCallerAndKeepsTheValues) {
    DataStorage store("default");
    store.set("coins", 100);
    store.flushData();
    const fs::path file = platform::Storage::pathFor("default");
    fs::remove(file);
    fs::create_directories(file / "blocked"); // a folder where the file goes
    store.set("coins", 5000);
    EXPECT_THROW(store.flushData(), platform::IOError);
    EXPECT_EQ(store.get("coins"), Value(5000));
    fs::remove_all(file);
    // No set comes between the failure and this flush, so the store must still regard the value as
    // unsaved after a failed attempt.
    store.flushData();
    newRun();
    EXPECT_EQ(DataStorage("default").get("coins"), Value(5000));
}

// Of the thirteen stored entries the four empty containers go, the empty nested store among them.
// The values false, 0, "" and null are not containers and stay.
TEST_F(DataStorageTest, ClearEmptyObjectsDeletesOnlyEmptyContainers) {
    DataStorage store("tidy");
    auto emptyStore = std::make_shared<DataStorage>("tidy.empty");
    const std::pair<const char*, Value> entries[] = {
        {"emptyObject", Value::object()},
        {"emptyArray", Value::array()},
        {"emptyVector", Value::vector("int")},
        {"emptyStore", DataStorage::nested(emptyStore)},
        {"object", Value::object({{"a", 1}})},
        {"array", Value::array({0})},
        {"yes", true},
        {"no", false},
        {"one", 1},
        {"zero", 0},
        {"text", "x"},
        {"blank", ""},
        {"nothing", Value::null()},
    };
    for (const auto& [name, value] : entries) {
        store.set(name, value);
    }
    // Defaults are tidied by the same rule: the empty array disappears from the names and the
    // filled one remains.
    store.addDefaultValue("defaultEmpty", Value::array());
    store.addDefaultValue("defaultFull", Value::array({1}));
    store.clearEmptyObjects();
    EXPECT_EQ(store.names(), (std::vector<std::string>{"object", "array", "yes", "no", "one", "zero", "text",
                                                       "blank", "nothing", "defaultFull"}));
}

TEST_F(DataStorageTest, FillingCopiesDefaultsOnlyWhenAskedTo) {
    DataStorage store("fill");
    Value list = Value::array({1, 2});
    Value record = Value::object({{"a", 1}});
    store.addDefaultValue("list", list);
    store.addDefaultValue("record", record);
    store.addDefaultValue("count", 3);

    EXPECT_FALSE(store.fillWithDefault("list")); // switched off
    store.initializeWithDefaultWhenUndefined = true;
    // With the switch on, a plain read has a side effect: it stores a copy of the default array,
    // which protects the default from later changes made through the result.
    Value read = store.get("list");
    EXPECT_EQ(read, list);
    EXPECT_FALSE(read.strictEquals(list)); // a shallow copy is stored
    EXPECT_TRUE(store.isStoredKey("list"));
    EXPECT_TRUE(store.get("record").strictEquals(record)); // objects are not filled
    EXPECT_FALSE(store.isStoredKey("record"));

    store.set("other", "x");
    // The call with true also throws out stored keys that have no default, here "other". "count"
    // was never read, so only this call can have stored its 3.
    store.fillWithDefaults(true);
    EXPECT_FALSE(store.isStoredKey("other"));
    EXPECT_EQ(store.storedValue("count"), Value(3));
    // "record" is listed because of its default, not because of a stored value.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"list", "record", "count"}));
}

// A known name runs the method, and print yields undefined; an unknown one raises an ArgumentError
// whose text is compared in full, spacing included.
TEST_F(DataStorageTest, CallsByName) {
    DataStorage store("calls");
    EXPECT_TRUE(store.callProperty("print").isUndefined());
    EXPECT_EQ(errorOf([&] { store.callProperty("saveAll"); }),
              "[DataStorage]  saveAll doesn't implented Function");
}

TEST_F(DataStorageTest, PrintWritesStoredValuesAndDefaults) {
    std::vector<std::string> lines;
    baseutils::Trace::setSink([&](const std::string& l) { lines.push_back(l); });
    baseutils::Logger::init(true, false, false);
    DataStorage store("printed");
    store.set("rec", Value::object({{"a", 1}, {"b", "x"}}));
    store.set("list", Value::array({1, 2}));
    store.addDefaultValue("flag", true);
    // Forgets whatever was logged while the store was being filled, so that the count below covers
    // print alone.
    lines.clear();
    store.print(true, ">");
    // Logger and sink are put back before the first assertion, because a failing ASSERT leaves the
    // test at once and the sink refers to the local lines.
    baseutils::Logger::resetForTests();
    baseutils::Trace::setSink({});
    // The whole dump arrives as a single entry with line breaks inside it, and the given prefix
    // starts each of its lines.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[DataStorage] >DataStorage - ID \"printed\":\n>\trec={a=1, "
                        "b=x}\n>\tlist=1,2\n>\t[default] flag=true");
}

// The error is an IllegalOperationError, not the ArgumentError of a missing property, so a
// disposed store can be told from an absent key.
TEST_F(DataStorageTest, ADisposedStoreRefusesUse) {
    DataStorage store("gone");
    store.dispose();
    EXPECT_THROW(store.get("x"), platform::IllegalOperationError);
}

// The first run stores two numbers; the second registers one default that fits and one that does
// not. Only the mismatch, 5 against "high", is reported and reset, while the stored 2 survives
// beside its default 0.
TEST_F(DataStorageTest, AStoredValueOfAnotherTypeThanItsDefaultIsResetAndItsFileKeptAside) {
    {
        DataStorage store("__engine");
        store.set("graphicsPreset", 5);
        store.set("soundState", 2);
        store.flushData();
    }
    // Takes the file's bytes before the second store opens, as the yardstick for the copy kept
    // aside.
    const std::string original = [&] {
        std::ifstream in(platform::Storage::pathFor("__engine"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    newRun();
    DataStorage store("__engine");
    store.addDefaultValue("soundState", 0);
    EXPECT_TRUE(reports.empty()) << "a value of the default's type is no damage";
    store.addDefaultValue("graphicsPreset", "high");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].second.find("\"graphicsPreset\" is of type Number where String belongs"),
              std::string::npos)
        << reports[0].second;
    EXPECT_EQ(store.get("graphicsPreset"), Value("high"));
    EXPECT_EQ(store.get("soundState"), Value(2));
    // "graphicsPreset" was stored first but is now last: its stored key was dropped and the name
    // came back with the default.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"soundState", "graphicsPreset"}));
    // Had the 5 stayed in place, the type check would refuse this text.
    store.set("graphicsPreset", "low"); // no longer refused
    std::vector<fs::path> copies;
    // The copy is searched for by a part of its name, so the test does not depend on the rest of
    // it.
    for (const auto& e : fs::directory_iterator(root)) {
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
            copies.push_back(e.path());
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
}

// save answers false where flushData would throw. The two failing calls must leave a single error
// report, and the newer value, 2, must be what finally reaches the file.
TEST_F(DataStorageTest, SaveNeverThrowsReportsTheFailureAndWritesAtTheNextSave) {
    std::vector<std::string> errorReports;
    platform::ErrorBoundary::setHandler([&](const platform::ErrorReport& r) {
        errorReports.push_back(r.name + ": " + r.message);
        return false;
    });
    DataStorage store("fastStorage");
    store.set("_appTimeStamp", 1);
    // From here on writes fail with this text, until the empty function further down lifts the
    // fault.
    platform::Storage::setWriteFault([](const fs::path&) { return std::string("Read-only file system"); });
    EXPECT_FALSE(store.save());
    store.set("_appTimeStamp", 2);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.get("_appTimeStamp"), Value(2));
    ASSERT_EQ(errorReports.size(), 1u) << "one error report while the failure lasts";
    EXPECT_NE(errorReports[0].find("IOError: the store \"fastStorage\" could not be saved"),
              std::string::npos)
        << errorReports[0];
    EXPECT_EQ(reports.size(), 1u) << "later failures are only logged";
    platform::Storage::setWriteFault({});
    // Succeeds without another set: a failed save leaves the value waiting for the next one.
    EXPECT_TRUE(store.save());
    platform::ErrorBoundary::setHandler({});
    newRun();
    EXPECT_EQ(DataStorage("fastStorage").get("_appTimeStamp"), Value(2));
}
