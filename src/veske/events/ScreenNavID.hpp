/*
 * String ids for changing screens: the event id, the screen ids it can name and the key they
 * travel under.
 */
#pragma once

namespace veske {

// Navigation ids: "ch_scr" changes the screen to params.screen.
struct ScreenNavID {
    static constexpr const char* CHANGE_SCREEN = "ch_scr";
    static constexpr const char* SCREEN_DEFAULT = "scr_def";
    static constexpr const char* SCREEN_MAIN_MENU = "scr_menu";
    static constexpr const char* SCREEN_LEVELS = "scr_lvls";
    static constexpr const char* SCREEN_LEVEL = "scr_level";
    static constexpr const char* SCREEN_CREDITS = "scr_cred";
    static constexpr const char* SCREEN_ACHIEVEMENTS = "scr_ach";
    static constexpr const char* SCREEN_PREVIOUS = "scr_prev";

    // Key in the params of CHANGE_SCREEN; its value is a screen id such as "scr_lvls".
    static constexpr const char* SCREEN_KEY = "screen";
};

} // namespace veske
