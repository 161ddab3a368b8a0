#pragma once

#include "platform/framework/GameObject.hpp"

namespace veske {

// The level's sound space: positional sounds are panned against the camera. It refreshes the
// listener from the camera only while the engine's current state has a view.
class SoundSpaceFixed : public platform::GameObject {
public:
    explicit SoundSpaceFixed(std::string name, const platform::Value& params = {});

    void update(double timeDelta) override;
};

} // namespace veske
