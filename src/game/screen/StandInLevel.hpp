#pragma once

#include "veske/levels/ALevel.hpp"

#include <cstdint>
#include <string>

namespace rinkmash {

// The backdrop scene of a stand-in screen: sky, stands and ice drawn from the atlas when the
// package has them, else from plain colours.
class StandInLevel : public veske::ALevel {
public:
    StandInLevel(veske::ALevelScreen* parentScreen, std::uint32_t skyColor);

protected:
    void buildLevel() override;

private:
    std::uint32_t _skyColor;
};

} // namespace rinkmash
