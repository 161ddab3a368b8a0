#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Texture.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"
#include "veske/display/filters/ColorFilter.hpp"
#include "veske/events/IEnableable.hpp"
#include "veske/events/IGameButton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class BitmapFilter;
class Sound;
class Touch;
class TouchEvent;
} // namespace platform

namespace veske {

// The one touch control of the game: a container that shows a background texture for its look
// (up, down, over), an optional caption and an optional icon. A touch that begins on it presses
// it, and the end of that touch releases it wherever the finger is. Each press and release is
// reported in this order: sound, callback, signal, then a display-list event ("triggered" naming
// the button, or "GAME_EVENT" whose data carries `gameEventType`). A button that a callback or a
// signal listener disposes sends nothing after that.
//
// Make buttons with Button::create<T>(...): it writes the weak handle `button` into params.
// `params` is the caller's object itself, never copied: an object handed to several buttons
// names the last of them.
class Button : public platform::Sprite, public IGameButton, public IEnableable {
public:
    using Callback = std::function<void(const std::string& buttonID, const platform::Value& params)>;
    using ButtonSignal = platform::Signal<const std::string&, const platform::Value&>;
    using SoundPtr = std::shared_ptr<platform::Sound>;

    // Stage points a pressed touch may go outside the bounds before the pressed look is dropped.
    static constexpr double MAX_DRAG_DIST = 50;
    // The caption area without a background.
    static constexpr double MIN_TEXT_WIDTH = 10;
    static constexpr double MIN_TEXT_HEIGHT = 10;

    Button(platform::TexturePtr upState = nullptr, platform::TexturePtr downState = nullptr,
           platform::TexturePtr overState = nullptr, platform::DisplayObjectPtr icon = nullptr,
           std::string text = "", std::string buttonID = "default", platform::Value params = {});
    ~Button() override;

    template <class T = Button, class... A> static std::shared_ptr<T> create(A&&... args) {
        auto button = std::make_shared<T>(std::forward<A>(args)...);
        button->bindParams();
        return button;
    }

    // IGameButton.
    const std::string& buttonID() const override { return _buttonID; }
    platform::Value params() const override { return _params; }
    void setButtonID(std::string id) { _buttonID = std::move(id); }

    virtual void setStateTextures(platform::TexturePtr upState = nullptr,
                                  platform::TexturePtr downState = nullptr,
                                  platform::TexturePtr overState = nullptr);

    // Event set-up. An empty type switches the release (press) event off; nothing here switches it
    // on again. The id changes only when one is given.
    void setUpReleaseGameEventDispatch(const std::string& eventType, bool bubbles = true,
                                       const platform::Value& params = {});
    void setUpReleaseEventDispatch(const std::string& eventType,
                                   std::optional<std::string> buttonID = std::nullopt, bool bubbles = true,
                                   const platform::Value& params = {});
    void setUpPressGameEventDispatch(const std::string& eventType, bool bubbles = true,
                                     const platform::Value& params = {});
    void setUpPressEventDispatch(const std::string& eventType,
                                 std::optional<std::string> buttonID = std::nullopt, bool bubbles = true,
                                 const platform::Value& params = {});

    // IEnableable: a screen that registers the button switches it off while the screen is inactive.
    bool enabled() const override { return _enabled; }
    void setEnabled(bool value) override;
    bool overStateEnabled() const { return _overStateEnabled; }
    void setOverStateEnabled(bool value);
    double scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(double value) { _scaleWhenDown = value; }
    double alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(double value);
    double saturationWhenDisabled() const { return _saturationWhenDisabled; }
    void setSaturationWhenDisabled(double value);
    bool colorFilterEnabled() const { return _colorFilterEnabled; }
    void setColorFilterEnabled(bool value);
    bool glowOnHoverEnabled() const { return _glowOnHover; }
    void setGlowOnHoverEnabled(bool value) { _glowOnHover = value; }
    const std::shared_ptr<platform::BitmapFilter>& glowFilter() const { return _glowFilter; }
    void setGlowFilter(std::shared_ptr<platform::BitmapFilter> filter) { _glowFilter = std::move(filter); }
    // Made on first read.
    const ColorFilterPtr& colorFilter();

    const platform::DisplayObjectPtr& icon() const { return _icon_0; }
    virtual void setIcon(platform::DisplayObjectPtr value);
    const std::string& text() const { return _text_0; }
    virtual void setText(const std::string& value);

    // Caption look; setting makes the text field (shown once a caption is set).
    std::string fontName() const;
    void setFontName(const std::string& name);
    double fontSize() const;
    void setFontSize(double size);
    std::uint32_t fontColor() const;
    void setFontColor(std::uint32_t color);
    bool fontBold() const;
    void setFontBold(bool bold);
    std::string textVAlign() const;
    void setTextVAlign(const std::string& align);
    std::string textHAlign() const;
    void setTextHAlign(const std::string& align);
    platform::Rectangle textBounds() const { return _textBounds; }
    void setTextBounds(const platform::Rectangle& bounds);
    const platform::TextFieldPtr& textField() const { return _textField; }

    const platform::TexturePtr& upState() const { return _upState; }
    void setUpState(platform::TexturePtr texture);
    const platform::TexturePtr& downState() const { return _downState; }
    void setDownState(platform::TexturePtr texture);
    const platform::TexturePtr& overState() const { return _overState; }
    void setOverState(platform::TexturePtr texture) { _overState = std::move(texture); }

    const Callback& releaseCallback() const { return _releaseCallback; }
    void setReleaseCallback(Callback fn) { _releaseCallback = std::move(fn); }
    const Callback& pressCallback() const { return _pressCallback; }
    void setPressCallback(Callback fn) { _pressCallback = std::move(fn); }

    bool alignIconToCenter() const { return _alignIconToCenter; }
    virtual void setAlignIconToCenter(bool value);

    // A stored flag; the pointer shows the hand while it is on and the button is enabled.
    bool useHandCursor() const { return _handCursor; }
    void setUseHandCursor(bool value);

    bool isDown() const { return _isDown; }
    const platform::SpritePtr& contents() const { return _contents; }
    const platform::ImagePtr& background() const { return _background; }

    void dispose() override;

    bool stopTouchEventPropagation = false;

    ButtonSignal onRolledOver_Sig;
    ButtonSignal onRolledOut_Sig;
    ButtonSignal onReleased_Sig;
    ButtonSignal onPressed_Sig;

    SoundPtr rollOverCSound;
    SoundPtr releasedCSound;
    SoundPtr pressedCSound;

    bool releaseEventDispatchEnabled = true;
    std::string releaseEventType = "triggered";
    bool releaseEventBubbles = true;
    bool pressedEventDispatchEnabled = false;
    std::string pressedEventType = "triggered";
    bool pressedEventBubbles = true;

protected:
    // Runs once, the first time the button is added to the stage.
    virtual void initialize() {}
    // The resting look.
    virtual void resetContents();
    // Makes the caption's text field when there is none and fits it to the caption area.
    virtual void createTextField();
    virtual void onTouch(platform::Event& event);
    virtual void onPressed();
    virtual void onReleased();
    // Centres a display object on the background's size, or puts it at (0, 0).
    void placeOnBackground(platform::DisplayObject& object, bool center) const;
    // The caption field goes under the icon, as the contents are stacked background, caption, icon.
    void addCaptionField();

    platform::TexturePtr _upState;
    platform::TexturePtr _downState;
    platform::TexturePtr _overState;
    platform::SpritePtr _contents;
    platform::ImagePtr _background;
    platform::TextFieldPtr _textField;
    platform::Rectangle _textBounds;
    std::string _text_0;
    platform::DisplayObjectPtr _icon_0;
    bool _alignIconToCenter = true;
    double _scaleWhenDown = 0.9;
    bool _isDown = false;
    std::string _buttonID;
    platform::Value _params;
    Callback _releaseCallback;
    Callback _pressCallback;

private:
    // Writes the weak handle `button` into params (done by create, or at the first stage visit).
    void bindParams();
    void onAddedToStage(platform::Event& event);
    void onRemoved(platform::Event& event);
    void onRollOverTouch(platform::Event& event);
    void onParentTouch(platform::Event& event);
    void watchParent();
    void stopWatchingParent();
    void updateHandCursor();
    // Sends (id, params) to the signal and then the event; false when the button was disposed.
    bool report(ButtonSignal& signal, bool eventEnabled, const std::string& eventType, bool bubbles);

    bool _overStateEnabled = false;
    double _alphaWhenDisabled = 0.5;
    double _saturationWhenDisabled = 0;
    bool _glowOnHover = false;
    bool _enabled = false;
    bool _handCursor = true;
    bool _colorFilterEnabled = false;
    bool _waitingForStage = true;
    ColorFilterPtr _colorFilter;
    std::shared_ptr<platform::BitmapFilter> _glowFilter;
    std::weak_ptr<platform::DisplayObject> _watchedParent;
};

using ButtonPtr = std::shared_ptr<Button>;

// The touch of `event` that changed and lies on `object` (the first one on it otherwise).
const platform::Touch* changedTouchOn(const platform::TouchEvent& event,
                                      const platform::DisplayObject* object);

} // namespace veske
