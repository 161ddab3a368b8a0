#pragma once

#include "game/level/BasicLevel.hpp"
#include "game/objects/player/VeskPlayerSelect.hpp"
#include "veske/objects/art/Shadow.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The rink behind the two-player set-up: the backdrop one or more screens wide with the two picked
// characters standing on the ice, player 1 on the left and player 2 on the right, each with its
// shadow. The arrows of the set-up step either side through the unlocked characters; touching a
// figure only makes it wave.
class MultiplayerPlayerPickLevel : public BasicLevel {
public:
    static constexpr double ROW_ABOVE_BOTTOM = 137;
    // How far in from the quarter points of the stage the two figures stand.
    static constexpr double INSET_X = 60;

    MultiplayerPlayerPickLevel(veske::ALevelScreen* parentScreen, int numOfSegments, std::string player1ID,
                               std::string player2ID);

    void player1Next();
    void player1Prev();
    void player2Next();
    void player2Prev();

    // Empty until the level is set up.
    const VeskPlayerSelectPtr& player1() const { return _player1; }
    const VeskPlayerSelectPtr& player2() const { return _player2; }
    double playerOffsetY() const { return _playerOffsetY; }
    // The x of each figure's spot on a stage of the given width.
    static double player1X(double stageWidth) { return stageWidth / 2 - (stageWidth / 4 - INSET_X); }
    static double player2X(double stageWidth) { return stageWidth / 2 + (stageWidth / 4 - INSET_X); }

protected:
    void initializeLevel() override;

private:
    VeskPlayerSelectPtr makeFigure(const std::string& id, double x);
    static void step(const VeskPlayerSelectPtr& figure, bool forward);

    std::string _player1InitPreset;
    std::string _player2InitPreset;
    double _playerOffsetY = 343;
    VeskPlayerSelectPtr _player1;
    VeskPlayerSelectPtr _player2;
};

} // namespace rinkmash
