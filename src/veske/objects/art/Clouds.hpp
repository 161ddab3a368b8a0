#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/framework/GameObject.hpp"

#include <functional>
#include <vector>

namespace veske {

// A layer of clouds drifting leftwards, each at its own speed (pixels per update, whatever the
// frame time). Every 61st update, clouds wholly past the left edge come back at rightRespawnEdge at
// a random height between topRespawnEdge and bottomRwspawnEdge, with a new speed.
class Clouds : public platform::GameObject {
public:
    static constexpr int cloudRespawnRate = 60;

    // `params` may also carry rightRespawnEdge, topRespawnEdge and bottomRwspawnEdge; a right edge of
    // -1 becomes the stage's width.
    explicit Clouds(std::string name, const platform::Value& params = {});

    void addCloud(const platform::DisplayObjectPtr& image, bool immediatelyToSky = true);
    const platform::SpritePtr& graphics() const { return _graphics; }
    const std::vector<platform::DisplayObjectPtr>& clouds() const { return _clouds; }
    const std::vector<double>& cloudSpeed() const { return _cloudSpeed; }

    void update(double timeDelta) override;
    void destroy() override;

    // Uniform in [0, 1); the system's random source unless replaced.
    std::function<double()> random;

    int rightRespawnEdge = -1;
    int topRespawnEdge = 0;
    int bottomRwspawnEdge = 200;
    double cloudMinimumSpeed = 0.05;
    double cloudMaximumSpeed = 0.3;
    int frameCounter = 0;

private:
    double getCloudSpeed();
    void resetImage(platform::DisplayObject& image);

    platform::SpritePtr _graphics;
    std::vector<platform::DisplayObjectPtr> _clouds;
    std::vector<double> _cloudSpeed;
};

} // namespace veske
