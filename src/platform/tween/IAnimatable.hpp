#pragma once

namespace platform {

// Anything a Juggler can advance: tweens, delayed calls, movie clips, other jugglers.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

} // namespace platform
