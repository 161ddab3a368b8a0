/*
 * Runs each timed state as a start call and a matching case in end(). A start restarts the timer
 * of its slot and writes the body's values, the look and the sound; the timer later calls end()
 * with the same slot, which writes the neutral values back. Slots time independently but overlap
 * in what they write: movement, plaster and bubble gum all set the movement factor, so the first
 * of them to end resets it to 1 for the others too.
 */
#include "game/powerups/PlayerPowerUps.hpp"

#include "game/assets/SoundAssets.hpp"
#include "game/effects/EffectType.hpp"

#include <algorithm>

namespace rinkmash {

PlayerPowerUps::PlayerPowerUps(IPowerUpBody& body, platform::TimerQueue* timers)
    : _body(body), _timers(timers) {}

PlayerPowerUps::~PlayerPowerUps() {
    stopTimers();
}

// The values stay as they were set and the body is not touched, so this also suits a character
// that is being destroyed.
void PlayerPowerUps::stopTimers() {
    for (auto& t : _slots) {
        if (t) {
            t->stop();
        }
    }
}

void PlayerPowerUps::restart(Slot slot, double seconds) {
    // The old timer goes with its handler; what it had set stays until the new call overwrites it.
    stop(slot);
    // Seconds become milliseconds, with a negative length raised to 0: 0.3 s runs for 300 ms.
    auto timer = std::make_unique<platform::Timer>(std::max(0.0, seconds * 1000.0), 1, _timers);
    // The handler holds a bare this, which is why the destructor has to stop the timers.
    timer->onTimerComplete.add([this, slot] { end(slot); });
    timer->start();
    _slots[slot] = std::move(timer);
}

// Drops the handler before stopping, so end() can no longer be called by this timer. The timer
// object stays in its slot, so a filled slot means that the state was started once, not that it is
// running.
void PlayerPowerUps::stop(Slot slot) {
    if (_slots[slot]) {
        _slots[slot]->onTimerComplete.removeAll();
        _slots[slot]->stop();
    }
}

// An empty optional leaves that part of the look as the last state left it. Slime started during
// strength, for instance, swaps the texture while the picture stays hidden.
void PlayerPowerUps::lookStart(std::optional<std::string> picture, std::optional<bool> pictureVisible,
                               int icon) {
    if (picture) {
        _look.picture = *picture;
    }
    if (pictureVisible) {
        _look.pictureVisible = *pictureVisible;
    }
    _look.icon = icon;
    _look.shown = true;
    _body.applyLook(_look);
}

// States that hid the picture pass true to show it again, so that a later state giving only a
// texture is seen. Texture and icon are kept; the overlay as a whole is hidden.
void PlayerPowerUps::lookEnd(bool showPicture) {
    if (showPicture) {
        _look.pictureVisible = true;
    }
    _look.shown = false;
    _body.applyLook(_look);
}

// The end handlers. A timer is never dropped from inside its own completion: it is only stopped here.
void PlayerPowerUps::end(Slot slot) {
    switch (slot) {
    case KICK_STRENGTH:
        _body.setKickStrengthModifier(1);
        lookEnd(true);
        break;
    case BOUNCE_BOOST:
        _body.setBounceBoostModifier(1);
        lookEnd(true);
        break;
    case SWITCHED_CONTROLS:
        _body.setSwitchedControls(false);
        lookEnd(true);
        break;
    case FART:
        _farting = false;
        _body.setFarting(false);
        _body.setFartEmission(false);
        lookEnd(true);
        break;
    // One slot serves slime and speed, so both clear the jump factor here, though only slime sets
    // it.
    case MOVEMENT:
        _body.setMovementModifier(1);
        _body.setJumpBoost(1);
        lookEnd(true);
        break;
    case KICK_DISABLED:
        _body.setKickEnabled(true);
        _body.setArmsStiff(false);
        _body.setJumpBoost(1);
        _body.setMovementModifier(1);
        lookEnd(false);
        break;
    case JUMP_BOOST:
        _body.setJumpBoost(1);
        lookEnd(false);
        break;
    case NO_JUMP:
        _body.setJumpEnabled(true);
        _body.setInBubbleGum(false);
        _body.setMovementModifier(1);
        lookEnd(false);
        break;
    case CONTROLS_OFF:
        _body.setControlsEnabled(true);
        _body.setFrozen(false);
        _body.setArmsAnimationEnabled(true);
        lookEnd(false);
        break;
    case NUM_SLOTS:
        break;
    }
}

void PlayerPowerUps::turnOffAllPowerUps() {
    // end() runs for idle states too, which brings their values to neutral whatever had set them.
    for (Slot s : {BOUNCE_BOOST, SWITCHED_CONTROLS, MOVEMENT, JUMP_BOOST, NO_JUMP, CONTROLS_OFF,
                   KICK_DISABLED, KICK_STRENGTH}) {
        stop(s);
        end(s);
    }
    // Also for a character whose controls were off for another reason (the level turns the
    // computer's off again at the end of a rally).
    _body.setControlsEnabled(true);
}

void PlayerPowerUps::modifyKickStrength(double modifier, double duration) {
    restart(KICK_STRENGTH, duration);
    _body.setKickStrengthModifier(modifier);
    lookStart(std::nullopt, false, EffectType::STRENGTH);
    _body.playSound(SoundAssets::Effect_Strength);
}

void PlayerPowerUps::modifyBounceBoost(double duration, double modifier) {
    restart(BOUNCE_BOOST, duration);
    _body.setBounceBoostModifier(modifier);
    lookStart(std::nullopt, false, EffectType::BOUNCY_HEAD);
    _body.playSound(SoundAssets::Effect_Helm);
}

void PlayerPowerUps::switchControls(double duration) {
    restart(SWITCHED_CONTROLS, duration);
    _body.setSwitchedControls(true);
    lookStart(std::nullopt, false, EffectType::SWITCH_CONTROLS);
    _body.playSound(SoundAssets::Effect_Reverse);
}

void PlayerPowerUps::modifyMovement(double duration, double modifier) {
    restart(MOVEMENT, duration);
    _body.setMovementModifier(modifier);
    // A modifier of exactly 1 gets the timer and the factor but no look or sound.
    if (modifier < 1) {
        _body.setJumpBoost(0.75);
        lookStart(std::string(SLIME_PICTURE), std::nullopt, EffectType::SLIME);
        _body.playSound(SoundAssets::Effect_Slime);
    } else if (modifier > 1) {
        lookStart(std::nullopt, false, EffectType::SPEED);
        _body.playSound(SoundAssets::Effect_Speed);
    }
}

void PlayerPowerUps::turnOffKicks(double duration, double modifier) {
    restart(KICK_DISABLED, duration);
    _body.setKickEnabled(false);
    _body.setArmsStiff(true);
    _body.setJumpBoost(0.5);
    _body.setMovementModifier(modifier);
    lookStart(std::string(PLASTER_PICTURE), std::nullopt, EffectType::WEAKNESS);
    _body.playSound(SoundAssets::Effect_Gypsum);
}

void PlayerPowerUps::boostJumps(double duration, double boost) {
    restart(JUMP_BOOST, duration);
    _body.setJumpBoost(boost);
    lookStart(std::string(SPRING_PICTURE), std::nullopt, EffectType::JUMP);
    _body.playSound(SoundAssets::Effect_Jump);
}

void PlayerPowerUps::turnOffJumps(double duration) {
    restart(NO_JUMP, duration);
    _body.setJumpEnabled(false);
    _body.setInBubbleGum(true);
    _body.setMovementModifier(0.75);
    lookStart(std::string(BUBBLEGUM_PICTURE), std::nullopt, EffectType::NO_JUMP);
    _body.playSound(SoundAssets::Effect_Bubblegum);
}

void PlayerPowerUps::turnOffControls(double duration) {
    restart(CONTROLS_OFF, duration);
    _body.setControlsEnabled(false);
    _body.setFrozen(true);
    _body.setArmsAnimationEnabled(false);
    lookStart(std::string(FROZEN_PICTURE), std::nullopt, EffectType::ICE_CUBE);
    _body.playSound(SoundAssets::Effect_Ice);
}

void PlayerPowerUps::fart(double, double modifier) {
    // True after any earlier fart, even a finished one. A cloud still running is turned off before
    // the new one is turned on.
    if (_slots[FART]) {
        stop(FART);
        _farting = false;
        _body.setFarting(false);
        _body.setFartEmission(false);
    }
    // The length comes from the modifier: 0.1 gives a fart of 100 ms.
    restart(FART, modifier);
    _farting = true;
    _body.setFarting(true);
    lookStart(std::nullopt, false, EffectType::FART);
    _body.playSound(SoundAssets::Fart);
    _body.setFartEmission(true);
}

} // namespace rinkmash
