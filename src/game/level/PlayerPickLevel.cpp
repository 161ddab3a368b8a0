#include "game/level/PlayerPickLevel.hpp"

#include "platform/display/Stage.hpp"
#include "platform/framework/Camera.hpp"
#include "platform/framework/View.hpp"
#include "veske/engine/VeskEngine.hpp"

namespace rinkmash {

PlayerPickLevel::PlayerPickLevel(veske::ALevelScreen* parentScreen, int segments) : BasicLevel(parentScreen) {
    levelSizeMultiplier = segments;
}

void PlayerPickLevel::initializeLevel() {
    BasicLevel::initializeLevel();
    _target = std::make_shared<platform::GameObject>("cameraTarget");
    _target->setPosition(_pendingX >= 0 ? _pendingX : stageWidth() / 2.0, stageHeight() / 2.0);
    add(_target);
    if (auto* v = view()) {
        auto& camera = v->camera();
        camera.setUp(_target, {0.5, 0.5},
                     {0, 0, levelSizeMultiplier * stageWidth(), static_cast<double>(stageHeight())}, {1, 1});
        camera.setParallaxMode(platform::Camera::ParallaxMode::TopLeft);
        camera.reset();
    }
}

void PlayerPickLevel::setCameraX(double x) {
    _pendingX = x;
    if (_target) {
        _target->setX(x);
    }
}

} // namespace rinkmash
