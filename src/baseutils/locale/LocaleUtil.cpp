/*
 * Ids are brought to one spelling, and the app's ids are then ranked against the user's
 * preferences. A map from each normalised id to its place in appLocales drives the ranking: a hit
 * adds the original spelling to the result and removes the entry, so no id comes out twice. The
 * order of the promote calls is therefore the order of the result.
 */
#include "baseutils/locale/LocaleUtil.hpp"

#include "baseutils/locale/LocaleId.hpp"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace baseutils {

std::string LocaleUtil::normalize(const std::string& id) {
    std::string out;
    out.reserve(id.size());
    for (char c : id) {
        // The cast matters: std::tolower is undefined for a negative char, which a byte above 127
        // can be.
        out += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::vector<std::string> LocaleUtil::sortLanguagesByPreference(const std::vector<std::string>& appLocales,
                                                               std::vector<std::string> systemPreferences,
                                                               const std::optional<std::string>& fallback,
                                                               bool addAll) {
    std::vector<std::string> apps;
    apps.reserve(appLocales.size());
    for (const auto& a : appLocales) {
        apps.push_back(normalize(a));
    }
    std::vector<std::string> prefs;
    for (const auto& p : systemPreferences) {
        prefs.push_back(normalize(p));
    }
    if (fallback && !fallback->empty()) {
        const std::string f = normalize(*fallback);
        // A fallback that the user already prefers keeps its earlier rank; otherwise it goes last.
        if (std::find(prefs.begin(), prefs.end(), f) == prefs.end()) {
            prefs.push_back(f);
        }
    }
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        index[apps[i]] = i; // a later id that normalises alike holds the entry
    }
    std::vector<std::string> result;
    auto promote = [&](const std::string& text) {
        auto it = index.find(text);
        if (it != index.end()) {
            result.push_back(appLocales[it->second]);
            index.erase(it);
        }
    };
    std::vector<LocaleId> parsedPrefs, parsedApps;
    for (const auto& q : prefs) {
        parsedPrefs.push_back(LocaleId::fromString(q));
    }
    for (const auto& a : apps) {
        parsedApps.push_back(LocaleId::fromString(a));
    }
    for (std::size_t k = 0; k < prefs.size(); ++k) {
        const std::string& p = prefs[k];
        promote(p);
        LocaleId id = LocaleId::fromString(p);
        promote(id.toString());
        while (id.transformToParent()) {
            promote(id.toString());
        }
        // id was changed by the walk through its parents, so siblings are compared with the
        // untouched parse of the same preference.
        const LocaleId& self = parsedPrefs[k];
        for (std::size_t j = 0; j < prefs.size(); ++j) {
            if (self.isSiblingOf(parsedPrefs[j])) {
                promote(prefs[j]);
            }
        }
        for (std::size_t j = 0; j < apps.size(); ++j) {
            if (self.isSiblingOf(parsedApps[j])) {
                // Ids placed earlier have left the index, so promoting them again does nothing.
                promote(apps[j]);
            }
        }
    }
    if (addAll) {
        for (const auto& a : apps) {
            promote(a);
        }
    }
    return result;
}

} // namespace baseutils
