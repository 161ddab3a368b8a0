/*
 * Fills a wide strip with the characters of a group and moves the strip under a fixed view to act
 * as a camera. showPlayers assigns pooled figures to slots, and _shadows[i] always belongs to
 * _pool[i]. Camera moves, by tween or by jump, go through applyCamera, which limits the position
 * and tells the listener. Clicks pass through playerClicked, which drops them until listening is
 * turned on.
 */
#include "game/screen/pick/PickRow.hpp"

#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"

#include <algorithm>

namespace rinkmash {

PickRow::PickRow(int segments, double width, double height, platform::Juggler* juggler)
    : _segments(segments), _w(width), _h(height), _playerOffsetY(height - 137), _targetX(width / 2),
      _juggler(juggler) {
    _world = std::make_shared<platform::Sprite>();
    addChild(_world);
    applyCamera();
}

// _targetX is the strip position at the middle of the view. With nine segments 900 wide it stays
// within 450 and 7650, and a target of 2250 (segment 2) puts the strip at x -1800.
void PickRow::applyCamera() {
    double maxX = _segments * _w - _w / 2;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    _targetX = std::clamp(_targetX, _w / 2, std::max(_w / 2, maxX));
    _world->setX(-(_targetX - _w / 2));
    if (onCameraMoved) {
        onCameraMoved(_targetX);
    }
}

// Needs a juggler. The active segment changes only when the move ends, so during a move even a
// request for the active segment starts a new tween back to it. With no move running, that request
// just reports completion at once.
void PickRow::animateToSegment(int segment, double duration, double delay) {
    if (segment == _activeSegment && !_camera) {
        onAnimationComplete_Sig.dispatch();
        return;
    }
    double to = segment * _w + _w / 2;
    if (_camera) {
        _juggler->remove(_camera);
    }
    auto tween = std::make_shared<platform::Tween>(_world, duration,
                                                   platform::Transition(platform::Transitions::EASE_IN_OUT));
    // The tween drives _targetX through a getter and setter instead of the strip's x, so each step
    // is limited and reported by applyCamera.
    tween->animate([this] { return _targetX; },
                   [this](double v) {
                       _targetX = v;
                       applyCamera();
                   },
                   to);
    tween->delay = delay;
    tween->onComplete = [this, segment] {
        // The finished tween is dropped and the segment updated before the signal, so a listener
        // can start the next move from a settled state.
        _camera.reset();
        _activeSegment = segment;
        onAnimationComplete_Sig.dispatch();
    };
    _camera = tween;
    _juggler->add(tween);
}

// Cancels a running move and sets the segment at once, without sending onAnimationComplete_Sig.
void PickRow::jumpToSegment(int segment) {
    if (_camera) {
        _juggler->remove(_camera);
        _camera.reset();
    }
    _targetX = segment * _w + _w / 2;
    _activeSegment = segment;
    applyCamera();
}

void PickRow::showPlayers(const std::string& groupName) {
    auto group = GroupPresets::getGroup(groupName);
    // Old connections go first; otherwise a reused figure would report one click several times.
    _clicks.clear();
    if (!group) {
        return;
    }
    std::size_t slot = 0;
    const auto& teams = group->teams();
    for (std::size_t k = 0; k < teams.size(); ++k) {
        auto country = CountryPresets::getCountry(teams[k]);
        if (!country) {
            continue;
        }
        const auto& players = country->players();
        int n = static_cast<int>(players.size());
        int r = std::min(n, MAX_IN_ROW);
        double rowWidth = r * playerWidth + (r - 1) * playerSpacingX;
        // Centres the front row on middlePlayerOffsetX: seven players make 560, so the row starts
        // at 450 - 280 = 170 within the segment.
        double left = middlePlayerOffsetX - static_cast<int>(rowWidth) / 2;
        for (int i = 0; i < n; ++i) {
            // The first seven players fill the front row. The eighth takes place 6, the same x as
            // the seventh, but 110 higher.
            int place = i < MAX_IN_ROW ? i : i - 1;
            // The country index is raised by one because segment 0 holds no characters. With _w at
            // 900, the first country's full row starts at 900 + 170 = 1070.
            double x = (static_cast<double>(k) + 1) * _w + left + place * (playerWidth + playerSpacingX);
            double y = i < MAX_IN_ROW ? _playerOffsetY : _playerOffsetY - 110;
            const auto& id = players[static_cast<std::size_t>(i)];
            // The pool grows only when every existing figure is in use; otherwise the figure in
            // this slot takes on the new player.
            if (slot == _pool.size()) {
                auto figure = std::make_shared<VeskPlayerSelect>(id);
                auto shadow = WindowParts::image("shadow");
                if (!shadow) {
                    shadow = std::make_shared<platform::Image>(nullptr);
                }
                shadow->setName("pShadow");
                shadow->setPivot(shadow->width() / 2, shadow->height() / 2);
                shadow->setTouchable(false);
                // The shadow is added before its figure so that it is drawn beneath it.
                _world->addChild(shadow);
                _world->addChild(figure);
                _pool.push_back(figure);
                _shadows.push_back(shadow);
            } else {
                _pool[slot]->changePlayerGraphic(id);
            }
            auto player = PlayerPresets::getPlayer(id);
            const auto& figure = _pool[slot];
            // A player without a preset counts as unlocked.
            figure->setLocked(player && player->locked());
            figure->setPosition(x, y);
            figure->setVisible(true);
            const auto& shadow = _shadows[slot];
            shadow->setPosition(x, y + SHADOW_OFFSET);
            shadow->setScale(SHADOW_SCALE);
            // Figures above the front row get no shadow.
            shadow->setVisible(i < MAX_IN_ROW);
            _clicks.emplace_back(
                figure->onReleased_Sig.add([this](VeskPlayerSelectPtr p) { playerClicked(p); }));
            ++slot;
        }
    }
    // Figures left over from a larger group are hidden but stay in the pool for reuse.
    for (std::size_t i = slot; i < _pool.size(); ++i) {
        _pool[i]->setVisible(false);
        _shadows[i]->setVisible(false);
    }
}

void PickRow::playerClicked(const VeskPlayerSelectPtr& player) {
    if (_listening) {
        onPlayerClicked_Sig.dispatch(player);
    }
}

VeskPlayerSelectPtr PickRow::getPlayerRef(const std::string& playerID) const {
    for (const auto& p : _pool) {
        // Hidden figures can still carry a player id from an earlier group, so visibility is
        // checked too.
        if (p->playerID() == playerID && p->visible()) {
            return p;
        }
    }
    return nullptr;
}

void PickRow::selectPlayer(const std::string& name) {
    auto selected = veske::AAssets::getTexture("shadow_selected");
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        if (_pool[i]->playerID() == name) {
            _pool[i]->setSelected(true);
            // Without the texture the shadow keeps its look, while the figure is still marked as
            // selected.
            if (selected) {
                _shadows[i]->setTexture(selected);
            }
        }
    }
}

void PickRow::deselectPlayer(const std::string& name) {
    auto plain = veske::AAssets::getTexture("shadow");
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        if (_pool[i]->playerID() == name) {
            _pool[i]->setSelected(false);
            if (plain) {
                _shadows[i]->setTexture(plain);
            }
        }
    }
}

void PickRow::deselectAllPlayers() {
    auto plain = veske::AAssets::getTexture("shadow");
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        // Goes by each figure's own selected state, so no ids are needed and other shadows are
        // left alone.
        if (_pool[i]->isSelected()) {
            _pool[i]->setSelected(false);
            if (plain) {
                _shadows[i]->setTexture(plain);
            }
        }
    }
}

void PickRow::update(double dt) {
    for (const auto& p : _pool) {
        if (p->visible()) {
            p->update(dt);
        }
    }
}

} // namespace rinkmash
