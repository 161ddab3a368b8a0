/*
 * Checks that a Value tree survives being written as JSON and read back, and fixes the text it is
 * written as. Kinds that JSON lacks, such as undefined, NaN and typed vectors, travel as objects
 * with a tag key like __vector. A plain object that happens to use such a key is wrapped in
 * __object, so the reader can tell the two apart. The last tests cover JSON written elsewhere,
 * broken tags, broken syntax and nesting that is too deep.
 */
#include "platform/error/Error.hpp"
#include "platform/value/Value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Value;

namespace {

// Deep check that also tells -0 from 0, which == does not.
void expectSameTree(const Value& got, const Value& want) {
    // Comes first so that a wrong kind is reported by name. A fatal failure leaves only the
    // current call; the callers further up the tree go on with their next child.
    ASSERT_EQ(got.typeName(), want.typeName());
    ASSERT_EQ(got, want);
    if (want.isNumber()) {
        EXPECT_EQ(std::signbit(got.asNumber()), std::signbit(want.asNumber()));
    }
    if (want.isVector()) {
        EXPECT_EQ(got.fixed(), want.fixed());
    }
    // The == above has already compared the whole tree, but it takes -0 and 0 as equal, so each
    // element is visited again for its sign. The isList condition keeps an Object out of this
    // loop; its entries are compared by key below.
    for (std::size_t i = 0; i < want.size() && want.isList(); ++i) {
        expectSameTree(got.at(i), want.at(i));
    }
    for (const auto& key : want.keys()) {
        expectSameTree(got.get(key), want.get(key));
    }
}

TEST(ValueJson, EveryKindRoundTrips) {
    // Holds one or more samples of each storable kind, plus awkward ones. The literal
    // 9007199254740993.0 has no exact double and is already 9007199254740992 before it is written.
    // The string with a nul inside is given its length of 10, as otherwise it would end at the
    // nul.
    const Value cases[] = {
        Value(),
        Value(nullptr),
        Value(true),
        Value(0),
        Value(-0.0),
        Value(0.1),
        Value(-3),
        Value(1.7e12),
        Value(9007199254740993.0), // beyond 2^53
        Value(1e300),
        Value(5e-324),
        Value(std::nan("")),
        Value(HUGE_VAL),
        Value(-HUGE_VAL),
        Value(""),
        Value("Portugues Brasileiro \xC3\xA7 \xF0\x9F\x8F\x92 \"q\" \\ \n"),
        Value(std::string("nul\0inside", 10)),
        Value::array(),
        Value::array({Value(), nullptr, 1, "x", Value::array({Value::array()})}),
        Value::vector("int", {1, -2, 2147483647}),
        Value::vector("uint", {4294967295.0}, true),
        Value::vector("Number", {0.5, std::nan(""), -HUGE_VAL}),
        Value::vector("String", {"a", nullptr}, true),
        Value::vector("Boolean"),
        Value::vector("Object", {Value::object({{"k", 1}}), nullptr, Value::vector("int")}),
        Value::vector("Vector.<int>", {Value::vector("int", {3}, true)}),
        Value::object(),
        Value::object({{"u", Value()}, {"n", nullptr}, {"", "empty key"}, {"\xC4\x8D", 1}}),
        // Plain objects whose keys look like tags must read back as plain objects.
        Value::object({{"__vector", "int"}, {"items", Value::array({1})}}),
        Value::object({{"__object", Value::object({{"__number", "NaN"}})}}),
        Value::object({{"__undefined", true}}),
        Value::object({{"players", Value::object({{"p1", Value::vector("int", {1, 2})}})},
                       {"achievements", Value::object({{"first goal", true}})},
                       {"scores", Value::array({Value::object({{"score", 3}})})}}),
    };
    // Writes, reads and writes again. The second text must match the first, which also catches a
    // change of key order or number format that a comparison of values could miss.
    for (const auto& original : cases) {
        std::string text = original.dump();
        SCOPED_TRACE(text);
        Value back = Value::parse(text);
        expectSameTree(back, original);
        EXPECT_EQ(back.dump(), text);
    }
}

TEST(ValueJson, PlainValuesWriteAsPlainJson) {
    struct Case {
        Value value;
        const char* text;
    };
    // A whole number is written without a fraction, whether it came from 3 or 3.0. Negative zero
    // keeps its ".0" form, so that its sign survives reading. Tags appear only where plain JSON
    // would lose something.
    const Case cases[] = {
        {Value(3), "3"},
        {Value(3.0), "3"},
        {Value(-0.0), "-0.0"},
        {Value(1.5), "1.5"},
        {Value(1.7e12), "1700000000000"},
        {Value(nullptr), "null"},
        {Value::array({1, "a", false}), "[1,\"a\",false]"},
        {Value::object({{"b", 1}, {"a", 2}}), "{\"b\":1,\"a\":2}"},
        {Value(), "{\"__undefined\":true}"},
        {Value(std::nan("")), "{\"__number\":\"NaN\"}"},
        {Value::vector("int", {1}, true), "{\"__vector\":\"int\",\"fixed\":true,\"items\":[1]}"},
        {Value::object({{"__vector", 1}}), "{\"__object\":{\"__vector\":1}}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.dump(), c.text);
    }
}

TEST(ValueJson, ForeignJsonReads) {
    // The value of "big" is 2^64 - 1, too large for a signed 64-bit integer, and must still arrive
    // as a Number. The nested keys are out of alphabetical order to show that the order of the
    // text is kept.
    Value v = Value::parse(R"({"access": true, "reward": 50, "big": 18446744073709551615,
                               "list": [1.25, "x", null], "nested": {"b": 1, "a": 2}})");
    EXPECT_EQ(v.get("access"), Value(true));
    EXPECT_EQ(v.get("reward"), Value(50));
    EXPECT_EQ(v.get("big").typeName(), "Number");
    EXPECT_EQ(v.get("list").typeName(), "Array");
    EXPECT_EQ(v.get("nested").keys(), (std::vector<std::string>{"b", "a"}));
}

TEST(ValueJson, MalformedInputThrowsInsteadOfGuessing) {
    // These are all well-formed JSON, so the parser accepts the syntax and the fault lies in the
    // tag: a missing or mistyped field, an unknown name, or an extra key beside it. They raise
    // TypeError, whereas text that is not JSON raises ArgumentError below.
    const char* typeErrors[] = {
        R"({"__vector": "int"})",
        R"({"__vector": "int", "items": ["x"]})",
        R"({"__vector": 5, "items": []})",
        R"({"__vector": "int", "items": [], "fixed": "no"})",
        R"({"__vector": "int", "items": [], "extra": 1})",
        R"({"__number": "Bogus"})",
        R"({"__number": "NaN", "more": 1})",
        R"({"__undefined": false})",
        R"({"__object": 5})",
        R"({"__object": {}, "b": 1})",
    };
    for (const char* text : typeErrors) {
        EXPECT_THROW(Value::parse(text), platform::TypeError) << text;
    }
    EXPECT_THROW(Value::parse("{\"a\": "), platform::ArgumentError);
    EXPECT_THROW(Value::parse(""), platform::ArgumentError);

    // Very deep nesting is refused, not a stack overflow, both ways.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    EXPECT_THROW(Value::parse(deep), platform::TypeError);
    // Builds the nesting from the outside in. top and chain start as two handles to one array;
    // each round pushes a new array into the innermost one and moves chain onto it, while top
    // keeps hold of the outermost. The result is deeper than kMaxDepth, so dump must refuse it.
    Value chain = Value::array();
    Value top = chain;
    for (int i = 0; i < Value::kMaxDepth + 5; ++i) {
        Value next = Value::array();
        chain.push(next);
        chain = next;
    }
    EXPECT_THROW(top.dump(), platform::TypeError);
}

} // namespace
