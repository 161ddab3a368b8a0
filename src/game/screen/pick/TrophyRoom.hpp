#pragma once

#include "game/screen/pick/GeneralStatsDisplay.hpp"
#include "game/screen/pick/OutOfTotalLine.hpp"
#include "game/screen/pick/StarsDisplay.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/button/Button.hpp"

#include <array>
#include <memory>

namespace rinkmash {

// The user's record at a glance: stars and cups, the cup-match statistics, the characters and the
// achievements unlocked, the achievements button and the games service's button.
class TrophyRoom : public platform::Sprite {
public:
    static constexpr double SLIDE = 100;
    static constexpr double SHOWN_ALPHA = 0.999;

    explicit TrophyRoom(platform::Juggler* juggler = nullptr);

    void updateData();
    void animateIn(double duration, double delay = 0, double phaseDuration = 0.3);
    void animateOut(double duration, double delay = 0, double phaseDuration = 0.3);
    void setToShownPosition();
    void setToHiddenPosition();
    // Shrinks the stars panel until its right edge stays left of `right` (the counters' column).
    void fitWidth(double right);
    void setJuggler(platform::Juggler* juggler) { _juggler = juggler; }

    const std::shared_ptr<StarsDisplay>& stars() const { return _stars; }
    const std::shared_ptr<GeneralStatsDisplay>& generalStats() const { return _general; }
    const std::shared_ptr<OutOfTotalLine>& playersLine() const { return _playersLine; }
    const std::shared_ptr<OutOfTotalLine>& achievementsLine() const { return _achLine; }
    const veske::ButtonPtr& achievementsButton() const { return _achievementsBtn; }

    // The games service's achievements view; hidden until a sign-in succeeds.
    veske::ButtonPtr achBtn;

    platform::Signal<> onAnimateInComplete_Sig;
    platform::Signal<> onAnimateOutComplete_Sig;

private:
    platform::Juggler& juggler();
    void placeAchBtn();

    platform::Juggler* _juggler;
    std::shared_ptr<StarsDisplay> _stars;
    std::shared_ptr<GeneralStatsDisplay> _general;
    platform::SpritePtr _players;
    platform::SpritePtr _achievements;
    std::shared_ptr<OutOfTotalLine> _playersLine;
    std::shared_ptr<OutOfTotalLine> _achLine;
    veske::ButtonPtr _achievementsBtn;
    std::array<platform::DisplayObjectPtr, 4> _parts;
    std::array<double, 4> _shownY{};
};

} // namespace rinkmash
