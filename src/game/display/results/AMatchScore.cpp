/*
 * Builds and updates the parts common to a shown match, leaving their placing to the derived class
 * through layout(). The score setters change a number and lay out at once, while setFlags and
 * setBackground only swap pictures and names, so their caller runs layout() afterwards. After
 * dispose() the parts are gone and the score accessors must not be used.
 */
#include "game/display/results/AMatchScore.hpp"

#include "game/display/results/ResultFlags.hpp"
#include "veske/display/button/BonusLine.hpp"

namespace rinkmash {

using veske::NumberDisplay;
using veske::requireTexture;

AMatchScore::AMatchScore(const std::string& background, const std::string& team1, const std::string& team2,
                         int score1Registration, int score2Registration)
    : _team1(team1), _team2(team2), _backgroundName(background) {
    _background = std::make_shared<platform::Image>(requireTexture(background));
    _flag1 = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(team1)));
    _score1 = std::make_shared<NumberDisplay>(2, 0, score1Registration, "b");
    _colon = std::make_shared<platform::Image>(requireTexture("colonb"));
    _score2 = std::make_shared<NumberDisplay>(2, 0, score2Registration, "b");
    _flag2 = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(team2)));
    // The background is added first so that it lies beneath the rest. No layout() here: it is pure
    // virtual in this class, so the derived constructor has to make the first call.
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_background), platform::DisplayObjectPtr(_flag1),
          platform::DisplayObjectPtr(_score1), platform::DisplayObjectPtr(_colon),
          platform::DisplayObjectPtr(_score2), platform::DisplayObjectPtr(_flag2)}) {
        addChild(part);
    }
}

void AMatchScore::setTeam1Score(int value) {
    _score1->setNumber(value);
    layout();
}

void AMatchScore::setTeam2Score(int value) {
    _score2->setNumber(value);
    layout();
}

void AMatchScore::setFlags(const std::string& team1, const std::string& team2) {
    _team1 = team1;
    _team2 = team2;
    _flag1->setTexture(requireTexture(resultFlagTextureName(team1)));
    _flag2->setTexture(requireTexture(resultFlagTextureName(team2)));
}

void AMatchScore::setBackground(const std::string& name) {
    if (name != _backgroundName) {
        // The name is stored after the texture is set, so backgroundName() does not run ahead of
        // the picture.
        _background->setTexture(requireTexture(name));
        _backgroundName = name;
    }
}

void AMatchScore::dispose() {
    if (disposed()) {
        return;
    }
    removeChildren(0, -1, true);
    _background.reset();
    _flag1.reset();
    _score1.reset();
    _colon.reset();
    _score2.reset();
    _flag2.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
