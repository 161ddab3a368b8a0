#pragma once

#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundBackend.hpp"
#include "platform/sound/SoundGroup.hpp"
#include "platform/sound/SoundSource.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The game's sounds by id, in groups, over one back end.
//
// - A play of an unknown id plays nothing. A muted sound or group still plays, silently, so that
//   unmuting a running loop makes it heard.
// - pauseAll / resumeAll are idempotent (not counted); plays started while paused start held.
class SoundManager {
public:
    using Reporter = std::function<void(const std::string&)>;

    static constexpr const char* SFX = "SFX";
    static constexpr const char* UI = "UI";
    static constexpr const char* BGM = "BGM";

    // The groups "SFX", "UI" and "BGM" exist from the start.
    explicit SoundManager(std::unique_ptr<SoundBackend> backend, Reporter report = {});
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // SDL_mixer on the audio device, or, when none opens, the silent back end with a report.
    static std::unique_ptr<SoundBackend> openDefaultBackend(const Reporter& report = {});

    SoundBackend& backend() { return *_backend; }
    SoundGroup* getGroup(const std::string& id) const;
    SoundGroup& addGroup(const std::string& id);

    // Registers (or replaces) a sound. False, with a report, when its data cannot be decoded; an
    // unknown group is made.
    bool addSound(const std::string& id, const SoundSource& source, const std::string& groupId, bool permanent = false);
    // Nullptr for an unknown id.
    std::shared_ptr<Sound> getSound(const std::string& id) const;
    void removeSound(const std::string& id);
    // Drops every sound not added as permanent.
    void removeTemporarySounds();

    bool play(const std::string& id, const PlayOptions& options = {});
    void stop(const std::string& id);
    void stopAll();
    bool isPlaying(const std::string& id) const;

    void pauseAll();
    void resumeAll();
    bool paused() const { return _paused; }

    // Positional sounds pan by (x - centreX) / (viewWidth / 2), held to -1..1.
    void setListener(float centreX, float viewWidth);
    // Every play from now on starts this far into its sound.
    void setStartOffset(int milliseconds) { _startOffsetMs = milliseconds < 0 ? 0 : milliseconds; }
    int startOffset() const { return _startOffsetMs; }

private:
    friend class Sound;
    friend class SoundGroup;

    struct Voice {
        SoundBackend::VoiceId id;
        Sound* sound;
        float volume; // 0..2, before mute
    };

    bool play(Sound& sound, const PlayOptions& options);
    void stop(const Sound& sound);
    bool isPlaying(const Sound& sound) const;
    float gainOf(const Sound& sound, float volume) const;
    bool heldBack(const Sound& sound) const;
    void refresh();
    void prune() const;
    void drop(std::map<std::string, std::shared_ptr<Sound>>::iterator it);

    std::unique_ptr<SoundBackend> _backend;
    Reporter _report;
    std::map<std::string, std::unique_ptr<SoundGroup>> _groups;
    std::map<std::string, std::shared_ptr<Sound>> _sounds;
    mutable std::vector<Voice> _voices;
    bool _paused = false;
    float _listenerX = 0.0f;
    float _listenerHalfWidth = 0.0f;
    int _startOffsetMs = 0;
};

} // namespace platform
