#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/value/Value.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/window/AWindowOwner.hpp"

#include <string>

namespace veske {

// A display container that owns windows and routes game events, the part screens and the screen
// manager's top layer share: the releases of the game's buttons inside it ("triggered") and
// bubbling "GAME_EVENT" events become game events, offered to doGameAction first, then passed up
// through onGameEvent_Sig.
class WindowOwnerSprite : public platform::Sprite, public AWindowOwner {
public:
    void processGameEvent(const std::string& id, bool bubbles = true,
                          const platform::Value& params = {}) override;
    // "close_WND" closes the open window (consumed); nothing else.
    virtual bool doGameAction(const std::string& id, const platform::Value& params = {});

    bool listening() const { return _listening; }

    GameEventSignal onGameEvent_Sig;

protected:
    virtual void onBtnTriggered(platform::Event& event);
    void setListening(bool on);

private:
    void onGameEvent(platform::Event& event);

    bool _listening = false;
};

} // namespace veske
