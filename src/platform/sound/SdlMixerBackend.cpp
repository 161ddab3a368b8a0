#include "platform/sound/SdlMixerBackend.hpp"
#include "platform/file/BoundedFile.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {

// Whether encoded bytes carry a WAV or an Ogg header: those can decode later, anything else is
// decoded at once so that its error reaches the caller (a damaged body shows on its first play).
bool knownFormat(const std::vector<std::uint8_t>& b) {
    auto at = [&](std::size_t i, const char* tag) {
        return b.size() >= i + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(i));
    };
    return (at(0, "RIFF") && at(8, "WAVE")) || at(0, "OggS");
}

int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// How many times music has ended or been stopped, counted from the mixer's thread: asking the
// mixer whether music plays takes the audio lock, which the mixer holds while it decodes the
// music, and a sound played mid-match then waited for that.
std::atomic<std::uint64_t> gMusicEnds{0};

void countMusicEnd() {
    gMusicEnds.fetch_add(1, std::memory_order_release);
}

} // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}
void SdlMixerBackend::MusicDeleter::operator()(Mix_Music* m) const {
    Mix_FreeMusic(m);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // A fixed output format (SDL converts for the device), so the start offset knows its frame size.
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL picks its sample converters on the first conversion built and publishes that choice
    // without a barrier; built here, before the decoding worker exists, the choice is made once
    // and seen by every thread (else a sound decoded on the worker could fail as unconvertible).
    SDL_AudioCVT prime;
    SDL_BuildAudioCVT(&prime, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, FREQUENCY);
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    Mix_AllocateChannels(0);
    Mix_HookMusicFinished(countMusicEnd);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // The worker decodes with the mixer's format: it stops before the mixer closes.
    {
        std::lock_guard lock(_decodeMutex);
        _decoderStopping = true;
        _decodeQueue.clear();
    }
    _decodeWake.notify_all();
    if (_decoder.joinable()) {
        _decoder.join();
    }
    Mix_HaltChannel(-1);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    _clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerBackend::ClipId SdlMixerBackend::load(const SoundSource& source, const std::string& label, std::string& error) {
    Clip clip;
    clip.label = label;
    if (!source.stream && source.bytes && knownFormat(*source.bytes)) {
        clip.decoding = std::make_shared<Decoding>();
        clip.decoding->bytes = source.bytes;
        clip.decoded = clip.decoding->done.get_future();
        decodeAhead(clip.decoding);
        const ClipId id = _nextClip++;
        _clips.emplace(id, std::move(clip));
        return id;
    }
    auto open = [&]() -> SDL_RWops* {
        if (source.bytes) {
            return SDL_RWFromConstMem(source.bytes->data(), static_cast<int>(source.bytes->size()));
        }
        if (BoundedFile::Result check = BoundedFile::check(source.path, BoundedFile::SOUND_CAP);
            !check.ok()) {
            SDL_SetError("%s", check.error.c_str());
            return nullptr;
        }
        return SDL_RWFromFile(source.path.c_str(), "rb");
    };
    SDL_RWops* rw = open();
    if (!rw) {
        error = label + ": " + SDL_GetError();
        return 0;
    }
    if (source.stream) {
        clip.music.reset(Mix_LoadMUS_RW(rw, 1));
        clip.bytes = source.bytes;
    } else {
        clip.chunk.reset(Mix_LoadWAV_RW(rw, 1));
    }
    if (!clip.chunk && !clip.music) {
        error = label + ": " + Mix_GetError();
        return 0;
    }
    const ClipId id = _nextClip++;
    _clips.emplace(id, std::move(clip));
    return id;
}

void SdlMixerBackend::unload(ClipId clip) {
    auto it = _clips.find(clip);
    if (it == _clips.end()) {
        return;
    }
    for (std::size_t ch = 0; ch < _channelClip.size(); ++ch) {
        if (_channelClip[ch] == clip) {
            Mix_HaltChannel(static_cast<int>(ch));
            _channelVoice[ch] = 0;
            _channelClip[ch] = 0;
        }
    }
    if (_musicClip == clip) {
        Mix_HaltMusic();
        _musicClip = 0;
        _musicVoice = 0;
    }
    _clips.erase(it);
}

void SdlMixerBackend::Decoding::run() {
    if (claimed.exchange(true)) {
        return;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    done.set_value(ChunkPtr(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr));
}

void SdlMixerBackend::decodeAhead(std::shared_ptr<Decoding> decoding) {
    {
        std::lock_guard lock(_decodeMutex);
        _decodeQueue.push_back(std::move(decoding));
    }
    if (!_decoder.joinable()) {
        _decoder = std::thread([this] { decodeLoop(); });
    }
    _decodeWake.notify_one();
}

void SdlMixerBackend::decodeLoop() {
    for (;;) {
        std::shared_ptr<Decoding> next;
        {
            std::unique_lock lock(_decodeMutex);
            _decodeWake.wait(lock, [this] { return _decoderStopping || !_decodeQueue.empty(); });
            if (_decoderStopping) {
                return;
            }
            next = std::move(_decodeQueue.front());
            _decodeQueue.pop_front();
            _decoderBusy = true;
        }
        next->run();
        std::lock_guard lock(_decodeMutex);
        _decoderBusy = false;
    }
}

bool SdlMixerBackend::decodingAhead() const {
    std::lock_guard lock(_decodeMutex);
    return _decoderBusy || !_decodeQueue.empty();
}

Mix_Chunk* SdlMixerBackend::chunkFor(Clip& clip, int offsetMs) {
    if (clip.decoding) {
        // Not reached by the worker yet: decoded here; under way there: waited for.
        clip.decoding->run();
        clip.chunk = clip.decoded.get();
        clip.decoding.reset();
        if (!clip.chunk) {
            SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "sound %s cannot be decoded", clip.label.c_str());
        }
    }
    if (!clip.chunk) {
        return nullptr;
    }
    if (offsetMs <= 0) {
        return clip.chunk.get();
    }
    auto it = clip.offsetViews.find(offsetMs);
    if (it != clip.offsetViews.end()) {
        return it->second.get();
    }
    // A view into the same samples, starting later; it never owns them.
    const Uint32 skip = static_cast<Uint32>(static_cast<long long>(FREQUENCY) * offsetMs / 1000) * BYTES_PER_FRAME;
    Mix_Chunk* base = clip.chunk.get();
    if (skip >= base->alen) {
        return nullptr;
    }
    ChunkPtr view(Mix_QuickLoad_RAW(base->abuf + skip, base->alen - skip));
    if (!view) {
        return base;
    }
    view->volume = base->volume;
    return clip.offsetViews.emplace(offsetMs, std::move(view)).first->second.get();
}

void SdlMixerBackend::reserveGroup(int group) {
    if (group < _groupsReserved) {
        return;
    }
    const int total = (group + 1) * CHANNELS_PER_GROUP;
    Mix_AllocateChannels(total);
    for (int g = _groupsReserved; g <= group; ++g) {
        Mix_GroupChannels(g * CHANNELS_PER_GROUP, (g + 1) * CHANNELS_PER_GROUP - 1, g);
    }
    _groupsReserved = group + 1;
    _channelVoice.resize(static_cast<std::size_t>(total), 0);
    _channelClip.resize(static_cast<std::size_t>(total), 0);
    _channelEndless.resize(static_cast<std::size_t>(total), false);
    _channelPanned.resize(static_cast<std::size_t>(total), false);
}

int SdlMixerBackend::freeChannel(int group) {
    int channel = Mix_GroupAvailable(group);
    if (channel >= 0) {
        return channel;
    }
    // Every channel is busy: the oldest sound gives way, but never an endless loop (the crowd).
    VoiceId oldest = 0;
    for (int ch = group * CHANNELS_PER_GROUP; ch < (group + 1) * CHANNELS_PER_GROUP; ++ch) {
        const auto i = static_cast<std::size_t>(ch);
        if (!_channelEndless[i] && (oldest == 0 || _channelVoice[i] < oldest)) {
            oldest = _channelVoice[i];
            channel = ch;
        }
    }
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
    return channel;
}

SdlMixerBackend::VoiceId SdlMixerBackend::play(ClipId clipId, const PlayRequest& request) {
    auto it = _clips.find(clipId);
    if (it == _clips.end()) {
        return 0;
    }
    Clip& clip = it->second;
    const VoiceId voice = _nextVoice++;
    if (clip.music) {
        // SDL_mixer's music counts plays, not repeats (1 and 0 both play once).
        const int plays = request.loops < 0 ? -1 : request.loops + 1;
        if (Mix_PlayMusic(clip.music.get(), plays) != 0) {
            return 0;
        }
        // Read after the start: the end of what played before is counted by then.
        _musicEndsAtStart = gMusicEnds.load(std::memory_order_acquire);
        if (request.startOffsetMs > 0) {
            Mix_SetMusicPosition(request.startOffsetMs / 1000.0);
        }
        Mix_VolumeMusic(mixerVolume(request.gain));
        if (request.paused) {
            Mix_PauseMusic();
        }
        _musicVoice = voice;
        _musicClip = clipId;
        return voice;
    }
    const int group = std::max(0, request.group);
    reserveGroup(group);
    Mix_Chunk* chunk = chunkFor(clip, request.startOffsetMs);
    if (!chunk) {
        return 0;
    }
    const int channel = freeChannel(group);
    if (channel < 0) {
        return 0;
    }
    Mix_Volume(channel, mixerVolume(request.gain));
    const float pan = std::clamp(request.pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
    // Panning takes the audio lock: a centred sound on a channel this backend never panned has
    // nothing to set.
    const bool centred = left == 255 && right == 255;
    const auto ch = static_cast<std::size_t>(channel);
    if (!centred || _channelPanned[ch]) {
        Mix_SetPanning(channel, left, right);
        _channelPanned[ch] = !centred;
    }
    if (Mix_PlayChannel(channel, chunk, request.loops) < 0) {
        return 0;
    }
    if (request.paused) {
        Mix_Pause(channel);
    }
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    _channelClip[static_cast<std::size_t>(channel)] = clipId;
    _channelEndless[static_cast<std::size_t>(channel)] = request.loops < 0;
    return voice;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
    if (voice == 0) {
        return -1;
    }
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (_channelVoice[ch] == voice) {
            return static_cast<int>(ch);
        }
    }
    return -1;
}

void SdlMixerBackend::stop(VoiceId voice) {
    if (voice != 0 && voice == _musicVoice) {
        Mix_HaltMusic();
        _musicVoice = 0;
        return;
    }
    const int ch = channelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        _channelVoice[static_cast<std::size_t>(ch)] = 0;
    }
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
    if (voice != 0 && voice == _musicVoice) {
        // Paused music still plays; only its end (or a stop) ends it.
        return gMusicEnds.load(std::memory_order_acquire) == _musicEndsAtStart;
    }
    const int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerBackend::setGain(VoiceId voice, float gain) {
    if (voice != 0 && voice == _musicVoice) {
        Mix_VolumeMusic(mixerVolume(gain));
        return;
    }
    const int ch = channelOf(voice);
    if (ch >= 0) {
        Mix_Volume(ch, mixerVolume(gain));
    }
}

void SdlMixerBackend::setPaused(VoiceId voice, bool paused) {
    if (voice != 0 && voice == _musicVoice) {
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        return;
    }
    const int ch = channelOf(voice);
    if (ch >= 0) {
        paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }
}

} // namespace platform
