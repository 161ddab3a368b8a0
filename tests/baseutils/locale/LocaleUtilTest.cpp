/*
 * Checks how requested locale ids are parsed, compared and matched against the languages an app
 * ships. The LocaleId tests pin the building blocks: canonical text, the chain of parents and the
 * sibling relation. The LocaleUtil tests pin the ordered list that comes out of matching. Each
 * table row is an independent case, and SCOPED_TRACE names the row that failed.
 */
#include "baseutils/locale/LocaleUtil.hpp"
#include "baseutils/locale/LocaleId.hpp"

#include <gtest/gtest.h>

using baseutils::LocaleId;
using baseutils::LocaleUtil;
using Ids = std::vector<std::string>;

namespace {
const Ids kShipped = {"cs-CZ", "el-GR", "en-US", "fr-FR", "it-IT",
                      "pl-PL", "pt-PT", "ru-RU", "sk-SK", "tr-TR"};
}

// A match takes the place of the preference that found it, so en-GB before fr-FR gives en-US
// first. The fallback en-US is appended only when it is not in the result yet, and an empty or
// unknown preference adds nothing.
TEST(LocaleUtil, PreferenceOrderOverTheShippedLanguages) {
    const struct {
        Ids preferences;
        Ids expected;
    } cases[] = {
        {{"cs"}, {"cs-CZ", "en-US"}},
        {{"en-GB"}, {"en-US"}},
        {{"pt-BR"}, {"pt-PT", "en-US"}},
        {{"tr-CY"}, {"tr-TR", "en-US"}},
        {{"de-DE"}, {"en-US"}},
        {{}, {"en-US"}},
        {{"qq-ZZ-whatever"}, {"en-US"}},
        {{""}, {"en-US"}},
        {{"sk-SK", "cs-CZ"}, {"sk-SK", "cs-CZ", "en-US"}},
        {{"en-GB", "fr-FR"}, {"en-US", "fr-FR"}},
        {{"fr-CA", "en-US"}, {"fr-FR", "en-US"}},
        {{"EN_us"}, {"en-US"}},
        {{"ru_RU.UTF-8"}, {"ru-RU", "en-US"}},
        {{"el", "el-GR"}, {"el-GR", "en-US"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.preferences));
        EXPECT_EQ(LocaleUtil::sortLanguagesByPreference(kShipped, c.preferences, "en-US"), c.expected);
    }
}

TEST(LocaleUtil, ParentsAndSiblingsOfOtherAppIds) {
    // Plain pt puts pt-BR ahead of pt-PT although the app lists them the other way round. The
    // fallback en-US is not an app id here and still reaches en.
    EXPECT_EQ(LocaleUtil::sortLanguagesByPreference({"pt-PT", "pt-BR", "en"}, {"pt"}, "en-US"),
              (Ids{"pt-BR", "pt-PT", "en"}));
    EXPECT_TRUE(LocaleUtil::sortLanguagesByPreference({"pt-PT", "de"}, {"ja"}).empty());
    // With the last argument true, the unmatched app ids follow the matches in their original
    // order.
    EXPECT_EQ(LocaleUtil::sortLanguagesByPreference({"pt-PT", "de", "it"}, {"it"}, std::nullopt, true),
              (Ids{"it", "pt-PT", "de"}));
    // Without the fallback in the app nothing may be chosen at all.
    EXPECT_TRUE(LocaleUtil::sortLanguagesByPreference({"cs-CZ"}, {"de-DE"}, "en-US").empty());
}

// Variants and extensions come out sorted: fonipa-1901 becomes 1901_fonipa, and extension a moves
// before u. A second region, as in en-US-GB, is dropped.
TEST(LocaleId, CanonicalTexts) {
    const struct {
        const char* id;
        const char* canonical;
    } cases[] = {
        {"en-US", "en_latn_us"},
        {"cs", "cs_latn_cz"},
        {"zh-TW", "zh_hant_tw"},
        {"zh-CN", "zh_hans_cn"},
        {"zh", "zh"},
        {"en-US-x-foo", "en_latn_us_x_foo"},
        {"es-419", "es_419_latn_es"},
        {"x-foo", "foo"},
        {"sr-Cyrl", "sr_cyrl_cs"},
        {"mn-SG", "mn_cyrl_sg"},
        {"de-DE-1996", "de_latn_de_1996"},
        {"de-1996", "de_1996"},
        {"de-CH-fonipa-1901", "de_latn_ch_1901_fonipa"},
        {"en-US-u-ca-gregory-a-bb", "en_latn_us_a_bb_u_ca_gregory"},
        {"i-klingon", "i-klingon"},
        {"en-US-GB", "en_latn_us"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LocaleId::fromString(c.id).toString(), c.canonical);
    }
}

TEST(LocaleId, ParentChains) {
    const struct {
        const char* id;
        Ids parents;
    } cases[] = {
        {"en-US", {"en_us", "en"}},
        {"zh-TW", {"zh_hant", "zh_tw"}},
        {"en-US-x-foo", {"en_latn_us", "en_us", "en"}},
        {"es-419", {"es_419_es", "es_419", "es"}},
        {"zh", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        LocaleId id = LocaleId::fromString(c.id);
        Ids chain;
        // transformToParent changes the id in place and returns false once no parent is left. The
        // limit of 10 ends the loop if a chain ever became circular.
        while (id.transformToParent() && chain.size() < 10) {
            chain.push_back(id.toString());
        }
        EXPECT_EQ(chain, c.parents);
    }
}

TEST(LocaleId, Siblings) {
    auto sib = [](const char* a, const char* b) {
        return LocaleId::fromString(a).isSiblingOf(LocaleId::fromString(b));
    };
    EXPECT_TRUE(sib("en-GB", "en-US"));
    EXPECT_TRUE(sib("pt-BR", "pt-PT"));
    // The language is the same here, but a different script rules out siblings.
    EXPECT_FALSE(sib("sr-Latn", "sr-Cyrl"));
    EXPECT_FALSE(sib("en-US", "fr-FR"));
    EXPECT_TRUE(LocaleId::fromString("EN_us").equals(LocaleId::fromString("en-US")));
}
