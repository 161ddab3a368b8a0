#pragma once

#include "game/level/GameScreenID.hpp"
#include "game/window/CloseAppConfirmWindow.hpp"
#include "game/window/LanguageWindow.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/state/RunState.hpp"
#include "veske/display/BonusCashInLevel.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/SoundButton3S.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ALevelScreen.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rinkmash {

class GoogleGamesUtils;

// The main menu, "scr_menu": the cup, the two-player mode and the credits, the sound and the
// language, the games service (sign-in, its achievements and leaderboards views, the one-time
// sign-in bonus), the maker's page and the exit, over a still rink.
class MainScreen : public veske::ALevelScreen {
public:
    static constexpr const char* SCREEN_ID = veske::ScreenNavID::SCREEN_MAIN_MENU;
    static constexpr const char* CUP_PICK_SCREEN = GameScreenID::PLAYER_PICK;
    static constexpr const char* TWO_PLAYER_SCREEN = GameScreenID::TWO_PLAYER_SET_UP;
    static constexpr const char* LANGUAGE_WINDOW = LanguageWindow::LANGUAGE_WINDOW;
    static constexpr const char* CLOSE_APP_WINDOW = CloseAppConfirmWindow::CLOSE_APP_CONFIRM_WINDOW;
    static constexpr const char* SIGN_IN_ICON = "google_play";
    static constexpr const char* SYNC_ICON = "btn_ico_restart";
    static constexpr const char* LEADERBOARDS_ICON = "btn_ico_winscreen";
    static constexpr const char* BONUS_ICON = "ico_coin";
    static constexpr double BONUS_ROTATION_DEGREES = -30;
    static constexpr const char* DEFAULT_FLAG = "flag_default";
    static constexpr const char* FLAG_KEY = "__LANG_TEXTURE";
    static constexpr int MARGIN = 10;

    MainScreen();
    ~MainScreen() override;

    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    bool onMobileKeyPressed(const platform::KeyInput& event) override;
    void deactivateScreen() override;

    // Quits the app and sends it the exiting notice, so that the engine's exit hook runs.
    static void exitApp();
    // What exitApp does, replaceable by tests.
    static constexpr platform::RunValue<std::function<void()>, struct MainScreenExitHook> exitHook{};

    void onCloseAppWindowAnswer(int answer);
    void onSignedInGoogleGames(bool success);
    void onSyncedGoogleGames(bool success);
    void onLanguageChanged(const std::string& langID);

    veske::ButtonPtr playBtn;
    veske::ButtonPtr multiPlayBtn;
    veske::ButtonPtr creditsBtn;
    veske::ButtonPtr closeBtn;
    std::shared_ptr<veske::SoundButton3S> soundsBtn;
    // Null when a single language is loaded.
    veske::ButtonPtr languageBtn;
    veske::ButtonPtr logoBtn;
    GoogleGamesUtils* googleGamesUtils = nullptr;
    // Null when the device has no games service; the leaderboards button and the badge with it.
    veske::ButtonPtr ggSignInBtn;
    veske::ButtonPtr ggLeaderboardsBtn;
    std::shared_ptr<veske::BonusCashInLevel> logInBonusSprite;

protected:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;

private:
    void buildControls();
    void placeLanguageButton();
    // Opens the window of a menu id.
    bool openWindowByID(const std::string& id);
    void setUpGamesService();
    // What the games-service button does now: disable itself and sign in, or sync, or (enabled)
    // open the service's achievements view.
    void setSignInAction(std::function<void()> action, bool disableFirst);
    void setSignInIcon(const std::string& texture);
    // Pays the one-time sign-in bonus and takes the badge off once it is paid.
    void payBonus();
    static platform::TexturePtr flagTexture(const std::string& name);

    std::map<std::string, std::function<veske::ExternalWindowPtr()>> _windows;
    platform::ScopedConnection _localeConnection;
    platform::ScopedConnection _closeAnswerConnection;
    platform::ScopedConnection _signInConnection;
    platform::ScopedConnection _syncConnection;
};

} // namespace rinkmash
