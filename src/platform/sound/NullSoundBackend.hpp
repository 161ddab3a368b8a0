#pragma once

#include "platform/sound/SoundBackend.hpp"

#include <functional>
#include <map>
#include <vector>

namespace platform {

// A back end that plays nothing and remembers everything: every play with its settings, and how long
// each voice lasts (from the WAV header, the source's duration, or 1 s), against a clock that tests
// can drive. Used by tests and when no audio device opens.
class NullSoundBackend final : public SoundBackend {
public:
    using Clock = std::function<double()>; // seconds

    struct Voice {
        VoiceId id = 0;
        ClipId clip = 0;
        std::string label;
        PlayRequest request;
        double started = 0.0;
        double length = 0.0; // seconds of one play
        float gain = 1.0f;   // now
        bool paused = false;
        bool stopped = false;
        double pausedAt = 0.0;
        double pausedFor = 0.0;
    };

    // Without a clock, real time.
    explicit NullSoundBackend(Clock clock = {});

    std::string name() const override { return "null"; }
    ClipId load(const SoundSource& source, const std::string& label, std::string& error) override;
    void unload(ClipId clip) override;
    VoiceId play(ClipId clip, const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setGain(VoiceId voice, float gain) override;
    void setPaused(VoiceId voice, bool paused) override;

    // The voices started, oldest first (finished ones beyond MAX_HISTORY are forgotten).
    const std::vector<Voice>& voices() const { return _voices; }
    // The latest voice of a sound, or nullptr.
    const Voice* lastVoice(const std::string& label) const;
    int playCount(const std::string& label) const;

    // Length of a WAV from its header, or 0 when the bytes are no PCM WAV.
    static double wavDuration(const std::vector<std::uint8_t>& bytes);

    static constexpr std::size_t MAX_HISTORY = 1024;

private:
    struct Clip {
        std::string label;
        double length = 1.0;
        bool stream = false;
    };
    bool playing(const Voice& v) const;
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    Clock _clock;
    std::map<ClipId, Clip> _clips;
    std::vector<Voice> _voices;
    ClipId _nextClip = 1;
    VoiceId _nextVoice = 1;
};

} // namespace platform
