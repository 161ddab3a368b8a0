#pragma once

#include "platform/signals/Signal.hpp"

#include <functional>
#include <string>

namespace veske {

// Where particle systems read the graphics preset ("low", "medium", "high") and hear of its changes:
// the engine's settings, installed at start-up (SimpleParticleSystem::setDefaultGraphicSettings).
struct GraphicSettingsSource {
    std::function<std::string()> preset;
    platform::Signal<const std::string&>* changed = nullptr;

    explicit operator bool() const { return static_cast<bool>(preset); }

    // Any object with graphicSettings() and onGraphicSettingsChanged_Sig() (the engine); it must
    // outlive the systems that use it.
    template <class T> static GraphicSettingsSource of(T& engine) {
        return {[&engine] { return engine.graphicSettings(); }, &engine.onGraphicSettingsChanged_Sig()};
    }
};

} // namespace veske
