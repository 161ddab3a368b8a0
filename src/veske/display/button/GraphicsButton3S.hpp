#pragma once

#include "platform/signals/Connection.hpp"
#include "veske/display/button/Button3State.hpp"

#include <string>
#include <vector>

namespace veske {

class IEngineSettings;

// The graphics-preset toggle, bound both ways to the engine's preset: its state is the preset's
// position in `states` (-1 for a preset not in the list), its release sets the preset of its
// state, and it follows every change the engine announces.
class GraphicsButton3S : public Button3State {
public:
    GraphicsButton3S(platform::TexturePtr upState = nullptr, platform::TexturePtr downState = nullptr,
                     platform::TexturePtr overState = nullptr);

    void changeGraphicSettings(const std::string& buttonID, const platform::Value& params);
    void updateStateDisplay();
    void dispose() override;

    // The position of a preset in `states`, or -1.
    static int stateOf(const std::string& preset);

    static inline const std::vector<std::string> states{"low", "medium", "high"};

protected:
    void initialize() override;

private:
    IEngineSettings* liveEngine() const;

    IEngineSettings* engine = nullptr;
    platform::ScopedConnection _engineConnection;
};

} // namespace veske
