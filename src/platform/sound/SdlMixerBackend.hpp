#pragma once

#include "platform/sound/SoundBackend.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// SDL_mixer on the default audio device: decoded chunks on mixer channels reserved per sound group,
// and one music stream beside them. WAV and OGG, from files or memory. A sound in memory that looks
// like a WAV or an Ogg file is decoded on a worker thread of the backend, in the order of loading,
// rather than on the main loop: start-up waits for none of the forty effects, and neither does a
// match's first whistle. A sound played before the worker reached it is decoded there and then.
class SdlMixerBackend final : public SoundBackend {
public:
    // Opens the audio device; nullptr (with the reason in error) when there is none.
    static std::unique_ptr<SdlMixerBackend> open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string name() const override { return "SDL_mixer"; }
    ClipId load(const SoundSource& source, const std::string& label, std::string& error) override;
    void unload(ClipId clip) override;
    VoiceId play(ClipId clip, const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    bool decodingAhead() const override;
    void setGain(VoiceId voice, float gain) override;
    void setPaused(VoiceId voice, bool paused) override;

    static constexpr int CHANNELS_PER_GROUP = 16;
    static constexpr int FREQUENCY = 44100;
    static constexpr unsigned BYTES_PER_FRAME = 4; // 16-bit stereo

private:
    SdlMixerBackend() = default;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

    // One sound's decoding, run once by whichever comes first: the worker or the first play.
    struct Decoding {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::atomic<bool> claimed{false};
        std::promise<ChunkPtr> done;
        void run();
    };

    struct Clip {
        // The encoded bytes a stream reads from while it plays (outlives the stream).
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        ChunkPtr chunk;
        // The decoding under way; its result moves into `chunk` on first use.
        std::shared_ptr<Decoding> decoding;
        std::future<ChunkPtr> decoded;
        std::string label;
        MusicPtr music;
        // Views of the chunk that start later (the start offset), by offset in ms.
        std::map<int, ChunkPtr> offsetViews;
    };

    Mix_Chunk* chunkFor(Clip& clip, int offsetMs);
    void decodeAhead(std::shared_ptr<Decoding> decoding);
    void decodeLoop();
    void reserveGroup(int group);
    int freeChannel(int group);
    int channelOf(VoiceId voice) const;

    std::map<ClipId, Clip> _clips;
    // The voice each channel plays (0 none); a channel is reused, so a voice is checked against it.
    std::vector<VoiceId> _channelVoice;
    std::vector<ClipId> _channelClip;
    std::vector<bool> _channelEndless;
    // Channels whose panning was last set off centre.
    std::vector<bool> _channelPanned;
    VoiceId _musicVoice = 0;
    // The count of music ends when the music voice started: it plays while the count stays so.
    std::uint64_t _musicEndsAtStart = 0;
    ClipId _musicClip = 0;
    int _groupsReserved = 0;
    ClipId _nextClip = 1;
    VoiceId _nextVoice = 1;

    // The worker that decodes loaded sounds ahead of their first play (started with the first).
    std::thread _decoder;
    mutable std::mutex _decodeMutex;
    std::condition_variable _decodeWake;
    std::deque<std::shared_ptr<Decoding>> _decodeQueue;
    bool _decoderStopping = false;
    bool _decoderBusy = false; // a decoding taken from the queue is under way
};

} // namespace platform
