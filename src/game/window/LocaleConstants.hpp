#pragma once

namespace rinkmash {

// Language keys of the windows, each equal to its own name.
struct LocaleConstants {
    static constexpr const char* OFFLINE_UC = "OFFLINE_UC";
    static constexpr const char* NO_INTERNET = "NO_INTERNET";
    static constexpr const char* OK_UC = "OK_UC";
    static constexpr const char* SURRENDER = "SURRENDER";
    static constexpr const char* RESET_CUP = "RESET_CUP";
    static constexpr const char* CHOOSE_CONTROLS = "CHOOSE_CONTROLS";
    static constexpr const char* ACHIEVEMENTS = "ACHIEVEMENTS";
};

} // namespace rinkmash
