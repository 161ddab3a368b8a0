#pragma once

#include "game/assets/SoundAssets.hpp"
#include "game/level/GameScreenID.hpp"
#include "game/level/PlayerPickLevel.hpp"
#include "game/screen/pick/GroupPicker.hpp"
#include "game/screen/pick/PlayerStatDisplay.hpp"
#include "game/screen/pick/TeamPicker.hpp"
#include "game/screen/pick/TrophyRoom.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/CashDisplay.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/SoundButton3S.hpp"
#include "veske/screen/ALevelScreen.hpp"

#include <memory>
#include <string>

namespace rinkmash {

class Player;

// The cup's set-up: the trophy room, the group page and the country page, where a country and its
// character are chosen (a locked character is bought here), then on to the cup's results screen.
class PlayerPickScreen : public veske::ALevelScreen {
public:
    static constexpr const char* ID = GameScreenID::PLAYER_PICK;
    static constexpr const char* RESULTS_SCREEN = GameScreenID::RESULTS;
    static constexpr const char* SHOW = "show";
    static constexpr const char* SHOW_PLAYER = "PLAYER";
    static constexpr const char* SHOW_TROPHY = "TROPHY";
    static constexpr const char* TRACK_BOUGHT = "player_bought";
    static constexpr const char* LOCKED_SOUND = SoundAssets::Locked_Character;
    static constexpr const char* UNLOCK_SOUND = SoundAssets::Unlock_Character;
    static constexpr int SEGMENTS = 9;
    static constexpr double STEP = 0.7;

    enum State {
        PICK_GROUP = 0,
        PICK_TEAM = 1,
        PICK_PLAYER = 2,
        TROPHY_ROOM = 3,
        TROPHY_TO_GROUP_ANIM = 4,
        GROUP_TO_TROPHY_ANIM = 5,
        GROUP_TO_TEAM_ANIM = 6,
        TEAM_TO_GROUP_ANIM = 7,
        TEAM_TO_PLAYER_ANIM = 8,
        TEAM_TO_TROPHY_ANIM = 10,
    };

    // What the unlock of a character asks for now.
    struct UnlockOffer {
        int price = 0;
        std::string currency;
        bool enough = false;
    };
    // Diamonds when the character has a diamond price, else coins.
    static UnlockOffer unlockOffer(const Player& player, int coins, int diamonds);

    // A clock of its own for tests; by default the screen's tweens run on the app's frames.
    explicit PlayerPickScreen(std::shared_ptr<platform::Juggler> clock = nullptr);
    ~PlayerPickScreen() override;

    bool doGameAction(const std::string& id, const platform::Value& params = {}) override;
    bool onMobileKeyPressed(const platform::KeyInput& key) override;
    void deactivateScreen() override;
    void onMobileDeactivate() override;

    int state() const { return _state; }
    void changeState(int newState);
    void next();
    void back();

    void groupSelected(const std::string& groupID, const std::string& teamID);
    void teamSelected(const std::string& teamID, const platform::Value& params);
    void playerSelected(const VeskPlayerSelectPtr& playerSelect);
    void onConfirmationWindowAnswer(bool answer, const platform::Value& params);
    void changeGroup(const std::string& groupID, const std::string& teamID);
    void changeTeam(const std::string& teamID);
    void setGroup(const std::string& groupID, const std::string& teamID);
    void setTeam(const std::string& teamID);
    void setPlayer(const std::string& playerID = "");
    // The two entry layouts, placed at once.
    void initializeToTrophyState();
    void initializeToTeamState();

    const std::shared_ptr<TrophyRoom>& trophyRoomRef() const { return trophyRoom; }
    const std::shared_ptr<GroupPicker>& groupPicker() const { return _groupPicker; }
    const std::shared_ptr<TeamPicker>& teamPicker() const { return _teamPicker; }
    const std::shared_ptr<PlayerStatDisplay>& statDisplay() const { return _stats; }
    // The rink with the characters, once it is set up (none before the screen's activation).
    PlayerPickLevel* pickLevel() const {
        return _pickLevel && _pickLevel->isSetUp() ? _pickLevel.get() : nullptr;
    }
    const veske::ButtonPtr& nextButton() const { return _next; }
    const veske::ButtonPtr& backButton() const { return _back; }
    const std::shared_ptr<veske::PurchaseDialog>& unlockPrompt() const { return _prompt; }
    platform::Juggler& clock() { return *_clock; }

    // The main class shows its games-service button after a sign-in.
    std::shared_ptr<TrophyRoom> trophyRoom;

protected:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    void onStateReady() override;

private:
    void layoutCommon();
    void dismissPrompts();
    void armPlayerReport();
    void trophyEntry(double at, std::function<void()> done);
    void trophyExit();
    void teamEntry(double at, std::function<void()> done);
    void teamExit();
    void groupButtonsUp(double at);
    void buttonsDown(double at);
    void slideY(const platform::DisplayObjectPtr& o, double to, double duration, double delay, bool in,
                std::function<void()> done = {});
    void fade(const platform::DisplayObjectPtr& o, double to, double duration, double delay);
    void setIcons(const char* backIcon, const char* nextIcon);
    void placeCountersStacked(double offsetY);
    void placeCountersInRow(double offsetY);
    int currentSegment() const;
    // Moves the rink's camera; `done` runs when it rests on the segment (at once without a rink).
    void moveCamera(int segment, double delay, std::function<void()> done = {});
    void playSound(const char* id);

    std::shared_ptr<platform::Juggler> _clock;
    platform::ScopedConnection _frame;
    int _state = TROPHY_ROOM;
    double _w;
    double _h;
    std::shared_ptr<PlayerPickLevel> _pickLevel;
    std::shared_ptr<GroupPicker> _groupPicker;
    std::shared_ptr<TeamPicker> _teamPicker;
    std::shared_ptr<veske::Button> _coins;
    std::shared_ptr<veske::Button> _diamonds;
    std::shared_ptr<PlayerStatDisplay> _stats;
    std::shared_ptr<veske::SoundButton3S> _sound;
    veske::ButtonPtr _next;
    veske::ButtonPtr _back;
    std::shared_ptr<veske::PurchaseDialog> _prompt;
    platform::ScopedConnection _promptAnswer;
    platform::ScopedConnection _playerReport;
    platform::ScopedConnection _groupIn;
    platform::ScopedConnection _cameraDone;
    std::string pendingGroupIDChange;
    std::string pendingTeamIDChange;
    bool _confirmAnswered = false;
};

} // namespace rinkmash
