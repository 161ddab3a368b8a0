#pragma once

#include "platform/display/Image.hpp"
#include "veske/objects/art/ArrowPointer.hpp"
#include "veske/physics/PhysicsObject.hpp"

#include <memory>

namespace veske {

// Marks the puck while it flies above the top edge of the level: a marker at the puck's x, near the
// top edge, with an arrow around it that points along the puck's flight. Hidden otherwise.
class BallPointer : public platform::GameObject {
public:
    static constexpr const char* TEXTURE = "arrow";

    explicit BallPointer(std::string name, const platform::Value& params = {},
                         platform::TexturePtr texture = nullptr, platform::TexturePtr arrowTexture = nullptr);

    // Remembers the puck, makes the direction arrow (following this pointer, hidden) in the pointer's
    // level and starts the pointer's updates.
    void followBall(const std::shared_ptr<PhysicsObject>& ball);

    void update(double timeDelta) override;
    void destroy() override;

    std::shared_ptr<ArrowPointer> direction() const { return _direction.lock(); }

    int displayHeight = 0;
    int topOffset = 0;

private:
    std::weak_ptr<PhysicsObject> _ball;
    std::weak_ptr<ArrowPointer> _direction;
    platform::TexturePtr _arrowTexture;
};

} // namespace veske
