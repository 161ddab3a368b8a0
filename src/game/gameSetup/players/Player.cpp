/*
 * Holds one character's fixed data and its locked state, which starts from the prices, can be
 * replaced by saved data and is written back through the installed sink on each setLocked.
 */
#include "game/gameSetup/players/Player.hpp"

#include "game/gameSetup/players/IPlayerSaveSink.hpp"

#include <utility>

namespace rinkmash {

Player::Player(std::string ID, std::string name, std::string headTextureName, std::string bodyTextureName,
               std::string armTextureName, int coinPrice, int diamondPrice)
    : _ID(std::move(ID)), _name(std::move(name)), _headTextureName(std::move(headTextureName)),
      _bodyTextureName(std::move(bodyTextureName)), _armTextureName(std::move(armTextureName)),
      _coinPrice(coinPrice), _diamondPrice(diamondPrice), _locked(coinPrice != 0 || diamondPrice != 0) {}

void Player::setLocked(bool locked) {
    _locked = locked;
    saveToUserData();
}

void Player::saveToUserData() {
    if (auto sink = IPlayerSaveSink::installed()) {
        sink->getPlayerDataObject(_ID).set("locked", _locked);
        sink->flushData();
    }
}

// Sets the field directly instead of calling setLocked, so loading never triggers a save and
// flush.
void Player::loadSavedData(const platform::Value& saveObject) {
    platform::Value v = saveObject.get("locked");
    if (v.isBool()) {
        _locked = v.asBool();
    }
}

} // namespace rinkmash
