/*
 * Assembles a selectable rink character from a touchable picture and a separate arms object, and
 * turns touches into hover, press and release signals. The constructor looks the character up in
 * the presets and builds the picture, but the arms join the level only when the figure itself is
 * added to a state. A touch on the picture starts the hover and installs a second listener on the
 * picture's parent, which ends it. Celebrating, crying, waving and being selected all pose the
 * same arms, so the latest call decides what they show.
 */
#include "game/objects/player/VeskPlayerSelect.hpp"

#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/framework/State.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/objects/PositionHandle.hpp"

#include <algorithm>
#include <numbers>

namespace rinkmash {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;

// The pivot goes to the middle, (20, 30) for a 40 x 60 texture, so positions place the image's
// centre and rotations turn about it.
platform::ImagePtr centred(const std::string& texture) {
    auto image = std::make_shared<platform::Image>(veske::AAssets::getTexture(texture));
    image->setPivot(image->width() / 2, image->height() / 2);
    return image;
}
} // namespace

VeskPlayerSelect::VeskPlayerSelect(const std::string& playerID, const platform::Value& params)
    : platform::GameObject(playerID, params), _playerID(playerID),
      _picture(std::make_shared<platform::Sprite>()) {
    setRegistration(platform::Registration::TopLeft);
    setUpdateCallEnabled(true);
    _picture->setName(playerID);
    _picture->setUseHandCursor(true);
    _player = PlayerPresets::getPlayer(playerID);
    build();
    _touch = _picture->addEventListener(platform::Event::TOUCH, this, &VeskPlayerSelect::onTouch);
    setView(_picture);
}

void VeskPlayerSelect::build() {
    std::string arms = _player ? _player->armTextureName() : "";
    // An ID ending in 3, such as "a3" or "a13", takes the second stick. The empty test comes first
    // because back() on an empty string is undefined.
    std::string stick = !_playerID.empty() && _playerID.back() == '3' ? "stick2" : "stick";
    _hands = std::make_shared<Hands>("hands", arms, stick, HAND_OFFSET, false, false, 1.0);
    _hands->setOffset(std::make_shared<platform::Point>(platform::Point{0, ARMS_OFFSET}));
    if (const auto& view = _hands->view()) {
        view->setTouchable(false);
    }
    _lock = centred("ico_lock");
    _lock->setVisible(_player && _player->locked());
    placeImages();
}

// Makes a new body and head but puts the existing lock back, so _lock must exist before the first
// call. The lock is added last to lie over the other two.
void VeskPlayerSelect::placeImages() {
    _picture->removeChildren();
    _body = centred(_player ? _player->bodyTextureName() : "");
    // Half the height is added because the pivot is central: a body 40 high is placed at y 47,
    // which keeps its top edge at 27 whatever its size.
    _body->setPosition(0, BODY_OFFSET + _body->height() / 2);
    _picture->addChild(_body);
    _head = centred(_player ? _player->headTextureName() : "");
    _picture->addChild(_head);
    _lock->setPosition(0, _body->y() + LOCK_OFFSET);
    _picture->addChild(_lock);
}

void VeskPlayerSelect::handleAddedToState() {
    // The arms hang behind the body as an object of the same level, following the figure.
    _hands->setArmsGroup(std::max(0, group() - 1));
    state()->add(_hands);
    // shared_from_this needs a shared_ptr that already owns the figure, so this cannot move into
    // the constructor.
    _hands->setTarget(
        veske::PositionHandle(std::static_pointer_cast<platform::GameObject>(shared_from_this())));
    _hands->setArmsVisible(visible());
}

void VeskPlayerSelect::changePlayerGraphic(const std::string& playerID) {
    _playerID = playerID;
    setName(playerID);
    _picture->setName(playerID);
    _player = PlayerPresets::getPlayer(playerID);
    // placeImages replaces the head with an unrotated one, so its angle is carried over and a sob
    // in progress does not jump.
    double rotation = _head ? _head->rotation() : 0;
    placeImages();
    _head->setRotation(rotation);
    _hands->setTexture(_player ? _player->armTextureName() : "");
}

void VeskPlayerSelect::setFigureVisible(bool value) {
    setVisible(value);
    _hands->setArmsVisible(value);
}

void VeskPlayerSelect::setFigureGroup(int value) {
    setGroup(value);
    // Group 5 puts the arms at 4, while group 0 leaves both at 0.
    _hands->setArmsGroup(std::max(0, value - 1));
}

void VeskPlayerSelect::destroy() {
    if (auto watched = _watched.lock()) {
        watched->removeEventListener(platform::Event::TOUCH, _parentTouch);
    }
    _watched.reset();
    // The hover is dropped silently here, as endHover would dispatch the rolled-out signal and
    // pose the arms in the middle of the teardown.
    _hovered = false;
    _touch.disconnect();
    _picture->removeEventListeners();
    _picture->removeChildren(0, -1, true);
    _player.reset();
    if (_hands) {
        // The arms were added to the state as their own object, so clearing the picture does not
        // remove them.
        _hands->setKill(true);
    }
    onRolledOver_Sig.removeAll();
    onRolledOut_Sig.removeAll();
    onPressed_Sig.removeAll();
    onReleased_Sig.removeAll();
    platform::GameObject::destroy();
}

bool VeskPlayerSelect::locked() const {
    return _lock && _lock->visible();
}

void VeskPlayerSelect::setLocked(bool value) {
    _lock->setVisible(value);
}

// Blocks new hovers and presses, but onParentTouch does not test the flag, so a hover already
// begun can still end.
void VeskPlayerSelect::setEnabled(bool value) {
    _enabled = value;
    setTouchable(value);
    _picture->setTouchable(value);
}

void VeskPlayerSelect::setCelebrate(bool value) {
    _celebrate = value;
    if (value) {
        _hands->animationCelebrate();
    } else {
        _hands->reset();
    }
}

void VeskPlayerSelect::setCry(bool value) {
    _cry = value;
    if (value) {
        _hands->setCryPreset();
    } else {
        _hands->reset();
    }
}

void VeskPlayerSelect::setSelected(bool value) {
    _selected = value;
    setCelebrate(value);
}

double VeskPlayerSelect::headRotationDegrees() const {
    return _head->rotation() / DEG;
}

void VeskPlayerSelect::setHeadRotationDegrees(double degrees) {
    _head->setRotation(degrees * DEG);
}

void VeskPlayerSelect::update(double timeDelta) {
    double r = headRotationDegrees() * SOB_EASE;
    // Crying snaps the head to -6 degrees, then each update keeps 95% of the angle (-5.7, -5.415
    // and so on) until it rises above -1, about 35 updates later, and snaps again. Without crying
    // it just settles towards 0. The easing counts calls and ignores timeDelta.
    if (_cry && r > -1) {
        r = SOB_ANGLE;
    }
    setHeadRotationDegrees(r);
    platform::GameObject::update(timeDelta);
}

void VeskPlayerSelect::onTouch(platform::Event& event) {
    if (!_enabled) {
        return;
    }
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    auto self = std::static_pointer_cast<VeskPlayerSelect>(shared_from_this());
    const platform::Touch* resting = touchEvent.getTouch(_picture.get());
    if (!_hovered && resting != nullptr && resting->phase() != platform::TouchPhase::Ended) {
        // The parent sees the touch leave the figure, which ends the hover.
        if (auto* p = _picture->parent()) {
            _hovered = true;
            _watched = p->shared_from_this();
            _parentTouch =
                p->addEventListener(platform::Event::TOUCH, this, &VeskPlayerSelect::onParentTouch);
            onRolledOver_Sig.dispatch(_playerID);
            _hands->animationWave(WAVE_ANGLE, WAVE_FREQUENCY, true);
        }
    }
    if (touchEvent.getTouch(_picture.get(), platform::TouchPhase::Began) != nullptr) {
        _down = true;
        onPressed_Sig.dispatch(self);
    } else if (_down && touchEvent.getTouch(_picture.get(), platform::TouchPhase::Ended) != nullptr) {
        _down = false;
        onReleased_Sig.dispatch(self);
    }
}

void VeskPlayerSelect::onParentTouch(platform::Event& event) {
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    const platform::Touch* on = touchEvent.getTouch(_picture.get());
    // No touch on the picture means the pointer moved off it, and an ended one means the finger
    // was lifted.
    if (on == nullptr || on->phase() == platform::TouchPhase::Ended) {
        endHover();
    }
}

void VeskPlayerSelect::endHover() {
    if (!_hovered) {
        return;
    }
    // The flag is cleared before the signal goes out, so a handler asking hovered() already gets
    // false, and a repeated call returns early.
    _hovered = false;
    if (auto watched = _watched.lock()) {
        watched->removeEventListener(platform::Event::TOUCH, _parentTouch);
    }
    _watched.reset();
    onRolledOut_Sig.dispatch(_playerID);
    // Replaces the wave with the celebration on a selected figure and with the reset pose on
    // others.
    setCelebrate(_selected);
}

} // namespace rinkmash
