#pragma once

#include "game/powerups/IPowerUpActions.hpp"
#include "game/powerups/IPowerUpBody.hpp"
#include "platform/app/Timer.hpp"

#include <memory>

namespace platform {
class TimerQueue;
}

namespace rinkmash {

// The timed power-up states of one character. Each operation restarts its own one-shot timer (what an
// earlier call set is simply overwritten), sets its values and the overlay's look and plays its sound;
// the timer's end puts the values back. Timers run in real time, on while the match is paused.
// States share values (the last start or end wins) and the one overlay (the end of any state hides it).
//
// turnOffAllPowerUps ends every state but the fart. Destroying the states stops every timer, so
// nothing fires after the character is gone.
class PlayerPowerUps : public IPowerUpActions {
public:
    static constexpr const char* SLIME_PICTURE = "effect_sliz";
    static constexpr const char* FROZEN_PICTURE = "effect_ice";
    static constexpr const char* BUBBLEGUM_PICTURE = "effect_bubblegum";
    static constexpr const char* PLASTER_PICTURE = "effect_sadra";
    static constexpr const char* SPRING_PICTURE = "effect_jump";

    // `timers` is where the one-shot timers run (the app's queue when null).
    PlayerPowerUps(IPowerUpBody& body, platform::TimerQueue* timers = nullptr);
    ~PlayerPowerUps() override;
    PlayerPowerUps(const PlayerPowerUps&) = delete;
    PlayerPowerUps& operator=(const PlayerPowerUps&) = delete;

    void turnOffAllPowerUps() override;
    void modifyKickStrength(double modifier, double duration) override;
    void modifyBounceBoost(double duration, double modifier) override;
    void switchControls(double duration) override;
    void fart(double duration, double modifier) override;
    void modifyMovement(double duration, double modifier) override;
    void turnOffKicks(double duration, double modifier) override;
    void boostJumps(double duration, double boost) override;
    void turnOffJumps(double duration) override;
    void turnOffControls(double duration) override;

    // Stops every timer without ending the states.
    void stopTimers();

    const PowerUpLook& look() const { return _look; }
    bool farting() const { return _farting; }

private:
    enum Slot {
        KICK_STRENGTH,
        BOUNCE_BOOST,
        SWITCHED_CONTROLS,
        FART,
        MOVEMENT,
        KICK_DISABLED,
        JUMP_BOOST,
        NO_JUMP,
        CONTROLS_OFF,
        NUM_SLOTS
    };

    void restart(Slot slot, double seconds);
    void stop(Slot slot);
    void end(Slot slot);
    // Where a state sets a texture only the texture changes; showing or hiding the picture is apart.
    void lookStart(std::optional<std::string> picture, std::optional<bool> pictureVisible, int icon);
    void lookEnd(bool showPicture);

    IPowerUpBody& _body;
    platform::TimerQueue* _timers;
    std::unique_ptr<platform::Timer> _slots[NUM_SLOTS];
    PowerUpLook _look;
    bool _farting = false;
};

} // namespace rinkmash
