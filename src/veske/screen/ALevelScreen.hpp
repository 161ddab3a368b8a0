#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/RenderTexture.hpp"
#include "veske/levels/ALevel.hpp"
#include "veske/screen/Screen.hpp"

#include <memory>

namespace veske {

// A screen that owns a level. Each activation builds a new level and hands it to the framework; the
// screen manager waits until the level reports itself initialised, then shows the screen and the
// level starts. While the screen is shown the level is the framework's current state; leaving the
// screen replaces it by an empty state, and the framework destroys it.
//
// Windows of the screen pause play while they are open (when they stop the simulation), the level's
// game events join the screen's chain, keys go to the window, then the level, then the screen.
class ALevelScreen : public Screen {
public:
    ALevelScreen();
    ~ALevelScreen() override;

    // Makes the level of an activation; the base picks getLevel(params.level, else 0).
    virtual ALevelPtr createLevel(const platform::Value& params = {});

    void renderToTexture(platform::RenderTexture& renderTexture) override;
    void onTransitionStart() override;
    void onScreenReady() override;
    platform::Signal<>* activateScreen(const platform::Value& params = {}) override;
    void deactivateScreen() override;
    void showScreen() override;
    void hideScreen() override;

    // A capture of the level into a texture of the stage's size; false when none could be made.
    bool createLevelScreenShot();
    void disposeLevelScreenShot();

    bool onMobileKeyPropagate(const platform::KeyInput& key) override;
    void onMobileDeactivate() override;
    void onMobileActivate() override;

    int currentLevelNumber() const { return _currentLevelNumber; }
    const ALevelPtr& currentLevel() const { return _level; }
    platform::Signal<>& onActivationComplete_Sig() { return _onActivationComplete_Sig; }
    const platform::ImagePtr& levelScreenShot() const { return _levelScreenShot; }

    void dispose() override;

protected:
    virtual ALevelPtr getLevel(int) { return nullptr; }
    // The level exists and is subscribed but not yet handed to the framework.
    virtual void preInitializeLevel(const platform::Value&) {}
    void onStateReadySignalReceived();
    virtual void onStateReady();

    void onExternalWindowWillOpen() override;
    void onExternalWindowWillClose() override;
    void onExternalWindowClosed() override;
    void onWindowTookSlot(ExternalWindow& window) override;
    void onWindowLeftSlot() override;

    ALevelPtr _level;
    platform::Value activationParams;

private:
    void restartLevel();
    void restartLevelLite();
    void unsubscribeLevel();

    int _currentLevelNumber = -1;
    platform::Signal<> _onActivationComplete_Sig;
    platform::RenderTexturePtr levelRenderTexture;
    platform::ImagePtr _levelScreenShot;
    bool prevGamePlayingState = true;
    platform::Connection _initializedConnection;
    platform::Connection _gameEventConnection;
    platform::Connection _restartConnection;
    platform::Connection _restartLiteConnection;
};

} // namespace veske
