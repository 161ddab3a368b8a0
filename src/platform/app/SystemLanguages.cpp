/*
 * Builds the list of preferred languages from the first source that yields something: the override
 * variable, SDL's locales, then the POSIX environment variables. A non-empty override is final,
 * even if none of its items is usable. Every candidate passes through localeIdFromPosix() and
 * addUnique(), so spellings are unified before duplicates are dropped.
 */
#include "platform/app/SystemLanguages.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace platform {

std::string localeIdFromPosix(const std::string& posix) {
    std::string s = posix;
    // Drop the encoding and modifier: "sr_RS.UTF-8@latin" -> "sr_RS".
    if (auto cut = s.find_first_of(".@"); cut != std::string::npos) {
        s.resize(cut);
    }
    // Tested after the cut, so "C.UTF-8" is also recognised as naming no language.
    if (s.empty() || s == "C" || s == "POSIX") {
        return "";
    }
    std::replace(s.begin(), s.end(), '_', '-');
    auto dash = s.find('-');
    std::string lang = s.substr(0, dash);
    for (auto& c : lang) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (dash == std::string::npos) {
        return lang;
    }
    std::string country = s.substr(dash + 1);
    for (auto& c : country) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A trailing separator leaves no country: "cs_" gives "cs".
    return country.empty() ? lang : lang + "-" + country;
}

namespace {
void addUnique(std::vector<std::string>& out, const std::string& id) {
    // The first occurrence keeps its place, which preserves the order of preference.
    if (!id.empty() && std::find(out.begin(), out.end(), id) == out.end()) {
        out.push_back(id);
    }
}

void addList(std::vector<std::string>& out, const char* text, char sep) {
    // getenv() returns null for an unset variable.
    if (text == nullptr) {
        return;
    }
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, sep)) {
        addUnique(out, localeIdFromPosix(item));
    }
}
} // namespace

std::vector<std::string> systemLanguages() {
    std::vector<std::string> out;
    if (const char* forced = std::getenv("RINKMASH_LANGUAGES"); forced && *forced) {
        addList(out, forced, ',');
        return out;
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null, and the whole array is released
        // by one SDL_free().
        for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
            std::string id = l->language;
            if (l->country != nullptr) {
                id += "_";
                id += l->country;
            }
            addUnique(out, localeIdFromPosix(id));
        }
        SDL_free(locales);
    }
    if (out.empty()) {
        addList(out, std::getenv("LANGUAGE"), ':');
        addList(out, std::getenv("LC_ALL"), ':');
        addList(out, std::getenv("LC_MESSAGES"), ':');
        addList(out, std::getenv("LANG"), ':');
    }
    return out;
}

} // namespace platform
