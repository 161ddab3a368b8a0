#pragma once

namespace veske {

// Marks the object that is the puck: the goal sensors react to it alone.
class IBall {
public:
    virtual ~IBall() = default;
};

} // namespace veske
