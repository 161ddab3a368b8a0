#pragma once

#include <string>

namespace baseutils {

// Tables of scripts and default regions behind the language-id canonical forms. Every text is
// lower case; each look-up answers "" when its table has no entry.
class LocaleRegistry {
public:
    // The script a language is written in ("en" -> "latn").
    static std::string getScriptByLang(const std::string& lang);
    // The script of a language in a region, for languages written in several ("zh", "tw" -> "hant").
    static std::string getScriptByLangAndRegion(const std::string& lang, const std::string& region);
    // The default region of a language written in a script ("pt", "latn" -> "br").
    static std::string getDefaultRegionForLangAndScript(const std::string& lang, const std::string& script);
};

} // namespace baseutils
