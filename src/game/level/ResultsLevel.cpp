/*
 * Builds the podium scene shown after a cup and switches it on and off. initWinnerScreen takes the
 * final and third-place results from Cup, works out the user's place and winnings, then adds the
 * pedestal, characters, flags, badge, score and winnings label. It needs the level to be set up
 * and the cup to have ended, and it builds only once, with _pedestal as the mark that it has. The
 * helpers record what they add in member lists, which setPodiumVisible later walks.
 */
#include "game/level/ResultsLevel.hpp"

#include "game/gameSetup/game/CupCoins.hpp"
#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/Match.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/framework/AnimationView.hpp"
#include "platform/framework/Camera.hpp"
#include "platform/framework/View.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/objects/art/ArtFollower.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rinkmash {

namespace {

// A still picture of the scene, centred on its position and out of touch's way.
platform::GameObjectPtr picture(const std::string& name, const std::string& texture, double scale = 1) {
    auto object = std::make_shared<platform::GameObject>(name);
    object->setTouchable(false);
    object->setUpdateCallEnabled(false);
    platform::ImagePtr image = std::make_shared<platform::Image>(veske::AAssets::getTexture(texture));
    image->setTouchable(false);
    image->setScaleX(scale);
    image->setScaleY(scale);
    object->setView(image);
    return object;
}

// Looks only in the first list of the match levels, so a team counts by having a match there.
// Empty match slots are skipped, and with no levels at all the answer is false.
bool reachedKnockOut(const std::string& team) {
    const auto& levels = Cup::matchLevels();
    if (levels.empty()) {
        return false;
    }
    for (const auto& match : levels.front()) {
        if (match && (match->team1ID() == team || match->team2ID() == team)) {
            return true;
        }
    }
    return false;
}

// An unknown country or one without players gives an empty id instead of failing.
std::string firstCharacter(const std::string& countryID) {
    auto country = CountryPresets::getCountry(countryID);
    return country && !country->players().empty() ? country->players().front() : std::string();
}

} // namespace

ResultsLevel::ResultsLevel(veske::ALevelScreen* parentScreen) : SegmentedBackdropLevel(parentScreen, SEGMENTS) {}

// A place alone does not pay. Third place without the knock-out gives 0, third place with it gives
// BRONZE, and a place such as 6 takes its amount from placePrize. A place below 1 means no ranking
// was found and also gives 0.
int ResultsLevel::winnings(int place, bool reachedKnockOut) {
    if (!reachedKnockOut || place < 1) {
        return 0;
    }
    switch (place) {
    case 1:
        return CupCoins::GOLD;
    case 2:
        return CupCoins::SILVER;
    case 3:
        return CupCoins::BRONZE;
    case 4:
        return CupCoins::POTATO;
    default:
        return CupCoins::placePrize(place);
    }
}

VeskPlayerSelectPtr ResultsLevel::addCharacter(const std::string& playerID, double x, double y) {
    auto character =
        std::make_shared<VeskPlayerSelect>(playerID, platform::Value::object({{"x", x}, {"y", y}}));
    character->setFigureGroup(PLAYER_GROUP);
    add(character);
    // The podium shows the character as unlocked, whatever its state in the player presets.
    character->setLocked(false);
    _characters.push_back(character);
    return character;
}

void ResultsLevel::addFlag(const std::string& countryID, double x, double y) {
    auto country = CountryPresets::getCountry(countryID);
    auto flag = picture("flag", country ? country->flagTextureName() : std::string(), FLAG_SCALE);
    flag->setGroup(FLAG_GROUP);
    flag->setPosition(x, y);
    add(flag);
    // The flag is recorded even when the country is unknown, because initWinnerScreen measures
    // _flags.back() straight after this call.
    _flags.push_back(flag);
}

void ResultsLevel::addScore(double x0) {
    // Without cup statistics the score stays at 0 and 0, and the row is still shown.
    int scored = 0;
    int received = 0;
    if (auto stats = veske::Game::statsAs<GameStats>(); stats && stats->cupStats()) {
        const auto& data = stats->cupStats()->data();
        scored = data->perCup_scoredGoals;
        received = data->perCup_receivedGoals;
    }
    auto row = std::make_shared<platform::Sprite>();
    row->setTouchable(false);
    _scored = std::make_shared<veske::NumberDisplay>(SCORE_DIGITS, scored, veske::NumberDisplay::TOP_RIGHT);
    // The row is laid out around x 0: the scored digits end SCORE_GAP left of it, the received
    // ones begin SCORE_GAP right of it, and the colon is centred between them. Numbers of
    // different length therefore do not move the colon.
    _scored->setX(-SCORE_GAP);
    _received =
        std::make_shared<veske::NumberDisplay>(SCORE_DIGITS, received, veske::NumberDisplay::TOP_LEFT);
    _received->setX(SCORE_GAP);
    auto colon = std::make_shared<platform::Image>(veske::AAssets::getTexture("colon"));
    colon->setX(-colon->width() / 2);
    colon->setY((_scored->height() - colon->height()) / 2);
    row->addChild(_scored);
    row->addChild(colon);
    row->addChild(_received);
    // The row's top edge so that the digits' middle sits on the anchor.
    row->setY(-_scored->height() / 2);
    // The holder keeps the row's offset inside the view, so the object's own position is the
    // anchor and not the row's corner.
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(row);
    _score = std::make_shared<platform::GameObject>("finalScore");
    _score->setTouchable(false);
    _score->setUpdateCallEnabled(false);
    _score->setRegistration(platform::Registration::TopLeft);
    _score->setView(holder);
    _score->setGroup(TEXT_GROUP);
    _score->setPosition(x0, _h - SCORE_ABOVE_BOTTOM);
    add(_score);
}

void ResultsLevel::addTears(const VeskPlayerSelectPtr& character) {
    auto atlas = veske::AAssets::getAtlas("atlas");
    // The tears are only decoration, so a missing atlas or animation leaves the character without
    // them and the rest of the scene goes on.
    if (!atlas) {
        return;
    }
    const double offsets[] = {TEAR_LEFT_X, TEAR_RIGHT_X};
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<platform::AnimationView> anim;
        try {
            anim = std::make_shared<platform::AnimationView>(atlas, "Player_Cry", TEAR_FPS, true);
        } catch (const std::exception&) {
            return;
        }
        if (i == 1) {
            // One animation serves both eyes, and the negative scale mirrors it for the second.
            anim->setScaleX(-TEAR_SCALE);
        }
        // The juggler advances the animation's frames, while the follower below keeps it at its
        // offset from the character.
        juggler()->add(anim);
        auto follower = std::make_shared<veske::ArtFollower>("tear");
        follower->killWithTarget = false;
        follower->setTouchable(false);
        follower->setOffset(std::make_shared<platform::Point>(platform::Point{offsets[i], TEAR_Y}));
        follower->setGroup(TEAR_GROUP);
        follower->setView(anim);
        add(follower);
        follower->setTarget(veske::PositionHandle(std::static_pointer_cast<platform::GameObject>(character)));
        _tears.push_back(follower);
    }
}

void ResultsLevel::addWinnings(double x, double flagTop) {
    _cash = std::make_shared<veske::BonusCashInLevel>("ico_coin", _winnings);
    // Centred on the anchor by what it draws: the row need not start at its origin.
    const auto bounds = _cash->getBounds(_cash.get());
    // Bounds that start at 10 and are 100 wide give an x of -60, so the drawing runs from -50 to
    // 50 around the anchor.
    _cash->setX(-(bounds.x + bounds.width / 2));
    // The lowest point of the tilted label below its anchor.
    const double turn = LABEL_ROTATION * std::numbers::pi / 180;
    double lowest = 0;
    // Which corner hangs lowest depends on the direction of the tilt, so all four are turned and
    // the largest y is kept. With corners at x -50 and 50, y 0 and 20, and a turn of -10 degrees,
    // the lower left one wins: 50 * 0.174 + 20 * 0.985, about 28.4. The label is later raised by
    // this amount, so its lowest corner clears the flag by LABEL_ABOVE_FLAG.
    for (double cx : {-bounds.width / 2, bounds.width / 2}) {
        for (double cy : {bounds.y, bounds.y + bounds.height}) {
            lowest = std::max(lowest, cx * std::sin(turn) + cy * std::cos(turn));
        }
    }
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(_cash);
    _label = std::make_shared<platform::GameObject>("winnings");
    _label->setTouchable(false);
    _label->setUpdateCallEnabled(false);
    _label->setRegistration(platform::Registration::TopLeft);
    _label->setView(holder);
    _label->setGroup(TEXT_GROUP);
    _label->setRotation(LABEL_ROTATION);
    // Above the user's flag: the pedestal's front holds the final score, and the characters stand
    // on it, so the label floats in the sky over the user's place.
    _label->setPosition(x + LABEL_RIGHT, flagTop - LABEL_ABOVE_FLAG - lowest);
    // A place that paid nothing shows no amount rather than a "+0".
    _label->setVisible(_winnings > 0);
    add(_label);
}

void ResultsLevel::initWinnerScreen() {
    // A cup still running has no podium yet: its final would show teams that have not played it.
    if (_pedestal || !_setUp || Cup::cupState() != Cup::ENDED_STATE) {
        return;
    }
    auto fin = Cup::finalMatch();
    auto third = Cup::thirdPlaceMatch();
    // Leaving before the pedestal exists means that a later call can still build the scene.
    if (!fin || !third) {
        return;
    }
    const double x0 = WINNER_SEGMENT * _w + _w / 2;
    const std::string& team = Cup::currentTeamID();
    _place = Cup::getPlayerCupPosition();
    // Must be worked out before addWinnings, which reads _winnings for both the amount and the
    // visibility.
    _winnings = winnings(_place, reachedKnockOut(team));

    _pedestal = picture("pedestal", "winner_pedestal");
    const double pedestalHeight = _pedestal->view() ? _pedestal->view()->height() : 0;
    // Pictures are placed by their centre, so half the height is taken off to put the pedestal's
    // bottom edge PEDESTAL_ABOVE_BOTTOM over the stage's lower edge. The characters' heights are
    // measured from this centre.
    const double base = _h - PEDESTAL_ABOVE_BOTTOM - pedestalHeight / 2;
    _pedestal->setGroup(PEDESTAL_GROUP);
    _pedestal->setPosition(x0, base);
    add(_pedestal);

    _badge = std::make_shared<PlaceDisplay>("placeBadge");
    _badge->setTouchable(false);
    _badge->setGroup(BADGE_GROUP);

    struct Slot {
        std::string country;
        double x;
        double height;
    };
    // The winner of the final stands in the middle, its loser on the left, and the winner of the
    // third-place match on the right.
    const Slot slots[] = {{fin->winner(), x0, FIRST_HEIGHT},
                          {fin->looser(), x0 - SIDE_OFFSET, SIDE_HEIGHT},
                          {third->winner(), x0 + SIDE_OFFSET, SIDE_HEIGHT}};
    double labelX = x0;
    double flagTop = 0;
    // A flag's y is its centre, so one at y 200 with a height of 40 has its top at 180.
    const auto topOf = [](const platform::GameObjectPtr& flag) {
        return flag->view() ? flag->y() - flag->view()->height() / 2 : flag->y();
    };
    for (const auto& slot : slots) {
        // With no current team nobody is the user, even if a slot's country id is empty as well.
        const bool user = !team.empty() && slot.country == team;
        const double y = base - slot.height;
        // The user's country is represented by the character the user played, the others by the
        // first of their roster.
        auto character =
            addCharacter(user ? Cup::currentPlayerID() : firstCharacter(slot.country), slot.x, y);
        character->setSelected(true);
        // The user's flag is raised further to leave room for the badge between it and the
        // character.
        addFlag(slot.country, slot.x, y - FLAG_ABOVE - (user ? FLAG_RAISE_FOR_BADGE : 0));
        if (user) {
            _userCharacter = character;
            _badge->setPosition(slot.x, y - BADGE_ABOVE);
            labelX = slot.x;
            flagTop = topOf(_flags.back());
        }
    }
    // The user's team is not among the first three, so its character stands beside them, crying
    // and deaf to touch. This covers every lower place, not just the fourth.
    if (!_userCharacter && !team.empty()) {
        const double x = x0 + FOURTH_OFFSET;
        const double y = base - FOURTH_HEIGHT;
        auto character = addCharacter(Cup::currentPlayerID(), x, y);
        character->setCry(true);
        character->setEnabled(false);
        character->setTouchable(false);
        character->picture()->setTouchable(false);
        addFlag(team, x, y - FOURTH_FLAG_ABOVE);
        _badge->setPosition(x, y - BADGE_ABOVE);
        _userCharacter = character;
        // The label is moved left of the character here, whereas on the podium it uses the
        // character's own x.
        labelX = x - FOURTH_LABEL_LEFT;
        flagTop = topOf(_flags.back());
        addTears(character);
    }
    // A ranking that did not find the country shows no place at all.
    _badge->setPlace(_place);
    add(_badge);
    addScore(x0);
    addWinnings(labelX, flagTop);
}

void ResultsLevel::setPodiumVisible(bool value) {
    // Before the scene is built there is nothing to switch. Once _pedestal is set the badge exists
    // too, so it needs no test of its own. The score and the winnings label are not changed here.
    if (!_pedestal) {
        return;
    }
    _pedestal->setVisible(value);
    for (const auto& character : _characters) {
        character->setFigureVisible(value);
    }
    for (const auto& flag : _flags) {
        flag->setVisible(value);
    }
    _badge->setVisible(value);
}

void ResultsLevel::showWinScreen() {
    setPodiumVisible(true);
}

void ResultsLevel::hideWinScreen() {
    setPodiumVisible(false);
}

} // namespace rinkmash
