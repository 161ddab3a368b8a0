/*
 * Lets a computer player be stepped without knowing its concrete type.
 */
#pragma once

namespace rinkmash {

class IPlayerAI {
public:
    virtual ~IPlayerAI() = default;
    virtual void updateAI() = 0;
};

} // namespace rinkmash
