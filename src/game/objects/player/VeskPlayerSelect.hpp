#pragma once

#include "game/objects/Hands.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/framework/GameObject.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace rinkmash {

class Player;

// A character standing on a backdrop rink: an object of the level whose picture (body, head and lock)
// is touchable, with its arms as a level object of their own one layer below, a hover wave, a
// selected look and a crying one whose head sobs.
class VeskPlayerSelect : public platform::GameObject {
public:
    static constexpr double BODY_OFFSET = 27;
    static constexpr double LOCK_OFFSET = 5;
    static constexpr double SOB_ANGLE = -6;
    static constexpr double SOB_EASE = 0.95;
    static constexpr double ARMS_OFFSET = 30;
    static constexpr int HAND_OFFSET = 7;
    static constexpr double WAVE_ANGLE = 30;
    static constexpr double WAVE_FREQUENCY = 15;

    explicit VeskPlayerSelect(const std::string& playerID, const platform::Value& params = {});

    void changePlayerGraphic(const std::string& playerID);
    const std::string& playerID() const { return _playerID; }
    bool locked() const;
    void setLocked(bool value);
    bool enabled() const { return _enabled; }
    void setEnabled(bool value);
    bool celebrate() const { return _celebrate; }
    void setCelebrate(bool value);
    bool cry() const { return _cry; }
    void setCry(bool value);
    bool isSelected() const { return _selected; }
    void setSelected(bool value);
    // Shows or hides the figure and its arms together.
    void setFigureVisible(bool value);
    // The figure's layer; the arms go one below (never below 0).
    void setFigureGroup(int value);
    // The head's sob, once per frame.
    void update(double timeDelta) override;
    void destroy() override;
    // The touchable picture; its origin is the figure's position.
    const platform::SpritePtr& picture() const { return _picture; }
    double headRotationDegrees() const;
    void setHeadRotationDegrees(double degrees);

    bool hovered() const { return _hovered; }
    const std::shared_ptr<Hands>& hands() const { return _hands; }

    platform::Signal<std::string> onRolledOver_Sig;
    platform::Signal<std::string> onRolledOut_Sig;
    platform::Signal<std::shared_ptr<VeskPlayerSelect>> onPressed_Sig;
    platform::Signal<std::shared_ptr<VeskPlayerSelect>> onReleased_Sig;

protected:
    void handleAddedToState() override;

private:
    void onTouch(platform::Event& event);
    void onParentTouch(platform::Event& event);
    void endHover();
    void build();
    void placeImages();

    std::string _playerID;
    std::shared_ptr<Player> _player;
    platform::SpritePtr _picture;
    platform::ImagePtr _body;
    platform::ImagePtr _head;
    platform::ImagePtr _lock;
    bool _enabled = true;
    bool _celebrate = false;
    bool _cry = false;
    bool _selected = false;
    bool _down = false;
    bool _hovered = false;
    std::shared_ptr<Hands> _hands;
    platform::Connection _parentTouch;
    std::weak_ptr<platform::EventDispatcher> _watched;
    platform::Connection _touch;
};

using VeskPlayerSelectPtr = std::shared_ptr<VeskPlayerSelect>;

} // namespace rinkmash
