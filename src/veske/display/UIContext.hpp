#pragma once

#include "platform/app/Input.hpp"
#include "platform/signals/Connection.hpp"

#include <functional>
#include <memory>

namespace platform {
class Juggler;
class Stage;
} // namespace platform

namespace veske {

// Where the UI kit finds the services of the running app: the default animation clock, the GPU
// stage and the app's key-down events. Widgets ask here instead of reaching for the app or the
// engine themselves, so that they also work in a scene without either (tests, tools).
class UIContext {
public:
    // The app's default animation clock; without an app, one of the kit's own that whoever runs the
    // scene advances.
    static platform::Juggler& juggler();

    // The GPU stage: the one set here, else the engine's, else none.
    static platform::Stage* stage();
    // Makes `stage` the GPU stage of scenes that run without an engine (nullptr forgets it).
    static void setStage(std::shared_ptr<platform::Stage> stage);
    // The GPU stage's size in points; the base layout of 720 x 480 while there is no stage.
    static double stageWidth();
    static double stageHeight();

    // A key-down listener of the app at `priority` (higher runs first); an empty connection when
    // there is no app.
    static platform::Connection addKeyDownListener(std::function<void(const platform::KeyInput&)> fn,
                                                   int priority = 0);

    static constexpr double BASE_WIDTH = 720;
    static constexpr double BASE_HEIGHT = 480;
};

// A real stored into an int: truncated toward zero and wrapped modulo 2^32, NaN and infinities
// giving 0 (a plain cast is undefined outside the int range).
int toInt32(double value);

} // namespace veske
