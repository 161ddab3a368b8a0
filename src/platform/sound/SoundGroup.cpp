/*
 * Stores a group's mute and pause flags, then has the manager reapply them to live voices.
 */
#include "platform/sound/SoundGroup.hpp"

#include "platform/sound/SoundManager.hpp"

namespace platform {

void SoundGroup::setMute(bool mute) {
    _mute = mute;
    _manager.refresh();
}

void SoundGroup::setPaused(bool paused) {
    _paused = paused;
    _manager.refresh();
}

} // namespace platform
