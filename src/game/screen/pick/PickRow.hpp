#pragma once

#include "game/screen/pick/VeskPlayerSelect.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The characters of one group on a strip of screen-wide segments, one country a segment (segment 0
// is left free for the trophy room and the group page), and the camera that moves between them.
// Figures are pooled and re-used for the next group.
class PickRow : public platform::Sprite {
public:
    static constexpr double middlePlayerOffsetX = 450;
    static constexpr double playerWidth = 80;
    static constexpr double playerSpacingX = 0;
    static constexpr int MAX_IN_ROW = 7;
    static constexpr double SHADOW_OFFSET = 48;
    static constexpr double SHADOW_SCALE = 0.7;

    PickRow(int segments, double width, double height, platform::Juggler* juggler);

    void animateToSegment(int segment, double duration, double delay);
    void jumpToSegment(int segment);
    int activeSegment() const { return _activeSegment; }
    double cameraX() const { return _targetX; }
    void showPlayers(const std::string& groupName);
    VeskPlayerSelectPtr getPlayerRef(const std::string& playerID) const;
    void selectPlayer(const std::string& name);
    void deselectPlayer(const std::string& name);
    void deselectAllPlayers();
    void setClickListening(bool on) { _listening = on; }
    // Screen coordinates of a point of the strip.
    platform::Point toScreen(double x, double y) const { return {x - (_targetX - _w / 2), y}; }
    void update(double dt);

    const std::vector<VeskPlayerSelectPtr>& pool() const { return _pool; }
    double playerOffsetY() const { return _playerOffsetY; }

    // Follows every move of the camera (the backdrop scrolls with it).
    std::function<void(double cameraX)> onCameraMoved;

    platform::Signal<> onAnimationComplete_Sig;
    platform::Signal<VeskPlayerSelectPtr> onPlayerClicked_Sig;

private:
    void applyCamera();
    void playerClicked(const VeskPlayerSelectPtr& player);

    int _segments;
    double _w;
    double _h;
    double _playerOffsetY;
    double _targetX;
    int _activeSegment = 0;
    bool _listening = false;
    platform::Juggler* _juggler;
    std::shared_ptr<platform::Sprite> _world;
    std::vector<VeskPlayerSelectPtr> _pool;
    std::vector<platform::ImagePtr> _shadows;
    std::vector<platform::ScopedConnection> _clicks;
    std::shared_ptr<platform::Tween> _camera;
};

} // namespace rinkmash
