/*
 * Ties a three-state button to the engine's graphics preset by translating between preset names
 * and positions in the list. A release writes the preset to the engine, and the engine's change
 * signal moves the button's state, so a change made elsewhere arrives by the same route.
 */
#include "veske/display/button/GraphicsButton3S.hpp"

#include "veske/events/IEngineSettings.hpp"

#include <algorithm>

namespace veske {

namespace {
int enginePresetState() {
    auto* e = IEngineSettings::current();
    return e ? GraphicsButton3S::stateOf(e->graphicSettings()) : -1;
}
} // namespace

int GraphicsButton3S::stateOf(const std::string& preset) {
    // "high" gives 2; a name not in the list gives -1.
    auto it = std::find(states.begin(), states.end(), preset);
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

GraphicsButton3S::GraphicsButton3S(platform::TexturePtr upState, platform::TexturePtr downState,
                                   platform::TexturePtr overState)
    : Button3State(std::move(upState), std::move(downState), std::move(overState), "", enginePresetState()) {
    releaseEventDispatchEnabled = false;
    engine = IEngineSettings::current();
    if (engine) {
        _engineConnection = engine->onGraphicSettingsChanged_Sig().add(
            [this](const std::string& preset) { setState(stateOf(preset)); });
    }
}

IEngineSettings* GraphicsButton3S::liveEngine() const {
    // The raw engine pointer is used only while the signal connection holds; after a disconnect
    // callers get null and do nothing.
    return _engineConnection.connected() ? engine : nullptr;
}

void GraphicsButton3S::initialize() {
    Button3State::initialize();
    // Set again after the base step, so the release event is off whatever that step did to the
    // flag.
    releaseEventDispatchEnabled = false;
    setReleaseCallback(
        [this](const std::string& id, const platform::Value& p) { changeGraphicSettings(id, p); });
}

void GraphicsButton3S::changeGraphicSettings(const std::string&, const platform::Value& params) {
    auto* e = liveEngine();
    int index = params.get("state").asInt(_state);
    // A state outside the list names no preset: nothing to set.
    if (e && index >= 0 && index < static_cast<int>(states.size())) {
        e->setGraphicSettings(states[static_cast<std::size_t>(index)]);
    }
}

void GraphicsButton3S::updateStateDisplay() {
    if (auto* e = liveEngine()) {
        setState(stateOf(e->graphicSettings()));
    }
}

void GraphicsButton3S::dispose() {
    if (disposed()) {
        return;
    }
    // The slot captures this button, so it is cut before the base class is torn down.
    _engineConnection.disconnect();
    engine = nullptr;
    GraphicsButton3S::Button3State::dispose();
}

} // namespace veske
