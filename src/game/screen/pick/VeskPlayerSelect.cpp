#include "game/screen/pick/VeskPlayerSelect.hpp"

#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/display/TouchEvent.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;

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
    removeChildren();
    _body = centred(_player ? _player->bodyTextureName() : "");
    _body->setPosition(0, BODY_OFFSET + _body->height() / 2);
    addChild(_body);
    _head = centred(_player ? _player->headTextureName() : "");
    addChild(_head);
    bool wasLocked = _lock ? _lock->visible() : (_player && _player->locked());
    _lock = centred("ico_lock");
    _lock->setPosition(0, _body->y() + LOCK_OFFSET);
    _lock->setVisible(wasLocked);
    addChild(_lock);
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
    if (!value) {
        _bounce = 0;
        _body->setRotation(0);
    }
}

void VeskPlayerSelect::setCry(bool value) {
    _cry = value;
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
    if (_cry && r > -1) {
        r = SOB_ANGLE;
    }
    setHeadRotationDegrees(r);
    if (_celebrate && !_cry) {
        // A happy sway while picked.
        _bounce += timeDelta * 13;
        _body->setRotation(std::sin(_bounce) * 6 * DEG);
    }
}

void VeskPlayerSelect::onTouch(platform::Event& event) {
    if (!_enabled) {
        return;
    }
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    auto self = std::static_pointer_cast<VeskPlayerSelect>(shared_from_this());
    if (touchEvent.getTouch(this, platform::TouchPhase::Began) != nullptr) {
        _down = true;
        onPressed_Sig.dispatch(self);
    } else if (_down && touchEvent.getTouch(this, platform::TouchPhase::Ended) != nullptr) {
        _down = false;
        onReleased_Sig.dispatch(self);
    }
}

} // namespace rinkmash
