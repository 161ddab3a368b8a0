#pragma once

#include "game/screen/pick/APicker.hpp"
#include "game/screen/pick/GroupSprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// Both groups, one above the other; a touch on a group picks it and the country under the finger.
class GroupPicker : public APicker {
public:
    using PickCallback = std::function<void(const std::string& groupID, const std::string& teamID)>;
    static constexpr double GAP_Y = 3;

    explicit GroupPicker(PickCallback callback, platform::Juggler* juggler = nullptr);

    void setBtnsEnabled(bool value) override;
    void setBtns2PreAnimInState();

    const std::vector<std::shared_ptr<GroupSprite>>& groups() const { return _groups; }

private:
    std::vector<platform::DisplayObjectPtr> items() const override;
    std::vector<double> restYs() const override;
    void beforeAnimateIn() override;
    void layout(double offsetY);

    std::vector<std::shared_ptr<GroupSprite>> _groups;
    std::vector<platform::ScopedConnection> _connections;
};

} // namespace rinkmash
