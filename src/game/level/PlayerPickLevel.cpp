/*
 * Fills the backdrop's segments with the characters of one group, a country to a segment, and
 * reports clicks on them. showPlayers lays out the rows over a pool of figures, where a figure and
 * its shadow share one index in two parallel vectors. Clicks pass from a figure through
 * playerClicked to the level's signal while listening is on. Selection is looked up by player id
 * and changes both the figure and its shadow's texture.
 */
#include "game/level/PlayerPickLevel.hpp"

#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/display/Image.hpp"
#include "platform/framework/Camera.hpp"
#include "platform/framework/View.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"

#include <algorithm>

namespace rinkmash {

PlayerPickLevel::PlayerPickLevel(veske::ALevelScreen* parentScreen, int segments)
    : SegmentedBackdropLevel(parentScreen, segments) {}

void PlayerPickLevel::destroy() {
    // The click handlers capture this, so their connections go before the base tears the level
    // down.
    _clicks.clear();
    SegmentedBackdropLevel::destroy();
}

void PlayerPickLevel::initializeLevel() {
    SegmentedBackdropLevel::initializeLevel();
    // The stage height is read only after the base has been initialized.
    _playerOffsetY = _h - ROW_ABOVE_BOTTOM;
}

void PlayerPickLevel::placeShadow(std::size_t slot) {
    const auto& figure = _pool[slot];
    const auto& shadow = _shadows[slot];
    // Placed once: the figures stand still, so the shadow is not updated every frame.
    shadow->setX(figure->x());
    // A figure at y 343 over a shadow at 391 gives about 0.88, and with the base scale of 0.7 the
    // picture is drawn at about 0.61. The test for 0 guards the division.
    const double s = shadow->y() != 0 ? figure->y() / shadow->y() : 1.0;
    if (const auto& graphic = shadow->graphic()) {
        graphic->setScaleX(s * shadow->baseScaleX);
        graphic->setScaleY(s * shadow->baseScaleY);
    }
}

void PlayerPickLevel::showPlayers(const std::string& groupName) {
    auto group = GroupPresets::getGroup(groupName);
    // Pooled figures are used again, so the old connections must go first. Otherwise a figure
    // shown for a second group would report one click twice.
    _clicks.clear();
    if (!group) {
        return;
    }
    std::size_t slot = 0;
    const auto& teams = group->teams();
    for (std::size_t k = 0; k < teams.size(); ++k) {
        auto country = CountryPresets::getCountry(teams[k]);
        if (!country) {
            // An unknown country leaves its segment empty. The index k still advances, so the
            // later countries keep their own segments.
            continue;
        }
        const auto& players = country->players();
        int n = static_cast<int>(players.size());
        int r = std::min(n, MAX_IN_ROW);
        // The row is centred on middlePlayerOffsetX. Five players take 5 * 80 = 400, so the left
        // edge is 450 - 200 = 250, while a full row of seven takes 560 and starts at 170. Anything
        // beyond seven does not widen the row.
        double rowWidth = r * playerWidth + (r - 1) * playerSpacingX;
        double left = middlePlayerOffsetX - static_cast<int>(rowWidth) / 2;
        for (int i = 0; i < n; ++i) {
            // The roster has at most seven a country; an eighth would stand raised over the seventh.
            int place = i < MAX_IN_ROW ? i : i - 1;
            // The added 1 skips segment 0, so the first team's row lies in segment 1.
            double x = (static_cast<double>(k) + 1) * _w + left + place * (playerWidth + playerSpacingX);
            double y = i < MAX_IN_ROW ? _playerOffsetY : _playerOffsetY - EXTRA_ROW_RAISE;
            const auto& id = players[static_cast<std::size_t>(i)];
            // Slots are taken in order, so slot never passes the pool's size, and being equal to
            // it means that there is no figure left to reuse. The figure and its shadow are pushed
            // together to keep the indexes matched.
            if (slot == _pool.size()) {
                auto figure =
                    std::make_shared<VeskPlayerSelect>(id, platform::Value::object({{"x", x}, {"y", y}}));
                figure->setFigureGroup(PLAYER_GROUP);
                platform::DisplayObjectPtr picture = WindowParts::image("shadow");
                if (!picture) {
                    picture = std::make_shared<platform::Image>(nullptr);
                }
                picture->setTouchable(false);
                auto shadow = std::make_shared<veske::Shadow>(
                    "pShadow", veske::PositionHandle(std::static_pointer_cast<platform::GameObject>(figure)),
                    picture);
                shadow->setUpdateCallEnabled(false);
                shadow->setTouchable(false);
                shadow->setGroup(SHADOW_GROUP);
                shadow->baseScaleX = SHADOW_SCALE;
                shadow->baseScaleY = SHADOW_SCALE;
                shadow->setY(y + SHADOW_OFFSET);
                add(figure);
                add(shadow);
                _pool.push_back(figure);
                _shadows.push_back(shadow);
            } else {
                _pool[slot]->changePlayerGraphic(id);
            }
            auto player = PlayerPresets::getPlayer(id);
            // The reference is taken after the possible push_back, which may move the vector's
            // elements.
            const auto& figure = _pool[slot];
            // An id with no player record counts as unlocked.
            figure->setLocked(player && player->locked());
            figure->setPosition(x, y);
            figure->setFigureVisible(true);
            placeShadow(slot);
            // A raised figure has no ice under it, so its shadow stays hidden.
            _shadows[slot]->setVisible(i < MAX_IN_ROW);
            _clicks.emplace_back(
                figure->onReleased_Sig.add([this](VeskPlayerSelectPtr p) { playerClicked(p); }));
            ++slot;
        }
    }
    // Figures beyond this group's count are hidden but kept. After a group of 28, one of 24 hides
    // the last four slots.
    for (std::size_t i = slot; i < _pool.size(); ++i) {
        _pool[i]->setFigureVisible(false);
        _shadows[i]->setVisible(false);
    }
}

// Filtering here lets listening be switched on and off without connecting the figures again.
void PlayerPickLevel::playerClicked(const VeskPlayerSelectPtr& player) {
    if (_listening) {
        onPlayerClicked_Sig.dispatch(player);
    }
}

VeskPlayerSelectPtr PlayerPickLevel::getPlayerRef(const std::string& playerID) const {
    for (const auto& p : _pool) {
        // Figures left over from an earlier group still carry their old ids, so the id alone is
        // not enough to find one on show.
        if (p->playerID() == playerID && p->visible()) {
            return p;
        }
    }
    return nullptr;
}

void PlayerPickLevel::setShadowTexture(std::size_t slot, const char* texture) {
    auto image = std::dynamic_pointer_cast<platform::Image>(_shadows[slot]->graphic());
    auto tex = veske::AAssets::getTexture(texture);
    // If the graphic is not an image or the texture is not found, the shadow keeps the look it
    // has.
    if (image && tex) {
        image->setTexture(tex);
    }
}

// Adds to the selection without clearing it, so a caller who wants a single selection deselects
// first. The whole pool is searched, including hidden figures with the same id.
void PlayerPickLevel::selectPlayer(const std::string& name) {
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        if (_pool[i]->playerID() == name) {
            _pool[i]->setSelected(true);
            setShadowTexture(i, "shadow_selected");
        }
    }
}

void PlayerPickLevel::deselectPlayer(const std::string& name) {
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        if (_pool[i]->playerID() == name) {
            _pool[i]->setSelected(false);
            setShadowTexture(i, "shadow");
        }
    }
}

// Works from the selected state rather than from ids, so it also reaches figures hidden since they
// were selected.
void PlayerPickLevel::deselectAllPlayers() {
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        if (_pool[i]->isSelected()) {
            _pool[i]->setSelected(false);
            setShadowTexture(i, "shadow");
        }
    }
}

} // namespace rinkmash
