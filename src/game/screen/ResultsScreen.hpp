#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "RES_SCR" until its real screen exists: a backdrop, its id and a button on to "scr_level" that
// starts the user's next cup match, or a plain match against the computer while no cup is under way.
class ResultsScreen : public StandInLevelScreen {
public:
    ResultsScreen();

    // The screen change that starts the user's next cup match: a cup preset (1 in the group stage,
    // 2 in the knock-out stage) with the computer on the left, a character of the opponent country
    // as player 1 and the user's character as player 2. Undefined when the cup has no next match.
    static platform::Value nextMatchParams();

protected:
    platform::Value nextScreenParams() const override;
};

} // namespace rinkmash
