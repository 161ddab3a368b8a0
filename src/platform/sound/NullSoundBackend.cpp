/*
 * Stands in for an audio device by keeping a record of voices and working out from a clock whether
 * each would still be sounding. Loading gives a clip a length, playing copies that length and the
 * label into a new voice, and later calls look the voice up by id. Nothing runs in the background:
 * a voice ends simply because the clock has passed its length, while stopping or unloading sets a
 * flag that overrides the clock.
 */
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/file/BoundedFile.hpp"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Widened before shifting, since a byte promoted to int could overflow into the sign bit at 24;
// the result doesn't depend on the host's byte order.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

NullSoundBackend::NullSoundBackend(Clock clock) : _clock(std::move(clock)) {
    if (!_clock) {
        auto start = std::chrono::steady_clock::now();
        _clock = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    }
}

// Walks the chunks after the 12-byte header until "data", dividing its size by the byte rate from
// "fmt ": 88200 bytes at 44100 per second give 2.0 s. Without an earlier "fmt " the rate stays 0
// and so does the result.
double NullSoundBackend::wavDuration(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return 0.0;
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b.data() + at + 4);
        const std::uint8_t* body = b.data() + at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 8 + 12 <= b.size()) {
            byteRate = le32(body + 8);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The loop condition keeps this subtraction from wrapping; a declared size larger than
            // the bytes present is cut to what is there.
            const std::size_t available = b.size() - (at + 8);
            const std::size_t dataSize = size < available ? size : available;
            return byteRate ? static_cast<double>(dataSize) / byteRate : 0.0;
        }
        at += 8 + size + (size & 1u);
    }
    return 0.0;
}

NullSoundBackend::ClipId NullSoundBackend::load(const SoundSource& source, const std::string& label,
                                                std::string& error) {
    std::vector<std::uint8_t> fileBytes;
    const std::vector<std::uint8_t>* data = source.bytes.get();
    if (!data) {
        BoundedFile::Result read = BoundedFile::read(source.path, BoundedFile::SOUND_CAP);
        if (!read.ok()) {
            error = "Cannot open " + read.error;
            return 0;
        }
        fileBytes.assign(read.bytes.begin(), read.bytes.end());
        data = &fileBytes;
    }
    if (data->empty()) {
        error = "No sound data for " + label;
        return 0;
    }
    Clip clip;
    clip.label = label;
    clip.stream = source.stream;
    const double wav = wavDuration(*data);
    // A length of 0 would make a voice finish as soon as it starts, so the fallbacks keep it
    // positive.
    clip.length = wav > 0.0 ? wav : source.duration > 0.0 ? source.duration : 1.0;
    const ClipId id = _nextClip++;
    _clips.emplace(id, clip);
    return id;
}

// Voices stay in the history, marked stopped; they carry their own label, so lookups by label
// still find them.
void NullSoundBackend::unload(ClipId clip) {
    for (auto& v : _voices) {
        if (v.clip == clip) {
            v.stopped = true;
        }
    }
    _clips.erase(clip);
}

NullSoundBackend::VoiceId NullSoundBackend::play(ClipId clip, const PlayRequest& request) {
    auto it = _clips.find(clip);
    if (it == _clips.end()) {
        return 0;
    }
    if (it->second.stream) {
        // One stream at a time, as on the device.
        for (auto& v : _voices) {
            // The count comes first because at() throws for a clip already unloaded.
            if (!v.stopped && _clips.count(v.clip) && _clips.at(v.clip).stream) {
                v.stopped = true;
            }
        }
    }
    Voice v;
    v.id = _nextVoice++;
    v.clip = clip;
    v.label = it->second.label;
    v.request = request;
    v.started = _clock();
    v.length = it->second.length;
    v.gain = request.gain;
    v.paused = request.paused;
    // A voice that starts paused is frozen at its start offset until it is resumed.
    v.pausedAt = v.started;
    _voices.push_back(v);
    // A long silent run (no audio device) must not pile up history: old finished voices go.
    if (_voices.size() > MAX_HISTORY) {
        // At 1025 voices this is 513: finished ones among the oldest 513 go, while the newest 512
        // and those still playing stay.
        const std::size_t keepFrom = _voices.size() - MAX_HISTORY / 2;
        std::size_t i = 0;
        std::erase_if(_voices, [&](const Voice& old) { return i++ < keepFrom && !playing(old); });
    }
    return v.id;
}

NullSoundBackend::Voice* NullSoundBackend::find(VoiceId voice) {
    for (auto& v : _voices) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

const NullSoundBackend::Voice* NullSoundBackend::find(VoiceId voice) const {
    return const_cast<NullSoundBackend*>(this)->find(voice);
}

void NullSoundBackend::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->stopped = true;
    }
}

bool NullSoundBackend::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && playing(*v);
}

// Compares the time played, pauses excluded, with the length of all plays. A 2 s clip with loops 1
// and a 500 ms offset has 4 s in total and ends 3.5 s after its start.
bool NullSoundBackend::playing(const Voice& v) const {
    if (v.stopped) {
        return false;
    }
    if (v.request.loops < 0) {
        return true;
    }
    const double now = v.paused ? v.pausedAt : _clock();
    const double played = now - v.started - v.pausedFor + v.request.startOffsetMs / 1000.0;
    return played < v.length * (v.request.loops + 1);
}

void NullSoundBackend::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) {
        v->gain = gain;
    }
}

void NullSoundBackend::setPaused(VoiceId voice, bool paused) {
    Voice* v = find(voice);
    // Repeating the current state must change nothing: a second pause would move pausedAt forward,
    // and a second resume would add the same gap again.
    if (!v || v->paused == paused) {
        return;
    }
    const double now = _clock();
    if (paused) {
        v->pausedAt = now;
    } else {
        v->pausedFor += now - v->pausedAt;
    }
    v->paused = paused;
}

// The pointer leads into the voice list, so a later play() can invalidate it.
const NullSoundBackend::Voice* NullSoundBackend::lastVoice(const std::string& label) const {
    for (auto it = _voices.rbegin(); it != _voices.rend(); ++it) {
        if (it->label == label) {
            return &*it;
        }
    }
    return nullptr;
}

int NullSoundBackend::playCount(const std::string& label) const {
    int n = 0;
    for (const auto& v : _voices) {
        n += v.label == label ? 1 : 0;
    }
    return n;
}

} // namespace platform
