/*
 * Test doubles for the power-up tests, one for each side of the states. FakeBody receives what the
 * states write, RecordingActions receives what an effect receiver asks for, and Clock moves the
 * timers by hand. The first two do no work of their own beyond storing, so a test reads its
 * results straight from their fields.
 */
#pragma once

#include "game/powerups/IPowerUpActions.hpp"
#include "game/powerups/IPowerUpBody.hpp"
#include "platform/app/TimerQueue.hpp"

#include <string>
#include <vector>

namespace poweruptest {

// A character reduced to the values the states set.
struct FakeBody : rinkmash::IPowerUpBody {
    // These starting values are the ones normal() asks for, so the two must change together. The
    // setters store what they are given, which makes exact comparison of the doubles valid.
    double kickStrength = 1, bounceBoost = 1, movement = 1, jumpBoost = 1;
    bool switched = false, farting = false, kickEnabled = true, jumpEnabled = true, controls = true;
    bool frozen = false, inGum = false, stiff = false, armsAnimated = true, emitting = false;
    rinkmash::PowerUpLook look;
    // Grows with each sound and isn't cleared, so a test compares the whole list or just its last
    // entry.
    std::vector<std::string> sounds;

    void setKickStrengthModifier(double v) override { kickStrength = v; }
    void setBounceBoostModifier(double v) override { bounceBoost = v; }
    void setSwitchedControls(bool v) override { switched = v; }
    void setFarting(bool v) override { farting = v; }
    void setMovementModifier(double v) override { movement = v; }
    void setJumpBoost(double v) override { jumpBoost = v; }
    void setKickEnabled(bool v) override { kickEnabled = v; }
    void setJumpEnabled(bool v) override { jumpEnabled = v; }
    void setControlsEnabled(bool v) override { controls = v; }
    void setFrozen(bool v) override { frozen = v; }
    void setInBubbleGum(bool v) override { inGum = v; }
    void setArmsStiff(bool v) override { stiff = v; }
    void setArmsAnimationEnabled(bool v) override { armsAnimated = v; }
    void applyLook(const rinkmash::PowerUpLook& l) override { look = l; }
    void playSound(const std::string& name) override { sounds.push_back(name); }
    void setFartEmission(bool on) override { emitting = on; }

    // Every value at its normal state (the fart apart).
    bool normal() const {
        return kickStrength == 1 && bounceBoost == 1 && movement == 1 && jumpBoost == 1 && !switched &&
               kickEnabled && jumpEnabled && controls && !frozen && !inGum && !stiff && armsAnimated;
    }
};

// A character that only notes which operation it was given, with the arguments in its own order.
struct RecordingActions : rinkmash::IPowerUpActions {
    // Operations with one argument leave b at 0, which is why their table rows give 0 there.
    struct Call {
        std::string op;
        double a = 0, b = 0;
    };
    std::vector<Call> calls;
    void turnOffAllPowerUps() override { calls.push_back({"turnOffAllPowerUps"}); }
    // Here a is the modifier; in the other operations with arguments a is the duration.
    void modifyKickStrength(double m, double d) override { calls.push_back({"modifyKickStrength", m, d}); }
    void modifyBounceBoost(double d, double m) override { calls.push_back({"modifyBounceBoost", d, m}); }
    void switchControls(double d) override { calls.push_back({"switchControls", d}); }
    void fart(double d, double m) override { calls.push_back({"fart", d, m}); }
    void modifyMovement(double d, double m) override { calls.push_back({"modifyMovement", d, m}); }
    void turnOffKicks(double d, double m) override { calls.push_back({"turnOffKicks", d, m}); }
    void boostJumps(double d, double b) override { calls.push_back({"boostJumps", d, b}); }
    void turnOffJumps(double d) override { calls.push_back({"turnOffJumps", d}); }
    void turnOffControls(double d) override { calls.push_back({"turnOffControls", d}); }
};

// Real time for the states' one-shot timers.
class Clock {
public:
    platform::TimerQueue queue;
    // The queue counts in milliseconds, so 6.99 s adds 6990 to its current time. Due timers run
    // inside this call, and successive calls add up because the target is taken from now().
    void advance(double seconds) {
        const double target = queue.now() + seconds * 1000.0;
        queue.fireDue(target, [](const auto& fn) { fn(); });
    }
};

} // namespace poweruptest
