#pragma once

#include "veske/screen/ALevelScreen.hpp"

namespace rinkmash {

// The host screen of the two-player match ("SS_MP_SCREEN"): it builds a SplitScreenLevel with the
// settings of preset 3, player 1 on the second touch set (channel 1) and player 2 on the main set
// (channel 2). The activation's parameters may carry the two character ids "player1" and "player2".
class SplitScreenMatchScreen : public veske::ALevelScreen {
public:
    SplitScreenMatchScreen();

    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    void deactivateScreen() override;
};

} // namespace rinkmash
