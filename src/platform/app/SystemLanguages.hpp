#pragma once

#include <string>
#include <vector>

namespace platform {

// The user's preferred languages, best first, as "ll-CC" ids ("cs-CZ", "en-US", or "en" when no
// country is known). RINKMASH_LANGUAGES (comma separated) overrides them, for tests and players.
std::vector<std::string> systemLanguages();

// "cs_CZ.UTF-8" -> "cs-CZ", "pt_BR" -> "pt-BR", "de" -> "de"; "C" and "POSIX" -> "".
std::string localeIdFromPosix(const std::string& posix);

} // namespace platform
