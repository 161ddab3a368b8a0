#pragma once

#include "platform/sound/SoundBackend.hpp"

#include <optional>
#include <string>

namespace platform {

class SoundManager;

// How one play differs from the sound's own settings.
struct PlayOptions {
    // Times the sound's volume, for this play only. The product is held to 0..2.
    float volume = 1.0f;
    // Extra plays after the first (-1 without end); the sound's loop count when absent.
    std::optional<int> loops{};
    // Level x of a positional sound: panned against the listener (SoundManager::setListener).
    std::optional<float> x{};
};

// A registered sound, got from SoundManager::getSound. Its loop count, volume and mute are its own
// settings and apply to each later play; the handle goes quiet when the sound is removed.
class Sound {
public:
    // Volumes run to 2: the mixer's full scale is volume 2, so 1 plays at half of it.
    static constexpr float MAX_VOLUME = 2.0f;

    Sound(SoundManager& manager, std::string id, std::string groupId, bool permanent, SoundBackend::ClipId clip);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& id() const { return _id; }
    const std::string& groupId() const { return _groupId; }
    bool permanent() const { return _permanent; }

    int loops() const { return _loops; }
    void setLoops(int loops) { _loops = loops < 0 ? -1 : loops; }
    float volume() const { return _volume; }
    void setVolume(float volume);
    bool mute() const { return _mute; }
    void setMute(bool mute);

    bool play(const PlayOptions& options = {});
    void stop();
    bool isPlaying() const;

private:
    friend class SoundManager;

    SoundManager* _manager;
    std::string _id;
    std::string _groupId;
    bool _permanent;
    SoundBackend::ClipId _clip;
    int _loops = 0;
    float _volume = 1.0f;
    bool _mute = false;
};

} // namespace platform
