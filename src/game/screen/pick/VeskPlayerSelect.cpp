/*
 * Builds a player's figure from arms, body, head and a lock icon, and animates it as it is hovered
 * over, pressed or selected. The constructor and changePlayerGraphic() both go through build(),
 * which replaces the parts but carries over the lock's visibility and a running celebration.
 * Touches arrive in onTouch(), which reports presses and starts a hover; the parent's touches then
 * end it. update() has to be called regularly, since it drives the hands and the sobbing head.
 */
#include "game/screen/pick/VeskPlayerSelect.hpp"

#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TouchEvent.hpp"

#include <numbers>

namespace rinkmash {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;

// Puts the pivot in the middle, so setPosition() places the centre: a 40 by 60 image gets the
// pivot (20, 30). An empty image stands in for a missing one, so build() needs no null check.
platform::ImagePtr centred(const std::string& texture) {
    auto image = WindowParts::image(texture);
    if (!image) {
        image = std::make_shared<platform::Image>(nullptr);
    }
    image->setPivot(image->width() / 2, image->height() / 2);
    return image;
}
} // namespace

VeskPlayerSelect::VeskPlayerSelect(const std::string& playerID) : _playerID(playerID) {
    setName(playerID);
    _player = PlayerPresets::getPlayer(playerID);
    build();
    addEventListener(platform::Event::TOUCH, this, &VeskPlayerSelect::onTouch);
    setUseHandCursor(true);
}

void VeskPlayerSelect::build() {
    // A first build has no lock yet and takes the player's own state; a rebuild keeps the old
    // icon's visibility, even for another player, until setLocked() changes it.
    bool wasLocked = _lock ? _lock->visible() : (_player && _player->locked());
    removeChildren();
    // The arms hang behind the body.
    std::string arms = _player ? _player->armTextureName() : "";
    // back() needs at least one character, hence the empty check first. IDs ending in 3 and in 13
    // both get "stick2".
    std::string stick = !_playerID.empty() && _playerID.back() == '3' ? "stick2" : "stick";
    _hands = std::make_shared<Hands>("hands", arms, stick, HAND_OFFSET, false, false, 1.0);
    if (const auto& view = _hands->view()) {
        view->setPosition(0, ARMS_OFFSET);
        view->setTouchable(false);
        addChild(view);
    }
    _body = centred(_player ? _player->bodyTextureName() : "");
    // Adding half the height to a centred body keeps its top edge at BODY_OFFSET: an 80 high body
    // has its centre 40 below that.
    _body->setPosition(0, BODY_OFFSET + _body->height() / 2);
    addChild(_body);
    _head = centred(_player ? _player->headTextureName() : "");
    addChild(_head);
    _lock = centred("ico_lock");
    _lock->setPosition(0, _body->y() + LOCK_OFFSET);
    _lock->setVisible(wasLocked);
    addChild(_lock);
    if (_celebrate) {
        _hands->animationCelebrate();
    }
}

void VeskPlayerSelect::changePlayerGraphic(const std::string& playerID) {
    _playerID = playerID;
    setName(playerID);
    _player = PlayerPresets::getPlayer(playerID);
    build();
}

bool VeskPlayerSelect::locked() const {
    return _lock && _lock->visible();
}

void VeskPlayerSelect::setLocked(bool value) {
    _lock->setVisible(value);
}

void VeskPlayerSelect::setEnabled(bool value) {
    _enabled = value;
    setTouchable(value);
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
    // The tilt is multiplied by SOB_EASE on each call; while crying, a result above -1 degree
    // jumps to SOB_ANGLE and starts the next sob. A head at 0 degrees therefore goes straight to
    // SOB_ANGLE on the first call after setCry(true).
    double r = headRotationDegrees() * SOB_EASE;
    if (_cry && r > -1) {
        r = SOB_ANGLE;
    }
    setHeadRotationDegrees(r);
    _hands->update(timeDelta);
    if (const auto& view = _hands->view()) {
        view->setPosition(0, ARMS_OFFSET);
    }
}

void VeskPlayerSelect::onTouch(platform::Event& event) {
    if (!_enabled) {
        return;
    }
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    auto self = std::static_pointer_cast<VeskPlayerSelect>(shared_from_this());
    const platform::Touch* resting = touchEvent.getTouch(this);
    if (!_hovered && resting != nullptr && resting->phase() != platform::TouchPhase::Ended) {
        // The parent sees the touch leave the figure, which ends the hover.
        if (auto* p = parent()) {
            _hovered = true;
            _watched = p->shared_from_this();
            _parentTouch =
                p->addEventListener(platform::Event::TOUCH, this, &VeskPlayerSelect::onParentTouch);
            onRolledOver_Sig.dispatch(_playerID);
            _hands->animationWave(WAVE_ANGLE, WAVE_FREQUENCY, true);
        }
    }
    // _down ties a release to an earlier press on this figure, so a touch that began elsewhere and
    // ends here is not reported.
    if (touchEvent.getTouch(this, platform::TouchPhase::Began) != nullptr) {
        _down = true;
        onPressed_Sig.dispatch(self);
    } else if (_down && touchEvent.getTouch(this, platform::TouchPhase::Ended) != nullptr) {
        _down = false;
        onReleased_Sig.dispatch(self);
    }
}

void VeskPlayerSelect::onParentTouch(platform::Event& event) {
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    const platform::Touch* on = touchEvent.getTouch(this);
    if (on == nullptr || on->phase() == platform::TouchPhase::Ended) {
        endHover();
    }
}

void VeskPlayerSelect::endHover() {
    if (!_hovered) {
        return;
    }
    _hovered = false;
    // The parent is held weakly and may be gone by now. The listener comes off the object it was
    // added to, even if the figure has another parent since.
    if (auto watched = _watched.lock()) {
        watched->removeEventListener(platform::Event::TOUCH, _parentTouch);
    }
    _watched.reset();
    onRolledOut_Sig.dispatch(_playerID);
    // Replaces the wave: a selected figure goes back to celebrating, another has its hands reset.
    setCelebrate(_selected);
}

} // namespace rinkmash
