#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/objects/art/ArtFollower.hpp"

#include <string>

namespace rinkmash {

// A stick as a follower of its own: one picture centred on the object, held a little off its target
// (a point of a hand, taken into stage coordinates) and turned like the target's parent, the hand.
class HockeyStick : public veske::ArtFollower {
public:
    static constexpr double OFFSET_X = -15;
    static constexpr double INVERTED_OFFSET_X = 30;
    static constexpr double OFFSET_Y = 3;

    HockeyStick(std::string name, const std::string& textureName, bool inverted,
                const platform::Value& params = {});

    void update(double timeDelta) override;
    void destroy() override;

    platform::ImagePtr stick;

private:
    platform::SpritePtr _view;
};

} // namespace rinkmash
