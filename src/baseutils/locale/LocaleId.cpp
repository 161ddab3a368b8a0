/*
 * Cuts a language id into subtags, completes it from LocaleRegistry and steps it towards more
 * general ids. fromString walks the parts once with a state that moves only forward, deciding by
 * length and first character what each part is, and then calls canonicalize. toString writes the
 * canonical form, which equals compares. transformToParent changes the id in place and does not
 * canonicalize again, since that could fill in the script or region it has just removed.
 */
#include "baseutils/locale/LocaleId.hpp"

#include "baseutils/locale/LocaleParserState.hpp"
#include "baseutils/locale/LocaleRegistry.hpp"

#include <algorithm>
#include <cctype>

namespace baseutils {

namespace {

// Relies on the enum's values rising in the order in which the subtags may appear.
bool atMost(LocaleParserState s, LocaleParserState limit) {
    return static_cast<int>(s) <= static_cast<int>(limit);
}

// There is at least one part, even for an empty string; doubled separators give empty parts, which
// fromString skips once it has the language.
std::vector<std::string> parts(const std::string& str) {
    std::vector<std::string> out(1);
    for (char c : str) {
        if (c == '-' || c == '_') {
            out.emplace_back();
        } else {
            out.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

} // namespace

LocaleId LocaleId::fromString(const std::string& str) {
    using S = LocaleParserState;
    LocaleId id;
    S state = S::PRIMARY_LANGUAGE;
    std::vector<std::string>* current = nullptr; // the list of the extension or private part under way
    for (const std::string& part : parts(str)) {
        if (state == S::PRIMARY_LANGUAGE) {
            // A leading "x" is dropped and a leading "i" becomes a prefix, both without leaving
            // this state: "i-klingon" gives the language "i-klingon".
            if (part == "x") {
                continue;
            }
            if (part == "i") {
                id.lang += "i-";
                continue;
            }
            id.lang += part;
            state = S::EXTENDED_LANGUAGES;
            continue;
        }
        if (part.empty()) {
            continue;
        }
        const std::size_t n = part.size();
        const auto first = static_cast<unsigned char>(part[0]);
        if (atMost(state, S::EXTENDED_LANGUAGES) && n == 3) {
            id.extended_langs.push_back(part);
            // After the third one the state moves on, so a further part of three characters is
            // read as the region. The same happens after a script: in "es-Latn-419" the 419 is the
            // region.
            if (id.extended_langs.size() == 3) {
                state = S::SCRIPT;
            }
        } else if (atMost(state, S::SCRIPT) && n == 4) {
            id.script = part;
            state = S::REGION;
        } else if (atMost(state, S::REGION) && (n == 2 || n == 3)) {
            id.region = part;
            state = S::VARIANTS;
        } else if (atMost(state, S::VARIANTS) &&
                   ((first >= 'a' && first <= 'z' && n >= 5) || (std::isdigit(first) && n >= 4))) {
            // The state is already past the region here, so "de-DE-1996" puts 1996 among the
            // variants.
            id.variants.push_back(part);
            state = S::VARIANTS;
        } else if (static_cast<int>(state) < static_cast<int>(S::PRIVATES) && n == 1) {
            if (part == "x") {
                state = S::PRIVATES;
                current = &id.privates;
            } else {
                state = S::EXTENSIONS;
                // Pointers to a map's values stay valid as other letters are added, and a letter
                // that comes twice goes on filling the same list.
                current = &id.extensions[part];
            }
        } else if ((state == S::EXTENSIONS || state == S::PRIVATES) && current != nullptr) {
            current->push_back(part);
        }
        // Anything else is dropped.
    }
    id.canonicalize();
    return id;
}

void LocaleId::canonicalize() {
    // A letter without values says nothing and is removed. Sorting makes ids that differ only in
    // the order of their subtags equal.
    for (auto it = extensions.begin(); it != extensions.end();) {
        if (it->second.empty()) {
            it = extensions.erase(it);
        } else {
            std::sort(it->second.begin(), it->second.end());
            ++it;
        }
    }
    std::sort(extended_langs.begin(), extended_langs.end());
    std::sort(variants.begin(), variants.end());
    std::sort(privates.begin(), privates.end());
    // The order matters: the language alone is asked first, then the language with its region, and
    // the region is looked up last because that needs the script.
    if (script.empty()) {
        script = LocaleRegistry::getScriptByLang(lang);
    }
    if (script.empty() && !region.empty()) {
        script = LocaleRegistry::getScriptByLangAndRegion(lang, region);
    }
    if (region.empty() && !script.empty()) {
        region = LocaleRegistry::getDefaultRegionForLangAndScript(lang, script);
    }
}

std::string LocaleId::toString() const {
    std::vector<std::string> tags{lang};
    tags.insert(tags.end(), extended_langs.begin(), extended_langs.end());
    if (!script.empty()) {
        tags.push_back(script);
    }
    if (!region.empty()) {
        tags.push_back(region);
    }
    tags.insert(tags.end(), variants.begin(), variants.end());
    for (const auto& [letter, values] : extensions) {
        tags.push_back(letter);
        tags.insert(tags.end(), values.begin(), values.end());
    }
    if (!privates.empty()) {
        tags.push_back("x");
        tags.insert(tags.end(), privates.begin(), privates.end());
    }
    std::string out;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        out += (i ? "_" : "") + tags[i];
    }
    return out;
}

bool LocaleId::transformToParent() {
    if (!privates.empty()) {
        privates.pop_back();
        return true;
    }
    if (!extensions.empty()) {
        auto last = std::prev(extensions.end());
        if (last->second.size() <= 1) {
            extensions.erase(last);
        } else {
            last->second.pop_back();
        }
        return true;
    }
    if (!variants.empty()) {
        variants.pop_back();
        return true;
    }
    if (!script.empty()) {
        // A script that the language implies anyway can go without loss, so en_latn_us becomes
        // en_us.
        if (!LocaleRegistry::getScriptByLang(lang).empty()) {
            script.clear();
            return true;
        }
        // Otherwise the script is traded for its default region: where the registry gives tw for
        // zh and hant but no script for zh alone, the steps are zh_hant_tw, zh_hant, zh_tw.
        if (region.empty()) {
            const std::string r = LocaleRegistry::getDefaultRegionForLangAndScript(lang, script);
            if (!r.empty()) {
                region = r;
                script.clear();
                return true;
            }
        }
    }
    // A region that stands in for the script, with none known for the language alone, is kept, as
    // dropping it would lose which script is meant.
    if (!region.empty() && !(script.empty() && LocaleRegistry::getScriptByLang(lang).empty())) {
        region.clear();
        return true;
    }
    if (!extended_langs.empty()) {
        extended_langs.pop_back();
        return true;
    }
    return false;
}

} // namespace baseutils
