#pragma once

#include "game/screen/pick/GroupSprite.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// Both groups, one above the other; a touch on a group picks it and the country under the finger.
class GroupPicker : public platform::Sprite {
public:
    using PickCallback = std::function<void(const std::string& groupID, const std::string& teamID)>;
    static constexpr double GAP_Y = 3;

    explicit GroupPicker(PickCallback callback, platform::Juggler* juggler = nullptr);

    void setBtnsEnabled(bool value);
    bool btnsEnabled() const { return _enabled; }
    void setBtns2PreAnimInState();
    void animateIn(double duration, double delay = 0, double phaseDuration = 0.3);
    void animateOut(double duration, double delay = 0, double phaseDuration = 0.3);

    const std::vector<std::shared_ptr<GroupSprite>>& groups() const { return _groups; }
    void setJuggler(platform::Juggler* juggler) { _juggler = juggler; }

    platform::Signal<> onAnimateInComplete_Sig;
    platform::Signal<> onAnimateOutComplete_Sig;

private:
    std::vector<platform::DisplayObjectPtr> items() const;
    std::vector<double> restYs() const;
    void layout(double offsetY);

    std::vector<std::shared_ptr<GroupSprite>> _groups;
    std::vector<platform::ScopedConnection> _connections;
    bool _enabled = true;
    platform::Juggler* _juggler;
};

} // namespace rinkmash
