#pragma once

#include "platform/framework/GameObject.hpp"

namespace veske {

// A sprite object (art, no body) whose art keeps the place and look it had when it was added.
class StaticSprite : public platform::GameObject {
public:
    explicit StaticSprite(std::string name, const platform::Value& params = {})
        : platform::GameObject(std::move(name), params) {}

    bool staticArt() const override { return true; }
};

} // namespace veske
