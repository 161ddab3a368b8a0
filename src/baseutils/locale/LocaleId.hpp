#pragma once

#include <map>
#include <string>
#include <vector>

namespace baseutils {

// A language id ("en-US", "zh-Hant-TW", "en_US") cut into its subtags, lower case, with the
// canonical forms, parents and siblings that the preference order matches by.
class LocaleId {
public:
    // Parses and canonicalises. A three-character subtag right after the language is an extended
    // language, not a region ("es-419" has the extended language 419).
    static LocaleId fromString(const std::string& str);

    // Sorts the lists and fills the script and region from the registry.
    void canonicalize();
    // The subtags joined by "_": en-US gives en_latn_us, zh-TW zh_hant_tw.
    std::string toString() const;
    bool equals(const LocaleId& locale) const { return toString() == locale.toString(); }
    // Same language and script: en-GB and en-US are, sr-Latn and sr-Cyrl are not.
    bool isSiblingOf(const LocaleId& other) const { return lang == other.lang && script == other.script; }
    // One step more general; false when no step is left. en-US: en_us, then en.
    bool transformToParent();

    std::string lang;
    std::string script;
    std::string region;
    std::vector<std::string> extended_langs;
    std::vector<std::string> variants;
    // By their letter; listed, and taken last for the parent step, in the letters' order.
    std::map<std::string, std::vector<std::string>> extensions;
    std::vector<std::string> privates;
};

} // namespace baseutils
