/*
 * Ties a three-state button to the engine's sound state, starting from that state or from 0
 * without an engine. A release passes the button's state to the engine, and the engine's change
 * signal sets the state of each connected button, which keeps several of them in step.
 */
#include "veske/display/button/SoundButton3S.hpp"

#include "veske/events/IEngineSettings.hpp"

namespace veske {

namespace {
int engineSoundState() {
    auto* e = IEngineSettings::current();
    return e ? e->soundControlState() : 0;
}
} // namespace

SoundButton3S::SoundButton3S(platform::TexturePtr upState, platform::TexturePtr downState,
                             platform::TexturePtr overState)
    : Button3State(std::move(upState), std::move(downState), std::move(overState), "", engineSoundState()) {
    releaseEventDispatchEnabled = false;
    engine = IEngineSettings::current();
    if (engine) {
        _engineConnection = engine->onSoundStateChanged_Sig().add([this](int state) { setState(state); });
    }
}

IEngineSettings* SoundButton3S::liveEngine() const {
    // The connection dies with the engine's signal, so it tells whether the engine still exists.
    return _engineConnection.connected() ? engine : nullptr;
}

void SoundButton3S::initialize() {
    Button3State::initialize();
    // Repeated after the base step, so the release event is off whatever that step did to the
    // flag.
    releaseEventDispatchEnabled = false;
    setReleaseCallback([this](const std::string& id, const platform::Value& p) { changeSoundState(id, p); });
}

void SoundButton3S::changeSoundState(const std::string&, const platform::Value& params) {
    if (auto* e = liveEngine()) {
        e->setSoundControlState(params.get("state").asInt(_state));
    }
}

void SoundButton3S::updateStateDisplay() {
    if (auto* e = liveEngine()) {
        setState(e->soundControlState());
    }
}

void SoundButton3S::dispose() {
    if (disposed()) {
        return;
    }
    // The slot captures this button, so it must be cut before the base class is disposed.
    _engineConnection.disconnect();
    engine = nullptr;
    Button3State::dispose();
}

} // namespace veske
