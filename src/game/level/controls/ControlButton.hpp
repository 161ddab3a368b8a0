#pragma once

#include "game/level/controls/ControlButtonSprite.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"
#include "platform/signals/Connection.hpp"

#include <memory>
#include <string>

namespace platform {
class Event;
class InputController;
} // namespace platform

namespace rinkmash {

// An on-screen control: an invisible rectangular touch zone with a button picture inside. A touch
// that begins in the zone presses the control's action on its channel until that same touch ends,
// wherever the finger goes meanwhile; each control follows its own finger (the mouse is touch 0).
class ControlButton {
public:
    // `input` is the engine's input unless given.
    ControlButton(std::string name, std::shared_ptr<platform::DisplayObjectContainer> container,
                  platform::ImagePtr iconImage, std::string action, int channel, double padding = 10,
                  platform::InputController* input = nullptr);
    ~ControlButton();
    ControlButton(const ControlButton&) = delete;
    ControlButton& operator=(const ControlButton&) = delete;

    const std::string& name() const { return _name; }
    const std::string& action() const { return _action; }
    int channel() const { return _channel; }
    void setChannel(int channel) { _channel = channel; }

    // A disabled control presses and releases nothing (a press it holds is let go).
    bool enabled() const { return _enabled; }
    void setEnabled(bool value);
    bool visible();
    void setVisible(bool value);

    double padding() const { return _padding; }
    void setPadding(double value);
    void setHitTestRect(int x, int y, int width, int height, int graphicOffsetX = 0, int graphicOffsetY = 0);
    platform::Rectangle getHitTestRect() const { return graphic->hitTestRect(); }
    void changeContainer(std::shared_ptr<platform::DisplayObjectContainer> newContainer);
    bool pressed() const { return _touchID >= 0; }

    void destroy();

    std::shared_ptr<ControlButtonSprite> graphic;
    platform::TexturePtr buttonUpTexture;
    platform::TexturePtr buttonDownTexture;

    const platform::ImagePtr& bkg() const { return _bkg; }
    const platform::ImagePtr& icon() const { return _icon; }

private:
    void centreIcon();
    void onTouch(platform::Event& event);
    void releaseAction();
    platform::InputController* input() const;

    std::string _name;
    std::shared_ptr<platform::DisplayObjectContainer> _container;
    platform::ImagePtr _bkg;
    platform::ImagePtr _icon;
    std::string _action;
    int _channel;
    double _padding = 10;
    bool _enabled = true;
    bool _visible = true;
    int _touchID = -1;
    platform::InputController* _input;
    platform::Connection _touchListener;
    bool _destroyed = false;
};

} // namespace rinkmash
