#pragma once

#include "platform/app/App.hpp"

#include <memory>

namespace rinkmash::driver {

// A small scene that exercises the drawing pipeline while the game itself is not there:
// the driver and the windowed build show it.
class DemoScene {
public:
    explicit DemoScene(platform::App& app);
    ~DemoScene();

    void update(double seconds);
    void render();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace rinkmash::driver
