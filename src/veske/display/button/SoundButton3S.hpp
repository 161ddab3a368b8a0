#pragma once

#include "platform/signals/Connection.hpp"
#include "veske/display/button/Button3State.hpp"

namespace veske {

class IEngineSettings;

// The sound toggle, bound both ways to the engine's sound state (0 all on, 1 music muted, 2 all
// muted): it starts in the engine's state, its release sets the engine's state to its own, and it
// follows every change the engine announces, so all sound buttons always show the same state. It
// reports only through its callback and signals; its release event stays off.
class SoundButton3S : public Button3State {
public:
    SoundButton3S(platform::TexturePtr upState = nullptr, platform::TexturePtr downState = nullptr,
                  platform::TexturePtr overState = nullptr);

    void changeSoundState(const std::string& buttonID, const platform::Value& params);
    void updateStateDisplay();
    void dispose() override;

protected:
    void initialize() override;

private:
    IEngineSettings* liveEngine() const;

    IEngineSettings* engine = nullptr;
    platform::ScopedConnection _engineConnection;
};

} // namespace veske
