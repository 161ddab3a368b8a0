#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/screen/WindowOwnerSprite.hpp"

#include <memory>

namespace veske {

class VeskEngine;

// The screen manager's top layer: the window slot, queue and game-event routing of a screen without
// its lifecycle, with windows in its own window layer, and a switch that holds every window back
// while a screen transition runs.
class WindowHolder : public WindowOwnerSprite {
public:
    WindowHolder();
    ~WindowHolder() override;


    void renderToTexture(platform::RenderTexture& renderTexture);
    void hideScreen() { setVisible(false); }
    void showScreen() { setVisible(true); }

    bool onMobileKeyPropagate(const platform::KeyInput& key);
    virtual bool onMobileKeyPressed(const platform::KeyInput&) { return true; }
    void onMobileDeactivate();
    void onMobileActivate();

    bool windowOpeningPaused() const { return _windowOpeningPaused; }
    // Switching it off opens the oldest held window when none is open.
    void setWindowOpeningPaused(bool paused);

    VeskEngine* engine() const { return _engine; }
    void dispose() override;

    const std::shared_ptr<platform::Sprite>& windowLayerSprite() const { return _windowLayer; }
    const std::shared_ptr<platform::Sprite>& topGraphicLayer() const { return _topGraphicLayer; }


protected:
    platform::DisplayObjectContainer* windowLayer() const override { return _windowLayer.get(); }
    bool windowQueueHeld() const override { return _windowOpeningPaused; }

private:

    VeskEngine* _engine = nullptr;
    std::shared_ptr<platform::Sprite> _windowLayer;
    std::shared_ptr<platform::Sprite> _topGraphicLayer;
    bool _windowOpeningPaused = false;
};

} // namespace veske
