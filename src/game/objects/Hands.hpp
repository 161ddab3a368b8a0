#pragma once

#include "game/objects/Stick.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/objects/art/ArtFollower.hpp"

#include <memory>
#include <numbers>
#include <string>

namespace rinkmash {

// A character's two arms, drawn over it as a follower: they swing while it runs, jerk forward on a
// kick, celebrate, hang in the cry pose or stay stiff, and carry the stick at a holder point of one
// hand. Arm angles are display rotations in radians (kept within -pi..pi by the display list).
class Hands : public veske::ArtFollower {
public:
    Hands(std::string name, const std::string& textureName, const std::string& stickTextureName, int xOffset,
          bool isInverted, bool showStick, double scale, const platform::Value& params = {});

    void update(double timeDelta) override;
    void destroy() override;

    void swing();
    bool walkingAnimation() const { return _walkingAnimation; }
    void setWalkingAnimation(bool value);
    void animationCelebrate(double angle = 40, double frequency = 13);
    void animationWave(double angle = 25, double frequency = 25, bool withLeftHand = true);
    void setCryPreset(double angle = 60);
    void setHandsRotation(int degrees);
    void reset();
    void setTexture(const std::string& textureName);
    // The arms' layer; the stick goes two above.
    void setArmsGroup(int group);
    // Hides or shows the arms and stops or resumes their updates with it.
    void setArmsVisible(bool visible);

    const platform::QuadPtr& holder() const { return _holder; }
    const std::shared_ptr<Stick>& stick() const { return _stick; }

    platform::ImagePtr hand1Image, hand2Image;
    platform::SpritePtr hand1, hand2;
    bool movingEnabled = true;
    bool leftHandIdle = false;
    bool rightHandIdle = false;
    bool animationEnabled = false;
    bool stiff = false;
    double angleEasing = 0.15;
    double phase = 0;
    double phaseDelta = std::numbers::pi / 15;
    double cryRotation = 0;
    double centerRotation = 0;
    bool isInverted = false;
    double walkingAnimMaxAngle = 20 * std::numbers::pi / 180;
    bool cryFlag = false;

protected:
    void handleAddedToState() override;

private:
    void placeStick();
    void setStickFlipped(bool flipped);

    platform::SpritePtr _view;
    platform::QuadPtr _holder;
    std::shared_ptr<Stick> _stick;
    bool _walkingAnimation = false;
};

} // namespace rinkmash
