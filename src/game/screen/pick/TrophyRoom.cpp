/*
 * Assembles the trophy room from four parts: the stars panel, the general figures, the players
 * line and the achievements line. The constructor places them and records each resting y in
 * _shownY, which the set-position methods use. updateData refreshes the contents from the model,
 * while animateIn and animateOut slide the parts in turn and signal when the last one is done. The
 * animations move relative to the current y, so animateIn should start from the hidden position
 * and animateOut from the shown one.
 */
#include "game/screen/pick/TrophyRoom.hpp"

#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/screen/pick/TrophyFigures.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"

namespace rinkmash {

TrophyRoom::TrophyRoom(platform::Juggler* juggler) : _juggler(juggler) {
    _stars = std::make_shared<StarsDisplay>();
    _stars->setPosition(10, 10);
    addChild(_stars);
    _general = std::make_shared<GeneralStatsDisplay>();
    _general->setPosition(10, 190);
    addChild(_general);

    // Layout values for when there is no engine or stage to measure.
    double rowY = 540;
    double stageW = 1280;
    if (auto* engine = veske::VeskEngine::instance(); engine && engine->stage()) {
        rowY = engine->stage()->stageHeight() - 180;
        stageW = engine->stage()->stageWidth();
    }
    // Our digit art is wide: a panel wider than the stage is shrunk to fit it.
    for (const auto& panel : {platform::DisplayObjectPtr(_stars), platform::DisplayObjectPtr(_general)}) {
        // Leaves the same margin on both sides. At x 10 on a stage 1280 wide the room is 1260, so
        // a panel 1400 wide is scaled to 0.9.
        double room = stageW - 2 * panel->x();
        if (panel->width() > room) {
            panel->setScale(room / panel->width());
        }
    }
    // Replaces the provisional 190 set above, now that the stars panel has its final, perhaps
    // shrunk, height.
    _general->setY(_stars->y() + _stars->height() + 10);
    _players = std::make_shared<platform::Sprite>();
    auto silhouette = WindowParts::image("player_silhouette");
    // Both lines are centred on this height, so the players and achievements rows match even
    // without the silhouette.
    double rowH = silhouette ? silhouette->height() : 60;
    double right = 0;
    if (silhouette) {
        _players->addChild(silhouette);
        right = silhouette->width();
        if (auto lock = WindowParts::image("ico_lock2")) {
            lock->setPosition((silhouette->width() - lock->width()) / 2, (rowH - lock->height()) / 2);
            _players->addChild(lock);
        }
    }
    _playersLine = std::make_shared<OutOfTotalLine>();
    _playersLine->setPosition(right + 20, (rowH - _playersLine->height()) / 2);
    _players->addChild(_playersLine);
    _players->setPosition(80, rowY);
    addChild(_players);

    _achievements = std::make_shared<platform::Sprite>();
    _achievementsBtn =
        ButtonFactory::classicSmallButton("btn_ico_achievements", veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW);
    _achievementsBtn->setY((rowH - _achievementsBtn->height()) / 2);
    _achievements->addChild(_achievementsBtn);
    _achLine = std::make_shared<OutOfTotalLine>();
    _achLine->setPosition(_achievementsBtn->width() + 20, (rowH - _achLine->height()) / 2);
    _achievements->addChild(_achLine);
    achBtn = ButtonFactory::classicSmallButton("google_play");
    achBtn->setName("achBtn");
    achBtn->releaseEventDispatchEnabled = false;
    // The games service's own view of the achievements; the client does nothing while signed out.
    achBtn->setReleaseCallback([](const std::string&, const platform::Value&) {
        GoogleGamesUtils::getInstance().displayAchievements();
    });
    achBtn->setVisible(false);
    _achievements->addChild(achBtn);
    _achievements->setPosition(350, rowY);
    addChild(_achievements);
    // Needs the line and both buttons to exist, as the position is worked out from them.
    placeAchBtn();

    // The order sets the stagger of the animations, and fitWidth relies on the stars being 0 and
    // the general figures 1.
    _parts = {_stars, _general, _players, _achievements};
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        _shownY[i] = _parts[i]->y();
    }
}

platform::Juggler& TrophyRoom::juggler() {
    return _juggler ? *_juggler : platform::App::current()->juggler();
}

// Fits the stars panel between its x and `right`, then moves the general panel up or down to
// follow it.
void TrophyRoom::fitWidth(double right) {
    // Back to full size first, so the width measured is the natural one and a wider space can undo
    // an earlier shrink.
    _stars->setScale(1);
    double room = right - _stars->x();
    // With right 610 and x 10 the room is 600, and a panel 750 wide gets 0.8. The test for
    // positive room avoids a zero or negative scale.
    if (_stars->width() > room && room > 0) {
        _stars->setScale(room / _stars->width());
    }
    _general->setY(_stars->y() + _stars->height() + 10);
    // The resting places must follow the new layout, or the set-position methods would bring back
    // the old one.
    _shownY[0] = _stars->y();
    _shownY[1] = _general->y();
}

void TrophyRoom::placeAchBtn() {
    achBtn->setPosition(_achLine->x() + _achLine->width() + 20, _achievementsBtn->y());
}

void TrophyRoom::updateData() {
    _stars->updateData();
    _general->updateData();
    TrophyFigures f = TrophyFigures::read();
    _playersLine->setAmount(f.unlockedPlayers);
    _playersLine->setTotal(f.allPlayers);
    _achLine->setAmount(f.unlockedAchievements);
    _achLine->setTotal(f.allAchievements);
    // New amounts can change the line's width, so the button beside it is placed again.
    placeAchBtn();
}

void TrophyRoom::animateIn(double duration, double delay, double phaseDuration) {
    setVisible(true);
    // One step of the stagger, a quarter of the phase for the four parts. A phase of 0.4 gives
    // extra delays of 0, 0.1, 0.2 and 0.3, and each tween lasts the duration less the whole phase.
    double q = phaseDuration / 4;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        const auto& part = _parts[i];
        // Drops a running slide first, so two tweens don't pull the same part in different
        // directions.
        juggler().removeTweens(part);
        auto tween = juggler().tween(part, duration - phaseDuration, platform::Transitions::EASE_OUT);
        tween->animate("y", part->y() + SLIDE);
        tween->fadeTo(SHOWN_ALPHA);
        tween->delay = delay + q * static_cast<double>(i);
        // The last part has the longest delay and equal duration, so its end is the end of the
        // whole animation.
        if (i + 1 == _parts.size()) {
            tween->onComplete = [this] { onAnimateInComplete_Sig.dispatch(); };
        }
    }
}

void TrophyRoom::animateOut(double duration, double delay, double phaseDuration) {
    double q = phaseDuration / 4;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        const auto& part = _parts[i];
        juggler().removeTweens(part);
        auto tween = juggler().tween(part, duration - phaseDuration, platform::Transitions::EASE_IN);
        tween->animate("y", part->y() - SLIDE);
        tween->fadeTo(0);
        // The stagger runs backwards: the achievements leave first and the stars last, which is
        // why part 0 carries the completion.
        tween->delay = delay + q * static_cast<double>(_parts.size() - 1 - i);
        if (i == 0) {
            tween->onComplete = [this] {
                // Hidden before the signal, so listeners find the room already invisible.
                setVisible(false);
                onAnimateOutComplete_Sig.dispatch();
            };
        }
    }
}

// Jumps to the resting state without dispatching the completion signal.
void TrophyRoom::setToShownPosition() {
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        juggler().removeTweens(_parts[i]);
        _parts[i]->setY(_shownY[i]);
        _parts[i]->setAlpha(SHOWN_ALPHA);
    }
    setVisible(true);
}

void TrophyRoom::setToHiddenPosition() {
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        juggler().removeTweens(_parts[i]);
        // One slide above the resting place, which is exactly the distance animateIn moves the
        // parts back down.
        _parts[i]->setY(_shownY[i] - SLIDE);
        _parts[i]->setAlpha(0);
    }
    setVisible(false);
}

} // namespace rinkmash
