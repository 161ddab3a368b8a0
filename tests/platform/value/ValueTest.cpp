/*
 * Checks Value, a dynamically typed value that can hold undefined, null, simple values, containers
 * or a weak handle to an object. Containers are shared when a Value is copied, and only clone
 * makes a separate tree, so many checks change one handle and look through another. Two kinds of
 * equality run through the tests: == compares contents, strictEquals asks whether two containers
 * are the same one. Reads are mostly lenient and fall back or give undefined, while the require
 * calls, writes to the wrong kind and typed vectors throw.
 */
#include "platform/value/Value.hpp"
#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::makeParams;
using platform::Params;
using platform::Value;
using platform::ValueKind;

namespace {

struct Widget {
    int id = 7;
};

TEST(Value, KindsAndTypeNames) {
    // Must stay alive until the loop ends: the handle in the table does not own it, and an expired
    // handle is no longer truthy.
    auto widget = std::make_shared<Widget>();
    struct Case {
        Value value;
        ValueKind kind;
        const char* typeName;
        bool truthy;
    };
    // False are undefined, null, false, 0, NaN and the empty string. Empty containers are true.
    // The unsigned 4000000000 does not fit a signed 32-bit int and still becomes a plain Number.
    const Case cases[] = {
        {Value(), ValueKind::Undefined, "undefined", false},
        {Value(nullptr), ValueKind::Null, "null", false},
        {Value(false), ValueKind::Boolean, "Boolean", false},
        {Value(true), ValueKind::Boolean, "Boolean", true},
        {Value(3), ValueKind::Number, "Number", true},
        {Value(1.5), ValueKind::Number, "Number", true},
        {Value(4000000000u), ValueKind::Number, "Number", true},
        {Value(1.7e12), ValueKind::Number, "Number", true},
        {Value(0), ValueKind::Number, "Number", false},
        {Value(std::nan("")), ValueKind::Number, "Number", false},
        {Value(""), ValueKind::String, "String", false},
        {Value("scr_menu"), ValueKind::String, "String", true},
        {Value::array(), ValueKind::Array, "Array", true},
        {Value::object(), ValueKind::Object, "Object", true},
        {Value::vector("int"), ValueKind::Vector, "Vector.<int>", true},
        {Value::vector("Number", {1.5}), ValueKind::Vector, "Vector.<Number>", true},
        {Value::vector("String", {"a"}, true), ValueKind::Vector, "Vector.<String>", true},
        {Value::vector("Vector.<int>", {Value::vector("int")}), ValueKind::Vector, "Vector.<Vector.<int>>",
         true},
        {Value::handle(widget, "Button"), ValueKind::Handle, "Button", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(c.value.typeName(), c.typeName);
        EXPECT_EQ(c.value.truthy(), c.truthy);
    }
}

TEST(Value, AccessorsFallBackOrThrowOnTheWrongKind) {
    Value n(2.9), s("x"), b(true), none;
    EXPECT_EQ(n.asNumber(), 2.9);
    // The fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2, not -3.
    EXPECT_EQ(n.asInt(), 2);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    // 4294967295 is 2^32 - 1, whose 32 bits read as a signed int are -1.
    EXPECT_EQ(Value(4294967295.0).asInt(), -1); // wraps like the game's int conversion
    // The argument is used only for a value of another kind. NaN is a Number, so it converts, to
    // 0, and the 5 is ignored.
    EXPECT_EQ(Value(std::nan("")).asInt(5), 0);
    EXPECT_EQ(s.asString(), "x");
    EXPECT_TRUE(b.asBool());

    EXPECT_EQ(s.asNumber(-1), -1);
    EXPECT_EQ(s.asInt(9), 9);
    EXPECT_EQ(n.asString("fb"), "fb");
    EXPECT_TRUE(none.asBool(true));
    EXPECT_FALSE(Value(1).asBool()); // no conversion: a Number is not a Boolean

    EXPECT_EQ(n.requireInt(), 2);
    EXPECT_THROW(s.requireNumber(), platform::TypeError);
    EXPECT_THROW(n.requireString(), platform::TypeError);
    EXPECT_THROW(Value(nullptr).requireBool(), platform::TypeError);
    EXPECT_THROW(none.requireInt(), platform::TypeError);
}

// A params object handed to a callee is the caller's object: keys the callee adds are seen.
TEST(Value, ContainersAreSharedByReferenceAndCloneIsDeep) {
    Params params = makeParams({{"screen", "scr_menu"}, {"list", Value::array({1, 2})}});
    // A const handle still names the caller's object, as a const std::shared_ptr would.
    auto callee = [](const Params& p) {
        p.set("gameEventType", "ch_scr");
        p.get("list").push(3);
    };
    callee(params);
    EXPECT_EQ(params.get("gameEventType"), Value("ch_scr"));
    EXPECT_EQ(params.get("list").size(), 3u);

    Value copy = params.clone();
    EXPECT_EQ(copy, params);
    // Equal in content but two different objects, so the changes to the copy below cannot reach
    // params, not even those inside the nested list.
    EXPECT_FALSE(copy.strictEquals(params));
    copy.get("list").push(4);
    copy.set("screen", "scr_game");
    EXPECT_EQ(params.get("list").size(), 3u);
    EXPECT_EQ(params.get("screen"), Value("scr_menu"));

    // Sharing inside the tree is kept by a clone: one list reached twice stays one list.
    Value shared = Value::vector("int", {1}, true);
    Value tree = Value::object({{"a", shared}, {"b", shared}});
    Value treeCopy = tree.clone();
    // A clone that copied each branch on its own would give two separate lists here. The copy must
    // share one new list, which is not the original.
    EXPECT_TRUE(treeCopy.get("a").strictEquals(treeCopy.get("b")));
    EXPECT_FALSE(treeCopy.get("a").strictEquals(shared));
    EXPECT_TRUE(treeCopy.get("a").fixed());
    EXPECT_EQ(treeCopy.get("a").elementType(), "int");
}

TEST(Value, ObjectKeepsInsertionOrder) {
    Value o = Value::object({{"c", 1}, {"a", 2}, {"b", 3}});
    // Changes the value only, so "a" stays second. Removing a key gives up its place, which is why
    // "c" comes back last.
    o.set("a", 20); // re-set keeps its place
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(o.remove("c"));
    EXPECT_FALSE(o.remove("c"));
    o.set("c", 30); // comes back at the end
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(o.get("a"), Value(20));
    EXPECT_EQ(o.get("b"), Value(3));
    EXPECT_EQ(o.get("c"), Value(30));

    o.set("u", Value());
    EXPECT_TRUE(o.has("u")); // a key holding undefined is still a key
    EXPECT_FALSE(o.has("missing"));
    EXPECT_TRUE(o.get("missing").isUndefined());

    // Reads on a non-Object are lenient; writes are not.
    Value none(nullptr);
    EXPECT_FALSE(none.has("x"));
    EXPECT_TRUE(none.get("x").isUndefined());
    EXPECT_THROW(none.set("x", 1), platform::TypeError);
    EXPECT_THROW(Value::array().set("x", 1), platform::TypeError);
}

TEST(Value, ArrayGrowsAndReadsPastTheEndAsUndefined) {
    Value a = Value::array({"x"});
    EXPECT_TRUE(a.at(5).isUndefined());
    // Writing past the end fills the gap: indexes 1 and 2 become undefined. The read of index 5
    // before it did not make the array longer.
    a.set(3, true);
    EXPECT_EQ(a, Value::array({"x", Value(), Value(), true}));
    // The array becomes 1, "x", undefined, undefined, true. Taking out index 1 moves true from 4
    // to 3, and "x" is no longer found.
    a.insertAt(0, 1);
    EXPECT_EQ(a.removeAt(1), Value("x"));
    EXPECT_EQ(a.indexOf(Value(true)), 3);
    EXPECT_EQ(a.indexOf(Value("x")), -1);
    EXPECT_EQ(a.pop(), Value(true));
    EXPECT_EQ(a, Value::array({1, Value(), Value()}));
    EXPECT_THROW(Value(1).push(1), platform::TypeError);
}

TEST(Value, TypedVectorChecksElementsAndFixedLength) {
    // Elements are converted on the way in: 1.7 and -1.5 lose their fractions, and 2^32 + 5 wraps
    // to 5. For uint, -1 wraps to 2^32 - 1.
    Value ints = Value::vector("int", {1.7, -1.5, 4294967296.0 + 5});
    EXPECT_EQ(ints.items(), (std::vector<Value>{1, -1, 5}));
    Value uints = Value::vector("uint", {-1});
    EXPECT_EQ(uints.at(0), Value(4294967295.0));

    // A String vector accepts null but does not turn a number into text, and a Boolean vector does
    // not convert 1. Nested vectors must match in element type as well, so a uint vector is
    // refused where int is asked for.
    Value strings = Value::vector("String", {"a", nullptr});
    EXPECT_THROW(strings.push(3), platform::TypeError);
    EXPECT_THROW(Value::vector("Boolean", {1}), platform::TypeError);
    EXPECT_THROW(Value::vector("Vector.<int>", {Value::vector("uint")}), platform::TypeError);
    // An Object vector stores undefined as null.
    EXPECT_EQ(Value::vector("Object", {Value()}).at(0), Value(nullptr));

    // Indexes: reading past the end and writing past the end + 1 are range errors.
    EXPECT_THROW(ints.at(3), platform::RangeError);
    EXPECT_THROW(ints.set(4, 0), platform::RangeError);
    ints.set(3, 9); // index == length appends
    ints.resize(6);
    EXPECT_EQ(ints.items(), (std::vector<Value>{1, -1, 5, 9, 0, 0}));

    Value fixed = Value::vector("int", {1, 2}, true);
    using Op = void (*)(Value&);
    // Each of these would change the length of a fixed vector of two. The last one is a plain set,
    // but index 2 equals the length, so it would append.
    const Op lengthChanges[] = {
        [](Value& v) { v.push(3); },     [](Value& v) { v.pop(); },     [](Value& v) { v.insertAt(0, 3); },
        [](Value& v) { v.removeAt(0); }, [](Value& v) { v.resize(5); }, [](Value& v) { v.clear(); },
        [](Value& v) { v.set(2, 3); },
    };
    for (Op op : lengthChanges) {
        EXPECT_THROW(op(fixed), platform::RangeError);
    }
    fixed.set(1, 20); // in-place writes are fine
    fixed.resize(2);  // so is a resize to the same length
    // Shows too that the refused calls left nothing behind: apart from the 20 just written, the
    // elements are as they were.
    EXPECT_EQ(fixed, Value::vector("int", {1, 20}, true));
    fixed.setFixed(false);
    fixed.push(3);
    EXPECT_EQ(fixed.size(), 3u);
}

TEST(Value, EqualityStrictAndStructural) {
    Value a = Value::vector("int", {1, 2});
    EXPECT_EQ(a, Value::vector("int", {1, 2}));
    // The fixed flag, the element type and the kind of container all count as content, and so does
    // the order of an object's keys below. Equal elements alone are not enough.
    EXPECT_NE(a, Value::vector("int", {1, 2}, true));
    EXPECT_NE(a, Value::vector("uint", {1, 2}));
    EXPECT_NE(a, Value::array({1, 2}));
    EXPECT_NE(Value(), Value(nullptr));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value::object({{"a", 1}, {"b", 2}}), Value::object({{"b", 2}, {"a", 1}}));

    double nan = std::nan("");
    // == takes NaN as equal to itself, so trees that contain it can be compared; strictEquals
    // follows the usual rule for floating point. Strings are compared by their text in both,
    // containers by identity in strictEquals.
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_FALSE(Value(nan).strictEquals(Value(nan)));
    EXPECT_TRUE(Value("x").strictEquals(Value("x")));
    EXPECT_TRUE(a.strictEquals(a));
    EXPECT_FALSE(a.strictEquals(a.clone()));
}

TEST(Value, HandleIsWeakAndTyped) {
    auto widget = std::make_shared<Widget>();
    Params params = makeParams({{"button", Value::handle(widget, "Button")}});
    Value button = params.get("button");
    ASSERT_TRUE(button.lock<Widget>());
    EXPECT_EQ(button.lock<Widget>()->id, 7);
    EXPECT_EQ(button.lock<int>(), nullptr); // another type never gets the pointer
    EXPECT_FALSE(button.expired());
    // Two handles made separately are the same value when they name the same object.
    EXPECT_TRUE(button.strictEquals(Value::handle(widget, "Button")));
    EXPECT_EQ(button.dump(), "null"); // handles are not stored

    // Observes the widget without owning it. The pointers that lock returned above were
    // temporaries and are gone, so widget is the last owner when it is reset.
    std::weak_ptr<Widget> watch = widget;
    Value copy = params.clone();
    widget.reset();
    EXPECT_TRUE(watch.expired()); // neither params nor its clone kept it alive
    EXPECT_TRUE(button.expired());
    EXPECT_TRUE(copy.get("button").expired());
    EXPECT_FALSE(button.truthy());
    EXPECT_EQ(button.lock<Widget>(), nullptr);
    // A value that is not a handle has no object to offer, so it counts as expired.
    EXPECT_TRUE(Value(1).expired());
}

TEST(Value, CyclesDoNotHangOrCrash) {
    Value o = Value::object();
    // The list holds o and o holds the list, so a plain walk over either would never end.
    Value list = Value::array({o});
    o.set("self", list);
    EXPECT_THROW(o.dump(), platform::TypeError);
    Value copy = o.clone();
    // Going once round the copied cycle leads back to the copy and not to o, so clone closed the
    // loop within its own tree. The comparison after it has to end on two cyclic trees as well.
    EXPECT_TRUE(copy.get("self").at(0).strictEquals(copy));
    EXPECT_EQ(copy, o);
    // Break both cycles so the test leaks nothing.
    o.remove("self");
    copy.remove("self");
}

} // namespace
