#pragma once

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/screen/IEnableable.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace rinkmash {

// A plain labelled button for the screens that stand in for the game's own until those exist: a
// touch that begins and ends on it dispatches a bubbling "triggered" event, which the window owner
// above it turns into the game event buttonID with the button's params.
class StandInButton : public platform::Sprite, public veske::IGameButton, public veske::IEnableable {
    // Only create() makes the key: it is what puts the button's own handle into its params.
    class Key {
        friend class StandInButton;
        Key() = default;
    };

public:
    StandInButton(Key, std::string buttonID, const std::string& caption,
                  platform::Value params = platform::Value::object(), double width = 220, double height = 56,
                  std::uint32_t color = 0x2F6FE4);
    static std::shared_ptr<StandInButton> create(std::string buttonID, const std::string& caption,
                                                 platform::Value params = platform::Value::object());

    const std::string& buttonID() const override { return _buttonID; }
    platform::Value params() const override { return _params; }
    // Replaces what the button sends; it still names itself under "button".
    void setParams(const platform::Value& params);
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    void dispose() override;

private:
    void onTouch(platform::Event& event);

    std::string _buttonID;
    platform::Value _params;
    bool _enabled = true;
    bool _pressed = false;
    std::shared_ptr<platform::Quad> _lip;
    std::shared_ptr<platform::Quad> _face;
    std::shared_ptr<platform::TextField> _label;
};

} // namespace rinkmash
