#pragma once

#include "platform/value/Value.hpp"

#include <string>

namespace veske {

// What a window owner reads of the control that raised a "triggered" event: only the releases of
// objects with this interface (the engine's touch buttons) become game events; the same event type
// from any other object is left alone.
class IGameButton {
public:
    virtual ~IGameButton() = default;
    virtual const std::string& buttonID() const = 0;
    // The button's parameter object (it holds the key "button").
    virtual platform::Value params() const = 0;
};

} // namespace veske
