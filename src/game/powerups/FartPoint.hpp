#pragma once

#include "platform/framework/GameObject.hpp"

#include <memory>

namespace rinkmash {

class VeskPlayer;

// The point the fart cloud streams from: 40 px below the character's centre. It follows the character
// only while the character farts with its controls on.
class FartPoint : public platform::GameObject {
public:
    explicit FartPoint(const std::shared_ptr<VeskPlayer>& player);

    // To the character's fart point now.
    void follow();
    void update(double timeDelta) override;

    static constexpr double OFFSET_Y = 40;

private:
    std::weak_ptr<VeskPlayer> _player;
};

} // namespace rinkmash
