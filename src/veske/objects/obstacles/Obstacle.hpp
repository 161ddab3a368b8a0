#pragma once

#include "platform/display/Image.hpp"
#include "veske/objects/obstacles/IObstacle.hpp"
#include "veske/physics/PhysicsObject.hpp"

#include <string>

namespace veske {

// What the three obstacles share: a static body above the rink that stops the puck only (group
// BALL_BOUNDARY_GROUP, mask BALL_BOUNDARY_MASK), sized from its picture, which is its art, centred
// on the body. The rotation parameter (degrees) turns the body about its centre.
class Obstacle : public PhysicsObject, public IObstacle {
public:
    // True when the rectangle overlaps the square of half-side `testHalfSide()` around (x, y).
    bool intersects(const platform::Rectangle& rect) const override;
    virtual double testHalfSide() const = 0;

    const platform::ImagePtr& image() const { return _image; }
    double pictureWidth() const { return _pictureWidth; }
    double pictureHeight() const { return _pictureHeight; }

protected:
    // ArgumentError when there is no texture.
    Obstacle(std::string name, platform::TexturePtr texture, const platform::Value& params);
    // The registry's texture, or a placeholder where the package lacks it (ArgumentError only before
    // the registry has loaded).
    static platform::TexturePtr textureNamed(const std::string& textureName);
    static constexpr double PLACEHOLDER_SIZE = 64;

    void defineBody() override;
    void createFilter() override;

    platform::ImagePtr _image;
    double _pictureWidth = 0;
    double _pictureHeight = 0;
};

// A circle of radius W >> 1; its test square has half-side W >> 1.
class RoundObstacle : public Obstacle {
public:
    RoundObstacle(std::string name, platform::TexturePtr texture, const platform::Value& params = {});
    RoundObstacle(std::string name, const std::string& textureName, const platform::Value& params = {});
    double testHalfSide() const override;

protected:
    void createShape() override;
};

// A W x H box; its test square has half-side W (the full width, whatever the height).
class RectangleObstacle : public Obstacle {
public:
    RectangleObstacle(std::string name, platform::TexturePtr texture, const platform::Value& params = {});
    RectangleObstacle(std::string name, const std::string& textureName, const platform::Value& params = {});
    double testHalfSide() const override;

protected:
    void createShape() override;
};

// A capsule: with d = W - H and r = H >> 1, circles of radius r at (d - (d >> 1), 0) and
// (-(d >> 1), 0) and a d x H box between them. A picture no wider than tall gives a plain circle of
// radius W >> 1. Its test square has half-side W >> 1.
class RoundedObstacle : public Obstacle {
public:
    RoundedObstacle(std::string name, platform::TexturePtr texture, const platform::Value& params = {});
    RoundedObstacle(std::string name, const std::string& textureName, const platform::Value& params = {});
    double testHalfSide() const override;

protected:
    void createShape() override;
};

} // namespace veske
