/*
 * Stands two chosen characters on the ice and swaps them as the set-up's arrows are pressed. The
 * constructor only remembers the starting ids, and the figures are made in initializeLevel, once
 * the stage size is known. From then on each figure holds its current id, which the next and
 * previous calls read and replace.
 */
#include "game/level/MultiplayerPlayerPickLevel.hpp"

#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/level/PlayerPickLevel.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/display/Image.hpp"

namespace rinkmash {

MultiplayerPlayerPickLevel::MultiplayerPlayerPickLevel(veske::ALevelScreen* parentScreen, int numOfSegments,
                                                       std::string player1ID, std::string player2ID)
    : BasicLevel(parentScreen), _player1InitPreset(std::move(player1ID)),
      _player2InitPreset(std::move(player2ID)) {
    levelSizeMultiplier = numOfSegments;
}

VeskPlayerSelectPtr MultiplayerPlayerPickLevel::makeFigure(const std::string& id, double x) {
    auto figure =
        std::make_shared<VeskPlayerSelect>(id, platform::Value::object({{"x", x}, {"y", _playerOffsetY}}));
    figure->setFigureGroup(PlayerPickLevel::PLAYER_GROUP);
    figure->setPosition(x, _playerOffsetY);
    platform::DisplayObjectPtr picture = WindowParts::image("shadow");
    // Without the texture an empty image stands in, so the shadow still has a picture to work
    // with.
    if (!picture) {
        picture = std::make_shared<platform::Image>(nullptr);
    }
    picture->setTouchable(false);
    auto shadow = std::make_shared<veske::Shadow>(
        "pShadow", veske::PositionHandle(std::static_pointer_cast<platform::GameObject>(figure)), picture);
    // The figures stand still: the shadow is placed once, at the figure's feet.
    shadow->setUpdateCallEnabled(false);
    shadow->setTouchable(false);
    shadow->setGroup(PlayerPickLevel::SHADOW_GROUP);
    shadow->baseScaleX = PlayerPickLevel::SHADOW_SCALE;
    shadow->baseScaleY = PlayerPickLevel::SHADOW_SCALE;
    shadow->setPosition(x, _playerOffsetY + PlayerPickLevel::SHADOW_OFFSET);
    // The shadow shrinks by the ratio of the figure's y to its own. At y 343, with the offset of
    // 48, that is 343 / 391, about 0.88, and times the base scale of 0.7 about 0.61.
    const double s = _playerOffsetY / (_playerOffsetY + PlayerPickLevel::SHADOW_OFFSET);
    if (const auto& graphic = shadow->graphic()) {
        graphic->setScaleX(s * shadow->baseScaleX);
        graphic->setScaleY(s * shadow->baseScaleY);
    }
    add(figure);
    add(shadow);
    return figure;
}

void MultiplayerPlayerPickLevel::initializeLevel() {
    // The base learns the stage's size; the figures' drawing groups keep them in front of its layers.
    BasicLevel::initializeLevel();
    const double w = stageWidth();
    // This must be set before makeFigure, which takes the y of figure and shadow from it. A stage
    // 480 high gives 343. On one 960 wide the figures stand at 300 and 660, each 180 from the
    // middle.
    _playerOffsetY = stageHeight() - ROW_ABOVE_BOTTOM;
    _player1 = makeFigure(_player1InitPreset, player1X(w));
    _player2 = makeFigure(_player2InitPreset, player2X(w));
}

void MultiplayerPlayerPickLevel::step(const VeskPlayerSelectPtr& figure, bool forward) {
    // Before the level is set up there is no figure, so an arrow pressed early does nothing.
    if (!figure) {
        return;
    }
    // The step starts from the id the figure wears now, not from the initial preset, so repeated
    // presses walk on through the unlocked characters.
    const std::string id = forward ? PlayerPresets::getNextUnlockedPlayer(figure->playerID())
                                   : PlayerPresets::getPrevUnlockedPlayer(figure->playerID());
    figure->changePlayerGraphic(id);
}

void MultiplayerPlayerPickLevel::player1Next() {
    step(_player1, true);
}
void MultiplayerPlayerPickLevel::player1Prev() {
    step(_player1, false);
}
void MultiplayerPlayerPickLevel::player2Next() {
    step(_player2, true);
}
void MultiplayerPlayerPickLevel::player2Prev() {
    step(_player2, false);
}

} // namespace rinkmash
