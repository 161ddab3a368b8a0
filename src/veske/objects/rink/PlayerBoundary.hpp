#pragma once

#include "veske/objects/PhysInvisibleObject.hpp"

namespace veske {

// An invisible static wall that stops the players and lets the puck through.
class PlayerBoundary : public PhysInvisibleObject {
public:
    explicit PlayerBoundary(std::string name, const platform::Value& params = {});

protected:
    void defineBody() override;
    void createFilter() override;
};

} // namespace veske
