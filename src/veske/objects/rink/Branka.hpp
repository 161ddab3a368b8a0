#pragma once

#include "platform/display/Image.hpp"
#include "veske/objects/BoundaryPolygon.hpp"
#include "veske/objects/rink/BallSensor.hpp"

#include <memory>

namespace veske {

// A goal: a bar with a round front tip, a roof rising 80 pixels from the mouth to the back, and a
// back wall, drawn with the goal picture; a plain goal opens to the left (the right-hand goal), a
// mirrored one (`inverted`) to the right. Its position is its top-left corner. Joining a level
// builds its goal-line sensor, which covers the goal below the bar except a strip of two puck radii
// at the mouth, so the puck must be wholly inside to score; the sensor moves with the goal.
class Branka : public BoundaryPolygon {
public:
    static constexpr int ROOF_RISE = 80;
    static constexpr int BACK_WALL_WIDTH = 20;
    // The size of the placeholder for a missing goal picture, in points: about the goal's own.
    static constexpr double PLACEHOLDER_WIDTH = 100;
    static constexpr double PLACEHOLDER_HEIGHT = 110;

    Branka(std::string name, platform::TexturePtr texture, int ballRadius, bool inverted,
           const platform::Value& params = {});
    // The texture by name from the asset registry; a goal-sized placeholder where the package lacks
    // it, so that the rink can still be built (ArgumentError only before the registry has loaded).
    Branka(std::string name, const std::string& textureName, int ballRadius, bool inverted,
           const platform::Value& params = {});

    void addPhysics() override;
    void setX(double v) override;
    void setY(double v) override;
    void handleArtReady(platform::ArtObject&) override {}
    void handleArtChanged(platform::ArtObject&) override {}
    void destroy() override;

    const std::shared_ptr<BallSensor>& sensor() const { return _sensor; }
    // Where the sensor's centre goes for a goal at (x, y).
    double sensorCenterX(double goalX) const;
    double sensorCenterY(double goalY) const;

    int sensorWidth;
    int sensorHeight;
    int brankaWidth;
    int ballRadius;
    int barHeight = 6;
    platform::ImagePtr graphic;

protected:
    void defineBody() override;
    void createShape() override;

private:
    void placeSensor();

    std::shared_ptr<BallSensor> _sensor;
};

} // namespace veske
