#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/framework/GameObject.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace rinkmash {

// Moves the crowd's pictures: a gentle bob at rest, a higher bob for a cheer, and a Mexican wave
// that runs once through the row and then settles back to rest. One step per update, whatever the
// frame time. The tables are sized for the pictures the crowd has at construction.
class SpectatorAnimation : public platform::GameObject {
public:
    static constexpr int RANDOM_CHEER = 0;
    static constexpr int MEXICAN_WAVE = 1;
    static constexpr int IDLE = 2;
    static constexpr int MEXICAN_WAVE_SIZE = 10;
    static constexpr int numOfPhases = 40;

    explicit SpectatorAnimation(platform::SpritePtr spectatorSprite, int maxOffset = 3);

    void animateCheer();
    void animateIdle();
    void animateMexicanWave();
    void stopAnim(bool resetPos = true);
    bool animationIsIdle() const { return animationState == IDLE; }

    void update(double timeDelta) override;
    void destroy() override;

    std::optional<int> animationState;
    int maxOffset;
    int remainingMWAnimFrames = 0;
    bool left2Right = false;
    int mWaveUpdateRate = 2;
    int mWaveUpdateCounter = 0;

    const std::vector<double>& phases() const { return _phases; }
    const std::vector<int>& linkedPhase() const { return _linkedPhase; }

private:
    void advance(std::size_t i);

    platform::SpritePtr spectatorSprite;
    std::vector<double> _phases;
    std::vector<int> _linkedPhase;
    std::vector<double> mWaveFunction;
    std::vector<int> mWaveIndices;
    // Each child as the picture it is (or null), remembered by owner so that a replaced child is cast again.
    std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, platform::Image*>> _pictures;
};

} // namespace rinkmash
