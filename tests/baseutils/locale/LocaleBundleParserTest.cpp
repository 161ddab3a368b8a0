/*
 * Feeds small texts to the bundle parser and compares the resulting key and value pairs, then
 * checks its UTF-8 decoding by itself. A line counts when it holds an equals sign; it is split at
 * the first one and both halves are trimmed. Malformed bytes are replaced and don't stop the
 * parse.
 */
#include "baseutils/locale/LocaleBundleParser.hpp"

#include <gtest/gtest.h>

#include <optional>

using baseutils::LocaleBundleParser;

TEST(LocaleBundleParser, LineGrammar) {
    struct Case {
        const char* name;
        std::string content;
        bool useLinebreak;
        std::string key;
        std::optional<std::string> value; // none: the key is absent
    };
    // With useLinebreak the two characters \n become a real line break before the value is
    // trimmed, which is why one at the end disappears. Strings are broken after some hex escapes
    // because \x takes in as many hex digits as follow, and the e of "esky" is one.
    const Case cases[] = {
        {"blanks and tabs around key, = and value", " \tBTN_PLAY \t=\t  Play now \t", false, "BTN_PLAY",
         "Play now"},
        {"a line ending with its =", "EMPTY =", false, "EMPTY", ""},
        {"an empty key", "= orphan", false, "", "orphan"},
        {"the escape with useLinebreak", "RESTART_MATCH = Restart\\nmatch", true, "RESTART_MATCH",
         "Restart\nmatch"},
        {"the escape without useLinebreak", "RESTART_MATCH = Restart\\nmatch", false, "RESTART_MATCH",
         "Restart\\nmatch"},
        {"a trailing escape is lost to the trim", "K = end\\n", true, "K", "end"},
        {"other backslashes stay", "K = a\\tb\\\\c", true, "K", "a\\tb\\\\c"},
        {"a comment line adds nothing", "# Any line without the \"equals\" character is a comment.", false,
         "# Any line without the \"equals\" character is a comment.", std::nullopt},
        {"a # line with = is a key", "#SECTION = x", false, "#SECTION", "x"},
        {"the later line of a key wins", "K = first\nK = second", false, "K", "second"},
        {"keys compare exactly", "k = lower", false, "K", std::nullopt},
        {"carriage returns are trimmed", "A = one\r\nB = two\r\n", false, "A", "one"},
        {"a value keeps every later =", "FORMULA = a = b = c", false, "FORMULA", "a = b = c"},
        {"a byte-order mark is dropped",
         "\xEF\xBB\xBF"
         "__LANG_NAME = \xC4\x8C"
         "esky",
         false, "__LANG_NAME",
         "\xC4\x8C"
         "esky"},
        {"form feeds are white space", "\fK\f=\fv\f", false, "K", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto keys = LocaleBundleParser::parse(c.content, c.useLinebreak);
        auto it = keys.find(c.key);
        if (c.value) {
            // Stops the test when the key is missing, before the iterator is read.
            ASSERT_NE(it, keys.end());
            EXPECT_EQ(it->second, *c.value);
        } else {
            EXPECT_EQ(it, keys.end());
        }
    }
}

TEST(LocaleBundleParser, BlankAndStrayLinesAddNothing) {
    // Neither the stray words nor the section line has an equals sign, so A is left as the single
    // key.
    const auto keys = LocaleBundleParser::parse("\n\n   \nstray words\n# section\nA=1\n", false);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.at("A"), "1");
}

TEST(LocaleBundleParser, MalformedUtf8BecomesReplacementCharacters) {
    // EF BF BD is the replacement character in UTF-8. Each byte of a bad sequence gets its own:
    // two for the overlong C0 AF, three for the surrogate ED A0 80. Valid bytes around it, like
    // the a and b beside FF, are kept.
    const struct {
        std::string in, out;
    } cases[] = {
        {"T\xC3\xBCrk\xC3\xA7"
         "e",
         "T\xC3\xBCrk\xC3\xA7"
         "e"}, // valid two-byte forms stay
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                    // a byte that starts nothing
        {"\xC3", "\xEF\xBF\xBD"},                                 // cut off at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xF0\x9F\x8F\x92", "\xF0\x9F\x8F\x92"},                 // four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleBundleParser::decodeUtf8(c.in), c.out);
    }
}
