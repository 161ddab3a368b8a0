/*
 * Builds a goal from a sloping roof, a round tip, a back wall and a separate sensor object. The
 * constructor fixes the sizes and the side it faces, createShape() adds the solid parts, and
 * addPhysics() creates the sensor. As the sensor is an object of its own, each move of the goal
 * has to place it again.
 */
#include "veske/objects/rink/Branka.hpp"

#include "platform/error/Error.hpp"
#include "platform/framework/State.hpp"
#include "veske/assets/AAssets.hpp"

namespace veske {

namespace {

constexpr int BAR_HEIGHT = 6;

platform::TexturePtr requireTexture(platform::TexturePtr texture, const std::string& what) {
    if (!texture) {
        throw platform::ArgumentError("Branka: no texture " + what);
    }
    return texture;
}

int widthOf(const platform::TexturePtr& t) {
    return static_cast<int>(t->width());
}

// The low end of the roof lies 1 in from its side, as (6 >> 1) - 2 is 1: at x = 1 here, or at w -
// 1 in roofRight() when inverted.
platform::PhysVec2 roofLeft(bool inverted) {
    return inverted ? platform::PhysVec2{0, -Branka::ROOF_RISE}
                    : platform::PhysVec2{static_cast<float>((BAR_HEIGHT >> 1) - 2), 0};
}

platform::PhysVec2 roofRight(const platform::TexturePtr& t, bool inverted) {
    const int w = widthOf(t);
    return inverted ? platform::PhysVec2{static_cast<float>(w - (BAR_HEIGHT >> 1) + 2), 0}
                    : platform::PhysVec2{static_cast<float>(w), -Branka::ROOF_RISE};
}

} // namespace

// The base is initialised before the members, so requireTexture() rejects a null texture before
// the members read its size.
Branka::Branka(std::string name, platform::TexturePtr texture, int ballRadius_, bool inverted,
               const platform::Value& params)
    : BoundaryPolygon(std::move(name), roofLeft(inverted),
                      roofRight(requireTexture(texture, "given"), inverted), BAR_HEIGHT, params),
      sensorWidth(widthOf(texture) - 2 * ballRadius_), sensorHeight(static_cast<int>(texture->height())),
      brankaWidth(widthOf(texture)), ballRadius(ballRadius_) {
    setInverted(inverted);
    graphic = std::make_shared<platform::Image>(texture);
    if (inverted) {
        // Mirrored about its right edge, the picture still covers [0, W] of the goal.
        graphic->setPivotX(graphic->width());
    }
    setRegistration(platform::Registration::TopLeft);
    setView(graphic);
}

Branka::Branka(std::string name, const std::string& textureName, int ballRadius_, bool inverted,
               const platform::Value& params)
    : Branka(
          std::move(name),
          requireTexture(AAssets::getTextureOrPlaceholder(textureName, PLACEHOLDER_WIDTH, PLACEHOLDER_HEIGHT),
                         "\"" + textureName + "\""),
          ballRadius_, inverted, params) {}

void Branka::defineBody() {
    _bodyType = platform::BodyType::Kinematic;
}

void Branka::createShape() {
    // Set before the shapes below are given the material.
    _material.elasticity = 0.0f;
    const float tip = static_cast<float>(barHeight >> 1);
    const float w = static_cast<float>(brankaWidth);
    const float h = static_cast<float>(sensorHeight);
    addShape(platform::ShapeDef::circle(tip).withMaterial(_material).translated(
        inverted() ? platform::PhysVec2{w - tip, tip} : platform::PhysVec2{tip, tip}));
    const float wall = BACK_WALL_WIDTH;
    // The wall stands just outside the picture, from w to w + wall, or from -wall to 0 when
    // inverted.
    addShape(platform::ShapeDef::box(wall, h,
                                     inverted() ? platform::PhysVec2{-wall / 2, h / 2}
                                                : platform::PhysVec2{w + wall / 2, h / 2}));
    BoundaryPolygon::createShape();
}

void Branka::addPhysics() {
    // A second call would otherwise create another sensor.
    if (body() != nullptr) {
        return;
    }
    BoundaryPolygon::addPhysics();
    _sensor = std::make_shared<BallSensor>(name() + "BallSens",
                                           platform::makeParams({{"width", sensorWidth},
                                                                 {"height", sensorHeight - barHeight},
                                                                 {"x", sensorCenterX(x())},
                                                                 {"y", sensorCenterY(y())}}));
    if (platform::State* level = state()) {
        level->add(_sensor);
    }
}

// With a width of 200 and a ball radius of 15 the sensor is 170 wide. Its centre at 85 + 30 makes
// it cover 30 to 200, or 0 to 170 when inverted, which leaves one ball diameter free on the open
// side. A ball therefore reaches it only when fully past that edge.
double Branka::sensorCenterX(double goalX) const {
    return goalX + (sensorWidth >> 1) + (inverted() ? 0 : 2 * ballRadius);
}

// The sensor hangs below the bar: a height of 100 and a bar of 6 give a centre at 6 + 47 and a
// span from 6 to 100.
double Branka::sensorCenterY(double goalY) const {
    return goalY + barHeight + ((sensorHeight - barHeight) >> 1);
}

void Branka::placeSensor() {
    // The position may be set before addPhysics() has made the sensor, which then takes its place
    // from x() and y().
    if (_sensor) {
        _sensor->setPosition(sensorCenterX(x()), sensorCenterY(y()));
    }
}

void Branka::setX(double v) {
    BoundaryPolygon::setX(v);
    placeSensor();
}

void Branka::setY(double v) {
    BoundaryPolygon::setY(v);
    placeSensor();
}

void Branka::destroy() {
    graphic.reset();
    if (_sensor) {
        // The level was given the sensor as well, so it is marked for removal there and not merely
        // released here.
        _sensor->setKill(true);
        _sensor.reset();
    }
    BoundaryPolygon::destroy();
}

} // namespace veske
