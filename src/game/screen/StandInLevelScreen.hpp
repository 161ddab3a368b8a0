#pragma once

#include "game/screen/StandInButton.hpp"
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
    platform::Signal<>* activateScreen(const platform::Value& params = {}) override;
    // What the next button sends now.
    platform::Value nextParams() const { return _next ? _next->params() : platform::Value(); }

protected:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    // The parameters of the next button's screen change, made afresh at every activation: by
    // default only the next screen's id.
    virtual platform::Value nextScreenParams() const;

private:
    std::uint32_t _skyColor;
    std::string _nextScreenID;
    std::shared_ptr<StandInButton> _next;
};

} // namespace rinkmash
