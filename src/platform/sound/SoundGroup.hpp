#pragma once

#include <string>

namespace platform {

class SoundManager;

// A named set of sounds ("SFX", "UI", "BGM") muted and paused together. Its mute reaches the sounds
// already playing, the sounds added later and every later play.
class SoundGroup {
public:
    SoundGroup(SoundManager& manager, std::string id, int index)
        : _manager(manager), _id(std::move(id)), _index(index) {}
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& id() const { return _id; }
    int index() const { return _index; }
    bool mute() const { return _mute; }
    void setMute(bool mute);
    bool paused() const { return _paused; }
    void setPaused(bool paused);

private:
    SoundManager& _manager;
    std::string _id;
    int _index;
    bool _mute = false;
    bool _paused = false;
};

} // namespace platform
