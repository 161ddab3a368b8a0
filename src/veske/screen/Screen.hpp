#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/state/RunState.hpp"
#include "platform/value/Value.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/screen/IRenderForTransition.hpp"
#include "veske/screen/WindowOwnerSprite.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veske {

class VeskEngine;

// The base of every screen: a display container that the screen manager registers under an id and
// then activates, shows, hides and deactivates.
//
// A screen turns the releases of the game's buttons inside it ("triggered") and bubbling
// "GAME_EVENT" events into game events: its own doGameAction first, then onGameEvent_Sig up to the
// screen manager. It owns at most one open modal window and queues the others; it remembers the
// enabled state of its registered controls and switches them off while it is inactive; it hands
// keys and the app's activate / deactivate notices to its open window first.
class Screen : public WindowOwnerSprite, public IRenderForTransition {
public:
    static constexpr platform::RunValue<std::uint32_t, struct ScreenDefaultBackground>
        defaultBackgroundColor{};

    Screen();
    ~Screen() override;

    // "close_WND" closes the open window (consumed); "ch_scr" closes it and goes on when it agreed.
    bool doGameAction(const std::string& id, const platform::Value& params = {}) override;

    void renderToTexture(platform::RenderTexture& renderTexture) override;

    void activateListeners();
    void deactivateListeners();
    // The activation: ready at once when it returns nullptr, else when the returned signal fires
    // (the screen manager waits for it).
    virtual platform::Signal<>* activateScreen(const platform::Value& params = {});
    virtual void deactivateScreen();
    virtual void hideScreen();
    virtual void showScreen();
    virtual void onTransitionRender();
    virtual void onTransitionStart();
    // The screen has just become the shown screen.
    virtual void onScreenReady() {}

    VeskEngine* engine() const { return _engine; }
    void dispose() override;

    virtual bool onKeyPressed(const platform::KeyInput&) { return true; }
    // Keys: false = consumed. The open window gets the key first.
    virtual bool onMobileKeyPropagate(const platform::KeyInput& key);
    virtual bool onMobileKeyPressed(const platform::KeyInput& key);
    virtual void onMobileDeactivate();
    virtual void onMobileActivate();

    // The enabled states saved for the registered controls, in registration order.
    const std::vector<bool>& savedEnableStates() const { return activeObjectsEnableStates; }

    std::string screenID;
    std::uint32_t backgroundColor;

protected:
    // Run once at the end of the base construction: listening on. (Subclasses build themselves in
    // their own constructors and end them with deactivateScreen and hideScreen.)
    void initialize();
    // Registers a control that has an enabled state (IEnableable); false for any other object.
    bool registerActiveObject(const std::shared_ptr<platform::DisplayObject>& object);
    virtual bool onBackKeyPressed() { return true; }

    bool canShowWindow() const override;
    // The stage whose colour the screen sets: its own, else the screen manager's.
    platform::Stage* targetStage();

private:
    VeskEngine* _engine = nullptr;
    std::vector<std::weak_ptr<platform::DisplayObject>> activeObjects;
    std::vector<bool> activeObjectsEnableStates;
};

using ScreenPtr = std::shared_ptr<Screen>;

} // namespace veske
