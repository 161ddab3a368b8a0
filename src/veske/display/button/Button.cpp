/*
 * Turns touches on a sprite into press, release and hover reports, and keeps the button's look in
 * step with them. Textures, caption and icon live in one contents sprite, which is scaled and
 * moved while pressed and put back by resetContents(). A press or release plays its sound, runs
 * its callback, then goes through report() to the signal and the optional event. Hovering works in
 * two halves: the button's own listener notices the pointer entering, and a listener on the parent
 * notices it leaving. Handlers may dispose the button in the middle of a report, so the code
 * copies what it passes and checks disposed() between steps.
 */
#include "veske/display/button/Button.hpp"

#include "baseutils/utils/ObjectUtils.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/TextFormat.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/sound/Sound.hpp"
#include "veske/events/GameEvent.hpp"

namespace veske {

// Prefers a touch that changed over one that rests: with a stationary finger listed before a
// lifted one, both on the object, the lifted one is returned. A stationary touch is the answer
// only when there is no other, and null means that no touch is on the object. The result points
// into the event's touches, so it must not outlive the event.
const platform::Touch* changedTouchOn(const platform::TouchEvent& event,
                                      const platform::DisplayObject* object) {
    const platform::Touch* first = nullptr;
    for (const auto& t : event.touches()) {
        if (!t.isTouching(object)) {
            continue;
        }
        if (t.phase() != platform::TouchPhase::Stationary) {
            return &t;
        }
        if (first == nullptr) {
            first = &t;
        }
    }
    return first;
}

Button::Button(platform::TexturePtr upState, platform::TexturePtr downState, platform::TexturePtr overState,
               platform::DisplayObjectPtr icon, std::string text, std::string buttonID,
               platform::Value params)
    : _buttonID(std::move(buttonID)), _params(params.isObject() ? params : platform::Value::object()) {
    // Without a down texture of its own, the button shows a press by shrinking to 0.9. This is
    // decided here from the argument, because setStateTextures() fills a missing down texture with
    // the up texture.
    _scaleWhenDown = downState ? 1.0 : 0.9;
    _contents = std::make_shared<platform::Sprite>();
    _textBounds = {0, 0, MIN_TEXT_WIDTH, MIN_TEXT_HEIGHT};
    // Constructors cannot reach overrides: subclasses finish their own look in their constructors.
    Button::setStateTextures(std::move(upState), std::move(downState), std::move(overState));
    addChild(_contents);
    // Caption and icon come after the textures, as the background gives the caption its bounds and
    // the icon its centre.
    Button::setText(text);
    Button::setIcon(std::move(icon));
    setEnabled(true);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Button::onAddedToStage);
    addEventListener(platform::Event::REMOVED, this, &Button::onRemoved);
}

Button::~Button() {
    // The listener on the parent is bound to this object, so it has to go before the object does.
    stopWatchingParent();
}

// Needs a shared pointer to the button, which does not exist until construction has finished; that
// is why the constructor cannot do this itself.
void Button::bindParams() {
    auto self = std::dynamic_pointer_cast<Button>(sharedFromThis());
    if (self && _params.isObject()) {
        _params.set("button", platform::Value::handle(self, "Button"));
    }
}

void Button::onAddedToStage(platform::Event& event) {
    if (event.target() != this || !_waitingForStage) {
        return;
    }
    // Cleared before initialize() runs, so a button taken off the stage and added again is not
    // initialized twice.
    _waitingForStage = false;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Button::onAddedToStage);
    // A button made without create() gets its handle here.
    if (_params.isObject() && !_params.has("button")) {
        bindParams();
    }
    initialize();
}

void Button::onRemoved(platform::Event& event) {
    // The removal of another object, reported through this button, must not end the hover watch.
    if (event.target() == this) {
        stopWatchingParent();
    }
}

// Missing down and over textures fall back to the up texture: with only an up texture all three
// states show it, and hovering is still reported. With only a down texture there is no over state,
// so hover tracking is turned off. Calling this again also replaces the text bounds, including
// those given to setTextBounds().
void Button::setStateTextures(platform::TexturePtr upState, platform::TexturePtr downState,
                              platform::TexturePtr overState) {
    _upState = upState;
    _downState = downState ? downState : upState;
    _overState = overState ? overState : upState;
    platform::TexturePtr shown = _upState ? _upState : (_downState ? _downState : _overState);
    if (shown) {
        if (_background) {
            _background->setTexture(shown);
            _background->readjustSize();
        } else {
            _background = std::make_shared<platform::Image>(shown);
            _contents->addChildAt(_background, 0);
        }
        if (_alignIconToCenter) {
            // The new texture may have another size, so a centred icon is placed again.
            setAlignIconToCenter(true);
        }
    } else if (_background) {
        // With no texture at all the background goes, and the caption falls back to the minimum
        // text size.
        _background->removeFromParent(true);
        _background.reset();
    }
    _textBounds = _background ? platform::Rectangle{0, 0, _background->width(), _background->height()}
                              : platform::Rectangle{0, 0, MIN_TEXT_WIDTH, MIN_TEXT_HEIGHT};
    if (_textField) {
        _textField->setPosition(_textBounds.x, _textBounds.y);
        _textField->setWidth(_textBounds.width);
        _textField->setHeight(_textBounds.height);
    }
    setOverStateEnabled(_overState != nullptr);
}

// An empty type turns the dispatch off and leaves type, id and params as they were. A missing id
// keeps the current one, while an empty string replaces it.
void Button::setUpReleaseEventDispatch(const std::string& eventType, std::optional<std::string> buttonID,
                                       bool bubbles, const platform::Value& params) {
    if (eventType.empty()) {
        releaseEventDispatchEnabled = false;
        return;
    }
    releaseEventType = eventType;
    if (buttonID) {
        _buttonID = *buttonID;
    }
    releaseEventBubbles = bubbles;
    baseutils::ObjectUtils::mergeObjectProperties(_params, params);
}

void Button::setUpReleaseGameEventDispatch(const std::string& eventType, bool bubbles,
                                           const platform::Value& params) {
    baseutils::ObjectUtils::mergeObjectProperties(_params, params);
    if (_params.isObject()) {
        _params.set(GameEvent::TYPE_KEY, eventType);
    }
    // The empty id passed here is a value, not a missing one, so it replaces the button's id. The
    // game event is told apart by the type stored in the params.
    setUpReleaseEventDispatch(GameEvent::GAME_EVENT, std::string(), bubbles, _params);
}

// Id and params are shared by press and release: what is set or merged here also reaches the
// release reports.
void Button::setUpPressEventDispatch(const std::string& eventType, std::optional<std::string> buttonID,
                                     bool bubbles, const platform::Value& params) {
    if (eventType.empty()) {
        pressedEventDispatchEnabled = false;
        return;
    }
    pressedEventType = eventType;
    if (buttonID) {
        _buttonID = *buttonID;
    }
    pressedEventBubbles = bubbles;
    baseutils::ObjectUtils::mergeObjectProperties(_params, params);
}

void Button::setUpPressGameEventDispatch(const std::string& eventType, bool bubbles,
                                         const platform::Value& params) {
    baseutils::ObjectUtils::mergeObjectProperties(_params, params);
    if (_params.isObject()) {
        _params.set(GameEvent::TYPE_KEY, eventType);
    }
    setUpPressEventDispatch(GameEvent::GAME_EVENT, std::string(), bubbles, _params);
}

void Button::setEnabled(bool value) {
    // Leaving early when nothing changes keeps the listeners from being added a second time.
    if (value == _enabled) {
        return;
    }
    _enabled = value;
    if (value) {
        setTouchable(true);
        addEventListener(platform::Event::TOUCH, this, &Button::onTouch);
        if (_overStateEnabled) {
            addEventListener(platform::Event::TOUCH, this, &Button::onRollOverTouch);
        }
    } else {
        setTouchable(false);
        removeEventListener(platform::Event::TOUCH, this, &Button::onTouch);
        if (_overStateEnabled) {
            removeEventListener(platform::Event::TOUCH, this, &Button::onRollOverTouch);
            // A button disabled while hovered would otherwise still hear the parent's touches and
            // report a roll-out.
            stopWatchingParent();
        }
    }
    if (_contents) {
        _contents->setAlpha(value ? 1.0 : _alphaWhenDisabled);
    }
    // Disabling in the middle of a press also drops the pressed look and _isDown.
    resetContents();
    if (_colorFilter) {
        _colorFilter->setSaturation(value ? 0.0 : _saturationWhenDisabled);
    }
    updateHandCursor();
}

void Button::setOverStateEnabled(bool value) {
    if (value == _overStateEnabled) {
        return;
    }
    _overStateEnabled = value;
    if (value) {
        // The hover listener is added only to an enabled button; for a disabled one,
        // setEnabled(true) adds it later.
        if (_enabled) {
            addEventListener(platform::Event::TOUCH, this, &Button::onRollOverTouch);
        }
    } else {
        removeEventListener(platform::Event::TOUCH, this, &Button::onRollOverTouch);
        stopWatchingParent();
    }
}

void Button::setAlphaWhenDisabled(double value) {
    _alphaWhenDisabled = value;
    if (_contents) {
        _contents->setAlpha(_enabled ? 1.0 : value);
    }
    resetContents();
}

void Button::setSaturationWhenDisabled(double value) {
    _saturationWhenDisabled = value;
    if (_colorFilter) {
        _colorFilter->setSaturation(_enabled ? 0.0 : value);
    }
}

// The filter is made on first use, so code that merely updates it tests _colorFilter instead of
// calling this.
const ColorFilterPtr& Button::colorFilter() {
    if (!_colorFilter) {
        _colorFilter = std::make_shared<ColorFilter>();
    }
    return _colorFilter;
}

void Button::setColorFilterEnabled(bool value) {
    if (value == _colorFilterEnabled) {
        return;
    }
    _colorFilterEnabled = value;
    if (value) {
        // The filter may be new or have missed nothing but its first value, so the saturation is
        // set from the current enabled state: 0 when enabled, the disabled value otherwise.
        colorFilter()->setSaturation(_enabled ? 0.0 : _saturationWhenDisabled);
        setFilter(_colorFilter);
    } else {
        // This clears whichever filter is set, a hover glow included.
        setFilter(nullptr);
    }
}

// Centres by half the difference in size: on a background 100 wide, an object 40 wide goes to x
// 30. Without a background, or without centring, it goes to the origin.
void Button::placeOnBackground(platform::DisplayObject& object, bool center) const {
    if (center && _background) {
        object.setPosition((_background->width() - object.width()) / 2,
                           (_background->height() - object.height()) / 2);
    } else {
        object.setPosition(0, 0);
    }
}

void Button::setAlignIconToCenter(bool value) {
    _alignIconToCenter = value;
    if (_background && _icon_0) {
        placeOnBackground(*_icon_0, value);
    }
}

void Button::setIcon(platform::DisplayObjectPtr value) {
    if (value == _icon_0) {
        // Giving the same icon again only places it again.
        if (value && _background && _alignIconToCenter) {
            placeOnBackground(*value, true);
        }
        return;
    }
    if (_icon_0) {
        // The button owns its icon: the old one is disposed with its removal, so a caller must not
        // use it again.
        _icon_0->removeFromParent(true);
    }
    _icon_0 = std::move(value);
    if (!_icon_0) {
        return;
    }
    if (_background && _alignIconToCenter) {
        // Measured before a new icon joins the contents, so that its own size does not count:
        // contents 100 wide and an icon 40 wide give x 30.
        _icon_0->setPosition((_contents->width() - _icon_0->width()) / 2,
                             (_contents->height() - _icon_0->height()) / 2);
    }
    // An icon that already has a parent stays there and is not moved into the contents.
    if (_icon_0->parent() == nullptr) {
        _contents->addChild(_icon_0);
    }
}

void Button::addCaptionField() {
    if (!_textField || _textField->parent() == _contents.get()) {
        return;
    }
    int iconIndex = _icon_0 ? _contents->getChildIndex(_icon_0.get()) : -1;
    if (iconIndex >= 0) {
        // Taking the icon's index pushes the icon one up, so the caption lies beneath it whichever
        // of the two was set first.
        _contents->addChildAt(_textField, iconIndex);
    } else {
        _contents->addChild(_textField);
    }
}

void Button::setText(const std::string& value) {
    if (value.empty()) {
        if (_textField) {
            // The field goes together with its font settings; a later text starts again from the
            // defaults in createTextField().
            _textField->removeFromParent(true);
            _textField.reset();
            _text_0 = value;
        }
        return;
    }
    createTextField();
    _textField->setText(value);
    _text_0 = value;
    addCaptionField();
}

// Makes the field once but applies the text bounds on every call, which is how setTextBounds()
// reaches an existing field. It does not add the field to the contents; setText() does that
// through addCaptionField().
void Button::createTextField() {
    if (!_textField) {
        platform::TextFormat format;
        format.font = "Verdana";
        format.size = 12;
        format.color = 0x000000;
        format.bold = false;
        format.align = platform::HAlign::Center;
        format.verticalAlign = platform::VAlign::Center;
        _textField = std::make_shared<platform::TextField>(_textBounds.width, _textBounds.height, "", format);
        _textField->setAutoScale(true);
        _textField->setTouchable(false);
    }
    _textField->setPosition(_textBounds.x, _textBounds.y);
    _textField->setWidth(_textBounds.width);
    _textField->setHeight(_textBounds.height);
}

// Without a field, the font and alignment getters answer with the defaults that createTextField()
// would set, so the two places must change together.
std::string Button::fontName() const {
    return _textField ? _textField->fontName() : "Verdana";
}
// The font and alignment setters make the field if needed, so a style can be chosen before there
// is a text. The field stays out of the contents until setText() gets a non-empty one.
void Button::setFontName(const std::string& name) {
    createTextField();
    _textField->setFontName(name);
}
double Button::fontSize() const {
    return _textField ? _textField->fontSize() : 12;
}
void Button::setFontSize(double size) {
    createTextField();
    _textField->setFontSize(size);
}
std::uint32_t Button::fontColor() const {
    return _textField ? _textField->color() : 0;
}
void Button::setFontColor(std::uint32_t color) {
    createTextField();
    _textField->setColor(color);
}
bool Button::fontBold() const {
    return _textField ? _textField->bold() : false;
}
void Button::setFontBold(bool bold) {
    createTextField();
    _textField->setBold(bold);
}

std::string Button::textVAlign() const {
    if (!_textField) {
        return "center";
    }
    switch (_textField->vAlign()) {
    case platform::VAlign::Top:
        return "top";
    case platform::VAlign::Bottom:
        return "bottom";
    case platform::VAlign::Center:
        break;
    }
    return "center";
}
void Button::setTextVAlign(const std::string& align) {
    createTextField();
    _textField->setVAlign(platform::vAlignFromName(align));
}
std::string Button::textHAlign() const {
    return _textField ? platform::hAlignName(_textField->hAlign()) : "center";
}
void Button::setTextHAlign(const std::string& align) {
    createTextField();
    _textField->setHAlign(platform::hAlignFromName(align));
}

void Button::setTextBounds(const platform::Rectangle& bounds) {
    _textBounds = bounds;
    createTextField();
}

// Swaps the texture without resizing the background. The down and over textures stay as they are,
// even where setStateTextures() had filled them with the former up texture.
void Button::setUpState(platform::TexturePtr texture) {
    if (texture == _upState) {
        return;
    }
    _upState = std::move(texture);
    if (!_isDown && _background && _upState) {
        _background->setTexture(_upState);
    }
}

void Button::setDownState(platform::TexturePtr texture) {
    if (texture == _downState) {
        return;
    }
    _downState = std::move(texture);
    // A new down texture shows at once only during a press; otherwise the next press picks it up.
    if (_isDown && _background && _downState) {
        _background->setTexture(_downState);
    }
}

void Button::setUseHandCursor(bool value) {
    _handCursor = value;
    updateHandCursor();
}

void Button::updateHandCursor() {
    // The wish and the enabled state are kept apart, so enabling the button brings the cursor
    // back. The base class is named because Button's own setter calls this method and would
    // recurse without end.
    platform::DisplayObject::setUseHandCursor(_handCursor && _enabled);
}

// Restores the look of a button at rest and ends a press. Without an up texture the background is
// hidden, not removed, so a later press can still show the down texture.
void Button::resetContents() {
    _isDown = false;
    if (_background) {
        if (_upState) {
            _background->setTexture(_upState);
            _background->setVisible(true);
        } else {
            _background->setVisible(false);
        }
    }
    if (_contents) {
        _contents->setPosition(0, 0);
        _contents->setScale(1);
    }
}

void Button::onTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr) {
        return;
    }
    // Dispatch holds the target, not necessarily this button: keep it alive through its reports.
    auto keep = sharedFromThis();
    const platform::Touch* touch = changedTouchOn(*touchEvent, this);
    if (touch == nullptr || !_enabled) {
        return;
    }
    // Read before the handlers run, as a listener may change it.
    bool stop = stopTouchEventPropagation;
    switch (touch->phase()) {
    case platform::TouchPhase::Began:
        if (_background && _downState) {
            _background->setTexture(_downState);
            _background->setVisible(true);
            _contents->setScale(_scaleWhenDown);
            // Shifts by half of what the scaling takes away, so the button shrinks around its
            // centre: at 0.9, a background 100 wide moves right by 5.
            _contents->setPosition((1 - _scaleWhenDown) / 2 * _background->width(),
                                   (1 - _scaleWhenDown) / 2 * _background->height());
        } else if (_background) {
            _background->setVisible(false);
        }
        onPressed();
        break;
    case platform::TouchPhase::Moved:
        if (_isDown) {
            platform::Rectangle b = getBounds(nullptr);
            double x = touch->globalX();
            double y = touch->globalY();
            // The finger may stray past each edge by up to MAX_DRAG_DIST. Beyond that the pressed
            // look is given up and _isDown cleared, so further moves are ignored until the next
            // press.
            if (x < b.left() - MAX_DRAG_DIST || y < b.top() - MAX_DRAG_DIST ||
                x > b.right() + MAX_DRAG_DIST || y > b.bottom() + MAX_DRAG_DIST) {
                resetContents();
            }
        }
        break;
    case platform::TouchPhase::Ended:
        onReleased();
        break;
    default:
        break;
    }
    if (stop) {
        event.stopPropagation();
    }
}

// Dispatches the signal first, then the event if enabled. Each may dispose the button, so the
// state is checked before and after; the result tells whether the button is still alive.
bool Button::report(ButtonSignal& signal, bool eventEnabled, const std::string& eventType, bool bubbles) {
    if (disposed()) {
        return false;
    }
    // Copies: a listener may dispose the button, which clears both.
    std::string id = _buttonID;
    platform::Value p = _params;
    signal.dispatch(id, p);
    if (disposed()) {
        return false;
    }
    if (eventEnabled) {
        // eventType refers to a member that dispose() clears, so the dispatch gets its own copy.
        std::string type = eventType;
        dispatchEventWith(type, bubbles, p);
    }
    return !disposed();
}

void Button::onPressed() {
    _isDown = true;
    if (auto s = pressedCSound) {
        s->play();
    }
    if (_pressCallback) {
        // The callback runs from a copy, because disposing the button from inside it clears the
        // member while the function is still running.
        auto callback = _pressCallback;
        std::string id = _buttonID;
        platform::Value p = _params;
        callback(id, p);
    }
    report(onPressed_Sig, pressedEventDispatchEnabled, pressedEventType, pressedEventBubbles);
}

void Button::onReleased() {
    // The look is reset before anything is reported, so handlers find the button at rest and may
    // dispose it.
    resetContents();
    if (auto s = releasedCSound) {
        s->play();
    }
    if (_releaseCallback) {
        auto callback = _releaseCallback;
        std::string id = _buttonID;
        platform::Value p = _params;
        callback(id, p);
    }
    report(onReleased_Sig, releaseEventDispatchEnabled, releaseEventType, releaseEventBubbles);
}

void Button::onRollOverTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr || !_enabled || parent() == nullptr || !touchEvent->interactsWith(this)) {
        return;
    }
    auto keep = sharedFromThis();
    // The button's own listener goes for the length of the hover, so each entry is reported once,
    // however many touch events follow. onParentTouch() puts it back.
    removeEventListener(platform::Event::TOUCH, this, &Button::onRollOverTouch);
    watchParent();
    if (auto s = rollOverCSound) {
        s->play();
    }
    if (_background) {
        if (_overState) {
            _background->setTexture(_overState);
            _background->setVisible(true);
        } else {
            _background->setVisible(false);
        }
    }
    if (_glowOnHover && _glowFilter) {
        // The glow takes the place of the colour filter, which onParentTouch() restores on
        // leaving.
        setFilter(_glowFilter);
    }
    // Hovering is reported by signal only, so no event type is passed.
    report(onRolledOver_Sig, false, {}, false);
}

// A touch event on the parent that does not involve the button means that the pointer has left.
// The watch ends first, then the button listens for the next entry if it still may.
void Button::onParentTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr || parent() == nullptr || touchEvent->interactsWith(this)) {
        return;
    }
    auto keep = sharedFromThis();
    stopWatchingParent();
    if (_enabled && _overStateEnabled) {
        addEventListener(platform::Event::TOUCH, this, &Button::onRollOverTouch);
    }
    resetContents();
    // Only the glow is taken off; a different filter set during the hover stays.
    if (_glowFilter && filter() == _glowFilter) {
        setFilter(_colorFilterEnabled ? std::static_pointer_cast<platform::BitmapFilter>(_colorFilter)
                                      : nullptr);
    }
    report(onRolledOut_Sig, false, {}, false);
}

void Button::watchParent() {
    stopWatchingParent();
    if (auto* p = parent()) {
        p->addEventListener(platform::Event::TOUCH, this, &Button::onParentTouch);
        // The watched parent is remembered, weakly, because the button may have another parent or
        // none by the time the listener has to be removed, and the watch must not keep the old one
        // alive.
        _watchedParent = p->sharedFromThis();
    }
}

void Button::stopWatchingParent() {
    if (auto p = _watchedParent.lock()) {
        p->removeEventListener(platform::Event::TOUCH, this, &Button::onParentTouch);
    }
    _watchedParent.reset();
}

void Button::dispose() {
    if (disposed()) {
        return;
    }
    // Removing listeners and children can drop the last outside reference, so the button holds
    // itself until the end.
    auto keep = sharedFromThis();
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Button::onAddedToStage);
    _waitingForStage = false;
    _glowOnHover = false;
    // The flags are turned off through their setters while the contents still exist, so that
    // listeners, parent watch and filter go with them.
    setColorFilterEnabled(false);
    setOverStateEnabled(false);
    setEnabled(false);
    _upState.reset();
    _downState.reset();
    _overState.reset();
    // The filter is detached before the filters are disposed, so the button does not hold a
    // disposed one.
    setFilter(nullptr);
    if (_colorFilter) {
        _colorFilter->dispose();
        _colorFilter.reset();
    }
    if (_glowFilter) {
        _glowFilter->dispose();
        _glowFilter.reset();
    }
    // Naming Button keeps overrides in subclasses from running during the teardown.
    Button::setText("");
    Button::setIcon(nullptr);
    _textBounds = {};
    if (_background) {
        _background->removeFromParent(true);
        _background.reset();
    }
    if (_textField) {
        _textField->removeFromParent(true);
        _textField.reset();
    }
    if (_contents) {
        _contents->removeChildren(0, -1, true);
        _contents->removeFromParent(true);
        _contents.reset();
    }
    releaseEventType.clear();
    pressedEventType.clear();
    _buttonID.clear();
    // The shared params may outlive the button: it no longer names it.
    if (_params.isObject()) {
        // Params shared between buttons may by now name another one, whose entry must stay.
        if (auto named = _params.get("button").lock<Button>(); named.get() == this) {
            _params.remove("button");
        }
    }
    _params = platform::Value::null();
    onRolledOver_Sig.removeAll();
    onRolledOut_Sig.removeAll();
    onReleased_Sig.removeAll();
    onPressed_Sig.removeAll();
    // Clearing the callbacks also frees whatever they captured, which could be an owner of this
    // button.
    _releaseCallback = nullptr;
    _pressCallback = nullptr;
    rollOverCSound.reset();
    releasedCSound.reset();
    pressedCSound.reset();
    stopWatchingParent();
    platform::Sprite::dispose();
}

} // namespace veske
