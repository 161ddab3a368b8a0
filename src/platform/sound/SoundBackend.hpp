#pragma once

#include "platform/sound/SoundSource.hpp"

#include <cstdint>
#include <string>

namespace platform {

// How one voice starts.
struct PlayRequest {
    int loops = 0;         // extra plays after the first; -1 without end
    float gain = 1.0f;     // 0..1 of the mixer's full scale
    float pan = 0.0f;      // -1 left .. 1 right
    int startOffsetMs = 0; // skip this much of the start
    int group = 0;         // the sound group's index: channels are reserved per group
    bool paused = false;   // start held
};

// What plays the sounds: SDL_mixer on a device, or the silent recorder for tests and for machines
// without audio. Clip and voice ids are never 0; 0 means "failed" or "none".
class SoundBackend {
public:
    using ClipId = std::uint32_t;
    using VoiceId = std::uint64_t;

    virtual ~SoundBackend() = default;
    virtual std::string name() const = 0;

    // Returns 0 and sets error when the data cannot be read or decoded.
    virtual ClipId load(const SoundSource& source, const std::string& label, std::string& error) = 0;
    virtual void unload(ClipId clip) = 0;
    // Returns 0 when nothing could start. A streamed clip replaces the stream that was playing.
    virtual VoiceId play(ClipId clip, const PlayRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    // Whether loaded sounds are still being decoded ahead of their first play (the first play of
    // one not yet reached decodes it on the caller's thread).
    virtual bool decodingAhead() const { return false; }
};

} // namespace platform
