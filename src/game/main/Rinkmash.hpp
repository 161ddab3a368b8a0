#pragma once

#include "game/main/RinkmashConfig.hpp"
#include "game/main/UsageClock.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
}

namespace veske {
class AFontManager;
}

namespace rinkmash {

struct GameModel;
class PlayerPickScreen;

// The app's main class and composition root: the engine settings the game needs, the title picture
// over the loading bar, the asset registry, and in initializeGame the sounds, skins, the game model
// (cup, user data, statistics, achievements), the analytics start events, the rate prompt,
// advertisements, the games service and the seven screens, before it shows "scr_menu".
class Rinkmash : public veske::VeskEngine {
public:
    // The named nine-slice skins of the windows and panels, from the loaded atlas.
    static void registerSkins();
    static constexpr const char* VERSION = "1.0.29.00";
    // The narrowest stage in points (see the constructor).
    static constexpr double MINIMUM_STAGE_WIDTH = 800;
    // The stage the screens are laid out for, in points, and the scales the atlas is drawn at.
    static constexpr double BASE_WIDTH = 720.0;
    static constexpr double BASE_HEIGHT = 480.0;
    static constexpr double ASSET_SIZES[] = {0.44, 0.66, 1.0, 1.5};
    // The scale whose atlas a start on a screen of that many pixels loads.
    static double scaleFactorFor(double screenWidth, double screenHeight);

    explicit Rinkmash(RinkmashConfig config = {});
    ~Rinkmash() override;

    static double getAvgFps();
    static void setAvgFps(double value);

    // Two analytics events, "error" and "errorStackTrace" (the trace cut into its first 80
    // characters and the next 99), each sampled on its own like every event.
    bool uncaughtErrorReport(int errorID, const std::string& message, const std::string& name,
                             const std::string& stackTrace) override;
    // With exactly one argument, puts that language first in the chain (nothing is stored).
    void setLang(const std::vector<std::string>& args);
    void handleEnterFrame(double timeDelta) override;
    void onGGSignedIn(bool loggedIn);
    void onRateBoxPermanentlyOff();
    void onMobileAppExit() override {}
    void onMobileDeactivate() override;
    void showAchievement(const std::shared_ptr<veske::IAchievement>& ach) override;

    // The model start-up built (none before initializeGame).
    GameModel* model() const { return _model.get(); }
    const std::shared_ptr<PlayerPickScreen>& playerPickScreen() const { return _playerPickScreen; }
    const RinkmashConfig& config() const { return _config; }

protected:
    void loadAssets() override;
    std::vector<std::string> expectedLocaleKeys() const override;
    void initializeGame() override;
    void handlePlayingChange(bool value) override;
    void handleStageDeactivated() override;
    void handleStageActivated() override;

private:
    void registerConsoleCommands();
    // The rate prompt's extension from the configuration ("ratePrompt"); unsupported without it,
    // and then no dialog is made.
    void setUpRatePrompt();
    // The background music, looping; it starts once the menu's first frame is on screen.
    void startMusicAfterFirstFrame();
    void startMusic();
    void logDebugInfo(const std::string&) {}

    RinkmashConfig _config;
    UsageClock _usageClock;
    std::shared_ptr<platform::Image> _title;
    std::unique_ptr<GameModel> _model;
    std::unique_ptr<veske::AFontManager> _fontManager;
    std::shared_ptr<PlayerPickScreen> _playerPickScreen;
    platform::Connection _signInConnection;
    platform::Connection _rateOffConnection;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace rinkmash
