/*
 * Builds static bodies whose size comes from their picture. The base constructor measures the
 * texture, then each subclass writes that size into its params and supplies its own shape and test
 * square. The overlap test is plain arithmetic on the position and testHalfSide(), so it doesn't
 * need the body.
 */
#include "veske/objects/obstacles/Obstacle.hpp"

#include "platform/error/Error.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/physics/CollisionConstants.hpp"

namespace veske {

namespace {

// Works on a clone, so the caller's params keep their own values while width, height and radius
// are overwritten here. Params that are no object are replaced by an empty one.
platform::Value withSize(const platform::Value& params, double w, double h, double r) {
    platform::Value p = params.isObject() ? params.clone() : platform::Value::object();
    p.set("width", w);
    p.set("height", h);
    p.set("radius", r);
    return p;
}

platform::TexturePtr required(platform::TexturePtr texture) {
    if (!texture) {
        throw platform::ArgumentError("Obstacle: texture must not be null");
    }
    return texture;
}

// Drops the fraction, so that the halving by >> 1 works on an integer: 65.8 becomes 65 and then
// 32.
int whole(double v) {
    return static_cast<int>(v);
}

} // namespace

Obstacle::Obstacle(std::string name, platform::TexturePtr texture, const platform::Value& params)
    : PhysicsObject(std::move(name), params) {
    // required() throws on a null texture before the image is built and its size read.
    _image = std::make_shared<platform::Image>(required(std::move(texture)));
    _pictureWidth = _image->width();
    _pictureHeight = _image->height();
    setRegistration(platform::Registration::Center);
    setView(_image);
}

platform::TexturePtr Obstacle::textureNamed(const std::string& textureName) {
    auto t = AAssets::getTextureOrPlaceholder(textureName, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    if (!t) {
        throw platform::ArgumentError("Obstacle: no texture \"" + textureName + "\"");
    }
    return t;
}

void Obstacle::defineBody() {
    _bodyType = platform::BodyType::Static;
}

void Obstacle::createFilter() {
    applyFilter(CollisionConstants::BALL_BOUNDARY_GROUP, CollisionConstants::BALL_BOUNDARY_MASK, false);
}

// The rectangle misses only if it lies wholly beyond one side. With a half-side of 32 at x = 100
// the square spans 68 to 132, so a right edge at 68 still counts and one at 67 doesn't.
bool Obstacle::intersects(const platform::Rectangle& rect) const {
    const double h = testHalfSide();
    const double cx = x();
    const double cy = y();
    return !(rect.left() > cx + h || rect.right() < cx - h || rect.bottom() < cy - h || rect.top() > cy + h);
}

RoundObstacle::RoundObstacle(std::string name, platform::TexturePtr texture, const platform::Value& params)
    : Obstacle(std::move(name), texture, params) {
    // The picture's size is known only once the base constructor has run, so the completed params
    // are set here instead of being passed up.
    setParams(withSize(params, _pictureWidth, _pictureHeight, whole(_pictureWidth) >> 1));
}

RoundObstacle::RoundObstacle(std::string name, const std::string& textureName, const platform::Value& params)
    : RoundObstacle(std::move(name), textureNamed(textureName), params) {}

double RoundObstacle::testHalfSide() const {
    return whole(_pictureWidth) >> 1;
}

void RoundObstacle::createShape() {
    addShape(
        platform::ShapeDef::circle(static_cast<float>(whole(_pictureWidth) >> 1)).withMaterial(_material));
}

RectangleObstacle::RectangleObstacle(std::string name, platform::TexturePtr texture,
                                     const platform::Value& params)
    : Obstacle(std::move(name), texture, params) {
    setParams(withSize(params, _pictureWidth, _pictureHeight, 0));
}

RectangleObstacle::RectangleObstacle(std::string name, const std::string& textureName,
                                     const platform::Value& params)
    : RectangleObstacle(std::move(name), textureNamed(textureName), params) {}

double RectangleObstacle::testHalfSide() const {
    return _pictureWidth;
}

void RectangleObstacle::createShape() {
    addShape(platform::ShapeDef::box(static_cast<float>(_pictureWidth), static_cast<float>(_pictureHeight))
                 .withMaterial(_material));
}

RoundedObstacle::RoundedObstacle(std::string name, platform::TexturePtr texture,
                                 const platform::Value& params)
    : Obstacle(std::move(name), texture, params) {
    setParams(withSize(params, _pictureWidth, _pictureHeight, whole(_pictureWidth) >> 1));
}

RoundedObstacle::RoundedObstacle(std::string name, const std::string& textureName,
                                 const platform::Value& params)
    : RoundedObstacle(std::move(name), textureNamed(textureName), params) {}

double RoundedObstacle::testHalfSide() const {
    return whole(_pictureWidth) >> 1;
}

void RoundedObstacle::createShape() {
    // For a 100 x 40 picture d is 60 and the radius below is 20.
    const int d = whole(_pictureWidth - _pictureHeight);
    if (d <= 0) {
        // No straight part: a zero or negative box would be no shape at all.
        addShape(platform::ShapeDef::circle(static_cast<float>(whole(_pictureWidth) >> 1))
                     .withMaterial(_material));
        return;
    }
    const float r = static_cast<float>(whole(_pictureHeight) >> 1);
    addShape(platform::ShapeDef::circle(r).withMaterial(_material));
    // Moves the shapes added so far, here just the first circle, to x = d. The second circle is
    // then added at the origin, d away from it.
    translateShapes({static_cast<float>(d), 0});
    addShape(platform::ShapeDef::circle(r).withMaterial(_material));
    // Shifts both circles back by half of d: 60 and 0 become 30 and -30. The box must come after
    // this shift to stay centred; it spans -30 to 30, and the circles bring the whole to -50 to
    // 50, the picture's width. An odd d of 61 puts the circles at 31 and -30.
    translateShapes({static_cast<float>(-(d >> 1)), 0});
    addShape(platform::ShapeDef::box(static_cast<float>(d), static_cast<float>(_pictureHeight))
                 .withMaterial(_material));
}

} // namespace veske
