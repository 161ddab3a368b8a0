#pragma once

#include <optional>
#include <string>
#include <vector>

namespace baseutils {

class LocaleUtil {
public:
    // The app's language ids that match the user's preferences, best first, spelled as in
    // appLocales and each at most once. For each preference in turn: the id itself, its canonical
    // form and its parents, then its siblings among the preferences (the fallback, appended last,
    // included), then its siblings among the app's ids. With addAll the ids no preference reached
    // follow in app order. Ids compare without regard to case, "-" and "_" alike.
    static std::vector<std::string> sortLanguagesByPreference(
        const std::vector<std::string>& appLocales, std::vector<std::string> systemPreferences,
        const std::optional<std::string>& ultimateFallbackLocale = {}, bool addAll = false);
    // Lower case, "-" replaced by "_".
    static std::string normalize(const std::string& id);
};

} // namespace baseutils
