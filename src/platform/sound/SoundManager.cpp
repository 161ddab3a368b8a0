/*
 * Keeps the sounds, groups and live voices over one back end. A play combines the sound's
 * settings, its group's state and the listener into one request, and records the voice that comes
 * back. Later changes of mute or pause go through refresh, which works out gain and hold again for
 * each recorded voice. Voices point at sounds without owning them, so a sound's voices must be
 * stopped before it leaves the map.
 */
#include "platform/sound/SoundManager.hpp"

#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SdlMixerBackend.hpp"

#include <algorithm>

namespace platform {

SoundManager::SoundManager(std::unique_ptr<SoundBackend> backend, Reporter report)
    : _backend(std::move(backend)), _report(std::move(report)) {
    // With a silent back end standing in for a null one, the other methods use the pointer
    // unchecked.
    if (!_backend) {
        _backend = std::make_unique<NullSoundBackend>();
    }
    for (const char* id : {SFX, UI, BGM}) {
        addGroup(id);
    }
}

SoundManager::~SoundManager() {
    stopAll();
    for (auto& [id, sound] : _sounds) {
        _backend->unload(sound->_clip);
        // Callers may still share the handle; without its back pointer, its calls do nothing
        // instead of reaching a destroyed manager.
        sound->_manager = nullptr;
    }
}

std::unique_ptr<SoundBackend> SoundManager::openDefaultBackend(const Reporter& report) {
    std::string error;
    if (auto sdl = SdlMixerBackend::open(error)) {
        return sdl;
    }
    if (report) {
        report("No audio device (" + error + "): sounds play silently");
    }
    return std::make_unique<NullSoundBackend>();
}

SoundGroup* SoundManager::getGroup(const std::string& id) const {
    auto it = _groups.find(id);
    return it == _groups.end() ? nullptr : it->second.get();
}

SoundGroup& SoundManager::addGroup(const std::string& id) {
    if (SoundGroup* g = getGroup(id)) {
        return *g;
    }
    // The index is the number of groups made before. Groups are not removed, so indices stay
    // distinct: SFX, UI and BGM get 0, 1 and 2.
    auto group = std::make_unique<SoundGroup>(*this, id, static_cast<int>(_groups.size()));
    return *_groups.emplace(id, std::move(group)).first->second;
}

bool SoundManager::addSound(const std::string& id, const SoundSource& source, const std::string& groupId,
                            bool permanent) {
    std::string error;
    // Loading comes before the removal below, so when the new data fails, a sound already held
    // under this id stays.
    const SoundBackend::ClipId clip = _backend->load(source, id, error);
    if (clip == 0) {
        if (_report) {
            _report("Sound \"" + id + "\" not added: " + error);
        }
        return false;
    }
    // emplace leaves an existing entry alone, so the old sound has to go first; handles to it go
    // quiet.
    removeSound(id);
    addGroup(groupId);
    _sounds.emplace(id, std::make_shared<Sound>(*this, id, groupId, permanent, clip));
    return true;
}

std::shared_ptr<Sound> SoundManager::getSound(const std::string& id) const {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? nullptr : it->second;
}

void SoundManager::drop(std::map<std::string, std::shared_ptr<Sound>>::iterator it) {
    Sound& sound = *it->second;
    // The voices go first, while the sound they point at and its clip still exist.
    stop(sound);
    _backend->unload(sound._clip);
    sound._manager = nullptr;
    _sounds.erase(it);
}

void SoundManager::removeSound(const std::string& id) {
    auto it = _sounds.find(id);
    if (it != _sounds.end()) {
        drop(it);
    }
}

void SoundManager::removeTemporarySounds() {
    for (auto it = _sounds.begin(); it != _sounds.end();) {
        // Taken before drop, which erases the entry and makes its iterator invalid; other map
        // iterators stay usable.
        auto next = std::next(it);
        if (!it->second->permanent()) {
            drop(it);
        }
        it = next;
    }
}

bool SoundManager::play(const std::string& id, const PlayOptions& options) {
    auto it = _sounds.find(id);
    return it != _sounds.end() && play(*it->second, options);
}

float SoundManager::gainOf(const Sound& sound, float volume) const {
    const SoundGroup* group = getGroup(sound.groupId());
    const bool muted = sound.mute() || (group && group->mute());
    // Volume 1 gives a gain of 0.5 and volume 2 gives 1.
    return muted ? 0.0f : volume / Sound::MAX_VOLUME;
}

bool SoundManager::heldBack(const Sound& sound) const {
    const SoundGroup* group = getGroup(sound.groupId());
    return _paused || (group && group->paused());
}

bool SoundManager::play(Sound& sound, const PlayOptions& options) {
    // Forgets finished voices, which keeps the list from growing with each play.
    prune();
    const float volume = std::clamp(sound.volume() * options.volume, 0.0f, Sound::MAX_VOLUME);
    PlayRequest request;
    request.loops = options.loops.value_or(sound.loops());
    request.gain = gainOf(sound, volume);
    request.startOffsetMs = _startOffsetMs;
    request.paused = heldBack(sound);
    if (const SoundGroup* group = getGroup(sound.groupId())) {
        request.group = group->index();
    }
    // Without a position or a listener of positive width the pan stays centred, which also rules
    // out a division by zero. With the centre at 400 and a width of 800, x = 600 pans to 200 / 400
    // = 0.5.
    if (options.x && _listenerHalfWidth > 0.0f) {
        request.pan = std::clamp((*options.x - _listenerX) / _listenerHalfWidth, -1.0f, 1.0f);
    }
    const SoundBackend::VoiceId voice = _backend->play(sound._clip, request);
    if (voice == 0) {
        return false;
    }
    // The volume is kept as it was before mute, so that refresh can bring a muted voice back at
    // its own loudness.
    _voices.push_back(Voice{voice, &sound, volume});
    return true;
}

void SoundManager::stop(const Sound& sound) {
    // One sound may have several voices at once, and all of them stop.
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (it->sound == &sound) {
            _backend->stop(it->id);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundManager::stop(const std::string& id) {
    if (auto s = getSound(id)) {
        stop(*s);
    }
}

void SoundManager::stopAll() {
    for (const Voice& v : _voices) {
        _backend->stop(v.id);
    }
    _voices.clear();
}

bool SoundManager::isPlaying(const Sound& sound) const {
    prune();
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.sound == &sound; });
}

bool SoundManager::isPlaying(const std::string& id) const {
    auto s = getSound(id);
    return s && isPlaying(*s);
}

// Const, over a mutable list, because the isPlaying queries need it too.
void SoundManager::prune() const {
    std::erase_if(_voices, [this](const Voice& v) { return !_backend->isPlaying(v.id); });
}

void SoundManager::refresh() {
    prune();
    for (const Voice& v : _voices) {
        _backend->setGain(v.id, gainOf(*v.sound, v.volume));
        // The hold is worked out afresh from both flags, so resumeAll leaves the voices of a
        // paused group held.
        _backend->setPaused(v.id, heldBack(*v.sound));
    }
}

void SoundManager::pauseAll() {
    if (_paused) {
        return;
    }
    _paused = true;
    refresh();
}

void SoundManager::resumeAll() {
    if (!_paused) {
        return;
    }
    _paused = false;
    refresh();
}

// Pan is set when a play starts and refresh does not touch it, so voices already playing keep
// theirs.
void SoundManager::setListener(float centreX, float viewWidth) {
    _listenerX = centreX;
    _listenerHalfWidth = viewWidth * 0.5f;
}

} // namespace platform
