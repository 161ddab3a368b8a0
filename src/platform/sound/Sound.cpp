/*
 * Forwards a sound handle's plays, stops and queries to its manager, and does nothing once the
 * manager has cleared its back pointer.
 */
#include "platform/sound/Sound.hpp"

#include "platform/sound/SoundManager.hpp"

#include <algorithm>

namespace platform {

Sound::Sound(SoundManager& manager, std::string id, std::string groupId, bool permanent, SoundBackend::ClipId clip)
    : _manager(&manager), _id(std::move(id)), _groupId(std::move(groupId)), _permanent(permanent), _clip(clip) {}

void Sound::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, MAX_VOLUME);
}

// Unlike setVolume, which later plays pick up, this reaches voices already playing through
// refresh.
void Sound::setMute(bool mute) {
    _mute = mute;
    if (_manager) {
        _manager->refresh();
    }
}

bool Sound::play(const PlayOptions& options) {
    return _manager && _manager->play(*this, options);
}

void Sound::stop() {
    if (_manager) {
        _manager->stop(*this);
    }
}

bool Sound::isPlaying() const {
    return _manager && _manager->isPlaying(*this);
}

} // namespace platform
