#pragma once

#include "veske/screen/Screen.hpp"

#include <string>
#include <vector>

namespace rinkmash {

// What every stand-in screen shows: its id as the title, a line of text, a button that sends
// "ch_scr" to the next screen of the round and one that goes back with "scr_prev".
class StandInContent {
public:
    // Returns the two buttons (next, back) for the screen to register.
    static std::vector<platform::DisplayObjectPtr> build(veske::Screen& screen, const std::string& screenID,
                                                         const std::string& nextScreenID,
                                                         const std::string& caption);
};

} // namespace rinkmash
