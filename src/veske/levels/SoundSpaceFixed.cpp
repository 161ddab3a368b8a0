/*
 * On each update, hands the camera's horizontal centre and visible width to the engine's sound as
 * its listener.
 */
#include "veske/levels/SoundSpaceFixed.hpp"

#include "platform/framework/Engine.hpp"

namespace veske {

SoundSpaceFixed::SoundSpaceFixed(std::string name, const platform::Value& params)
    : platform::GameObject(std::move(name), params) {
    setUpdateCallEnabled(true);
}

void SoundSpaceFixed::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    auto* engine = platform::Engine::instance();
    if (engine == nullptr || !engine->state() || engine->state()->view() == nullptr) {
        return;
    }
    const platform::Camera& camera = engine->state()->view()->camera();
    // Dividing by the zoom gives the width in world units: a camera at x 100 with view width 800
    // and zoom 2 yields 400, so the listener sits at 300.
    const double width = camera.viewWidth() / camera.zoom();
    engine->sound().setListener(static_cast<float>(camera.position().x + width / 2),
                                static_cast<float>(width));
}

} // namespace veske
