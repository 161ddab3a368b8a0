#pragma once

#include "veske/screen/ALevelScreen.hpp"

#include <cstdint>
#include <string>

namespace rinkmash {

// A level-hosting screen standing in for one of the game's own: a backdrop scene as its level, its
// id and a button to the next screen of the round. Built inactive and hidden.
class StandInLevelScreen : public veske::ALevelScreen {
public:
    StandInLevelScreen(const std::string& screenID, const std::string& nextScreenID,
                       const std::string& caption, std::uint32_t skyColor);

    // The parameters of the last activation (for tests and the driver).
    const platform::Value& lastActivationParams() const { return activationParams; }

protected:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;

private:
    std::uint32_t _skyColor;
};

} // namespace rinkmash
