#pragma once

#include "veske/screen/ACreditsScreen.hpp"

namespace rinkmash {

// "scr_cred" until its real screen exists: its id and a button back to the main menu.
class CreditsScreen : public veske::ACreditsScreen {
public:
    CreditsScreen();
};

} // namespace rinkmash
