#pragma once

#include "platform/framework/Engine.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace baseutils {
class DataStorage;
}

namespace platform {
class Stage;
}

namespace veske {

// What the UI kit's widgets read of the running engine: the saved sound state and graphics preset
// with their change signals, the engine's own store and its stage. The engine implements it, so a
// widget needs no more of the engine than this.
class IEngineSettings {
public:
    virtual ~IEngineSettings() = default;

    // The running engine, when the framework's engine instance is one; else none.
    static IEngineSettings* current() { return dynamic_cast<IEngineSettings*>(platform::Engine::instance()); }

    virtual int soundControlState() const = 0;
    virtual void setSoundControlState(int state) = 0;
    virtual platform::Signal<int>& onSoundStateChanged_Sig() = 0;
    virtual std::string graphicSettings() const = 0;
    virtual void setGraphicSettings(const std::string& preset) = 0;
    virtual platform::Signal<const std::string&>& onGraphicSettingsChanged_Sig() = 0;
    virtual baseutils::DataStorage& utilsData() const = 0;
    virtual const std::shared_ptr<platform::Stage>& stage() const = 0;
};

} // namespace veske
