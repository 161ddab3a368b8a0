#pragma once

#include "game/display/results/PlaceDisplay.hpp"
#include "game/level/SegmentedBackdropLevel.hpp"
#include "game/objects/player/VeskPlayerSelect.hpp"
#include "platform/framework/GameObject.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/BonusCashInLevel.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The rink behind the cup results: three screens wide, one segment a page (the group table, the
// bracket, the winner page). Once the cup has ended the third segment holds the podium: the final's
// two countries and the winner of the match for third with their flags and characters, the user's
// place, the coins that place paid and the user's goals over the cup. It only shows: it pays nothing
// and saves nothing.
class ResultsLevel : public SegmentedBackdropLevel {
public:
    static constexpr int SEGMENTS = 3;
    static constexpr int WINNER_SEGMENT = 2;

    // The pedestal's bottom edge above the stage's bottom edge.
    static constexpr double PEDESTAL_ABOVE_BOTTOM = 12;
    static constexpr double SCORE_ABOVE_BOTTOM = 55;
    static constexpr double SCORE_GAP = 10;
    static constexpr int SCORE_DIGITS = 2;
    // Heights above the pedestal's centre and offsets from the page's middle of the three slots.
    static constexpr double FIRST_HEIGHT = 90;
    static constexpr double SIDE_HEIGHT = 65;
    static constexpr double SIDE_OFFSET = 140;
    static constexpr double FOURTH_OFFSET = 280;
    static constexpr double FOURTH_HEIGHT = 5;
    static constexpr double FLAG_ABOVE = 120;
    static constexpr double FLAG_RAISE_FOR_BADGE = 30;
    static constexpr double FOURTH_FLAG_ABOVE = 170;
    static constexpr double FLAG_SCALE = 1.2;
    static constexpr double BADGE_ABOVE = 80;
    static constexpr double FOURTH_LABEL_LEFT = 100;
    static constexpr double LABEL_RIGHT = 30;
    // The winnings label's lowest point stands this far above the top of the user's flag.
    static constexpr double LABEL_ABOVE_FLAG = 8;
    static constexpr double LABEL_ROTATION = -20;
    static constexpr double TEAR_LEFT_X = -37;
    static constexpr double TEAR_RIGHT_X = 15;
    static constexpr double TEAR_Y = -51;
    static constexpr double TEAR_FPS = 30;
    static constexpr double TEAR_SCALE = 0.8;

    // Draw layers: the badge shares the stands' layer (in front of them), the ice is 2.
    static constexpr int BADGE_GROUP = 0;
    static constexpr int PEDESTAL_GROUP = 3;
    static constexpr int FLAG_GROUP = 4;
    static constexpr int PLAYER_GROUP = 6;
    static constexpr int TEAR_GROUP = 7;
    static constexpr int TEXT_GROUP = 8;

    explicit ResultsLevel(veske::ALevelScreen* parentScreen);

    // Builds the podium from the cup as it stands; once, and only for a cup that has ended.
    void initWinnerScreen();
    void showWinScreen();
    void hideWinScreen();
    bool winnerScreenBuilt() const { return _pedestal != nullptr; }

    // The coins the cup paid for a final place: a medal's for 1 to 4, the place prize for a country
    // out in the knock-out stage, nothing for one out in the group stage or without a place.
    static int winnings(int place, bool reachedKnockOut);

    // The user's place; -1 before the podium is built or when the ranking does not find the country.
    int place() const { return _place; }
    int shownWinnings() const { return _winnings; }
    const platform::GameObjectPtr& pedestal() const { return _pedestal; }
    // The podium's characters in slot order (winner, runner-up, third), then the user's when fourth.
    const std::vector<VeskPlayerSelectPtr>& characters() const { return _characters; }
    const std::vector<platform::GameObjectPtr>& flags() const { return _flags; }
    // The user's character, on whichever slot it stands.
    const VeskPlayerSelectPtr& userCharacter() const { return _userCharacter; }
    const std::shared_ptr<PlaceDisplay>& placeBadge() const { return _badge; }
    const std::vector<platform::GameObjectPtr>& tears() const { return _tears; }
    const veske::NumberDisplayPtr& scoredDisplay() const { return _scored; }
    const veske::NumberDisplayPtr& receivedDisplay() const { return _received; }
    const platform::GameObjectPtr& scoreObject() const { return _score; }
    const platform::GameObjectPtr& winningsObject() const { return _label; }
    const veske::BonusCashInLevelPtr& winningsLabel() const { return _cash; }


private:
    VeskPlayerSelectPtr addCharacter(const std::string& playerID, double x, double y);
    void addFlag(const std::string& countryID, double x, double y);
    void addScore(double x0);
    void addTears(const VeskPlayerSelectPtr& character);
    void addWinnings(double x, double flagTop);
    void setPodiumVisible(bool value);
    int _place = PlaceDisplay::NO_PLACE;
    int _winnings = 0;
    platform::GameObjectPtr _pedestal;
    std::vector<VeskPlayerSelectPtr> _characters;
    std::vector<platform::GameObjectPtr> _flags;
    VeskPlayerSelectPtr _userCharacter;
    std::shared_ptr<PlaceDisplay> _badge;
    std::vector<platform::GameObjectPtr> _tears;
    veske::NumberDisplayPtr _scored;
    veske::NumberDisplayPtr _received;
    platform::GameObjectPtr _score;
    platform::GameObjectPtr _label;
    veske::BonusCashInLevelPtr _cash;
};

} // namespace rinkmash
