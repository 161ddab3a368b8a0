#pragma once

#include "game/level/SegmentedBackdropLevel.hpp"
#include "game/objects/player/VeskPlayerSelect.hpp"
#include "platform/framework/GameObject.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/objects/art/Shadow.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The pick screen's rink: the backdrop scene `segments` screens wide, one country of a group a
// segment (segment 0 is left free for the trophy room and the group page). Its characters are
// objects of the level standing in front of the stands with their shadows below them; they are
// pooled and re-used for the next group. The camera follows a target that moves from segment to
// segment.
class PlayerPickLevel : public SegmentedBackdropLevel {
public:
    static constexpr double middlePlayerOffsetX = 450;
    static constexpr double playerWidth = 80;
    static constexpr double playerSpacingX = 0;
    static constexpr int MAX_IN_ROW = 7;
    static constexpr double EXTRA_ROW_RAISE = 110;
    static constexpr double ROW_ABOVE_BOTTOM = 137;
    static constexpr double SHADOW_OFFSET = 48;
    static constexpr double SHADOW_SCALE = 0.7;
    static constexpr int PLAYER_GROUP = 5;
    static constexpr int SHADOW_GROUP = 4;

    PlayerPickLevel(veske::ALevelScreen* parentScreen, int segments);

    void destroy() override;

    void showPlayers(const std::string& groupName);
    VeskPlayerSelectPtr getPlayerRef(const std::string& playerID) const;
    void playerClicked(const VeskPlayerSelectPtr& player);
    void selectPlayer(const std::string& name);
    void deselectPlayer(const std::string& name);
    void deselectAllPlayers();
    // Clicks on figures are reported only while on.
    void setClickListening(bool on) { _listening = on; }
    // Screen coordinates of a point of the scene.
    platform::Point toScreen(double x, double y) const { return {x - (_targetX - _w / 2), y}; }

    const std::vector<VeskPlayerSelectPtr>& pool() const { return _pool; }
    const std::vector<std::shared_ptr<veske::Shadow>>& shadows() const { return _shadows; }
    double playerOffsetY() const { return _playerOffsetY; }

    platform::Signal<VeskPlayerSelectPtr> onPlayerClicked_Sig;

protected:
    void initializeLevel() override;

private:
    void placeShadow(std::size_t slot);
    void setShadowTexture(std::size_t slot, const char* texture);

    double _playerOffsetY = 343;
    bool _listening = false;
    std::vector<VeskPlayerSelectPtr> _pool;
    std::vector<std::shared_ptr<veske::Shadow>> _shadows;
    std::vector<platform::ScopedConnection> _clicks;
};

} // namespace rinkmash
