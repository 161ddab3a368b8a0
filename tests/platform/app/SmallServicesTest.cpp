/*
 * Checks how system language names turn into locale ids and which addresses the URL opener lets
 * through. Both use process-wide state, an environment variable and a static hook, so each test
 * undoes what it set.
 */
#include "platform/app/SystemLanguages.hpp"
#include "platform/app/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SystemLanguages, PosixNamesBecomeLocaleIds) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"cs_CZ.UTF-8", "cs-CZ"}, {"pt_BR", "pt-BR"}, {"de", "de"},       {"C", ""},
        {"POSIX", ""},           {"C.UTF-8", ""},   {"sr_RS.UTF-8@latin", "sr-RS"}, {"EN_us", "en-US"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::localeIdFromPosix(c.in), c.out) << c.in;
    }
}

TEST(SystemLanguages, OverrideListsLanguagesInOrderWithoutDuplicates) {
    // The second sk_SK is dropped and the first keeps its place, ahead of cs-CZ.
    setenv("RINKMASH_LANGUAGES", "sk_SK,cs_CZ.UTF-8,sk_SK", 1);
    EXPECT_EQ(platform::systemLanguages(), (std::vector<std::string>{"sk-SK", "cs-CZ"}));
    unsetenv("RINKMASH_LANGUAGES");
}

TEST(UrlOpener, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // The hook stands in for the real opener and holds a reference to the local vector, so it must
    // be unset before the test returns.
    platform::UrlOpener::setHook([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/game?id=1", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/$(rm -rf ~)`", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::UrlOpener::open(c.url), c.ok) << c.url;
    }
    // Only the two accepted addresses reached the hook; refused ones are stopped before it.
    EXPECT_EQ(opened.size(), 2u);
    platform::UrlOpener::setHook({});
}
