/*
 * Keeps a point under a character through a weak pointer, so the point never owns the character.
 */
#include "game/powerups/FartPoint.hpp"

#include "game/objects/VeskPlayer.hpp"

namespace rinkmash {

FartPoint::FartPoint(const std::shared_ptr<VeskPlayer>& player)
    : platform::GameObject("fartPoint"), _player(player) {
    follow();
}

void FartPoint::follow() {
    if (auto p = _player.lock()) {
        setPosition(p->x(), p->y() + OFFSET_Y);
    }
}

void FartPoint::update(double) {
    // Once the character is gone or destroyed, the point marks itself for killing.
    auto p = _player.lock();
    if (!p || p->destroyed()) {
        setKill(true);
        return;
    }
    if (p->farting && p->controlsEnabled()) {
        follow();
    }
}

} // namespace rinkmash
