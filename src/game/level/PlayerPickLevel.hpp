#pragma once

#include "game/level/BasicLevel.hpp"
#include "platform/framework/GameObject.hpp"

#include <memory>

namespace rinkmash {

// The pick screen's rink: the backdrop scene `segments` screens wide, its camera following a target
// that the pick screen moves from country to country.
class PlayerPickLevel : public BasicLevel {
public:
    PlayerPickLevel(veske::ALevelScreen* parentScreen, int segments);

    // Where the camera looks, as the x of the view's middle in the scene.
    void setCameraX(double x);
    double cameraX() const { return _target ? _target->x() : 0; }

protected:
    void initializeLevel() override;

private:
    std::shared_ptr<platform::GameObject> _target;
    double _pendingX = -1;
};

} // namespace rinkmash
