#pragma once

#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/objects/AISetup.hpp"
#include "game/objects/IPlayerAI.hpp"
#include "platform/framework/GameObject.hpp"

#include <memory>
#include <vector>

namespace rinkmash {

class ILevel;
class VeskPlayer;

// The computer player: every frame it presses, releases or taps "left", "right", "jump" and "kick"
// on its own channel, as a person at the buttons would. It plays offensively, defensively or mixed,
// draws a new way at every kick-off and adapts its character's strength, speed and jump to the
// user's recent cup results and the score.
//
// It is an object of the level (updated once per frame while the match plays, in add order); what it
// presses is seen by its character at the next frame, as every input is.
class PlayerAI : public platform::GameObject, public IPlayerAI {
public:
    static constexpr int playerHeight = 95;
    static constexpr int minStrengthMod = 50;
    static constexpr int maxStrengthMod = 180;
    static constexpr int LEFT_SIDE = 0;
    static constexpr int RIGHT_SIDE = 1;
    static constexpr int NO_ACTION = 0;
    static constexpr int IDLE_ACTION = 1;
    static constexpr int DEFEND_ACTION = 2;
    static constexpr int ATTACK_ACTION = 3;
    static constexpr const char* JUMP_ACTION = "jump";
    static constexpr const char* LEFT_ACTION = "left";
    static constexpr const char* RIGHT_ACTION = "right";
    static constexpr const char* KICK_ACTION = "kick";
    static constexpr int GO_LEFT = 0;
    static constexpr int GO_RIGHT = 1;
    static constexpr int STOP = 2;
    static constexpr int OFFENSIVE = 0;
    static constexpr int DEFENSIVE = 1;
    static constexpr int MIXED = 2;

    // What updateDifficulty makes of the user's last ten cup results and the computer's lead.
    struct Difficulty {
        int s = 0;
        int handicap = 100;     // strength and speed, percent
        int jumpHandicap = 100; // percent
        double jumpChanceModifier = 0;
        int quickSpeedOffset = 0;
        bool forceDefensive = false;
        // Knock-out stage: the factor on the basic strength and speed (1 elsewhere).
        double basicFactor = 1;
    };
    static Difficulty computeDifficulty(const std::vector<int>& last10matchResults, int lead, int cupState,
                                        int currentCupLevel);

    // Steering: -1 left, +1 right, 0 stop, for a target already held to the character's range.
    static int steeringFor(double targetX, double playerX, int horizontalPrecision);

    PlayerAI(std::shared_ptr<VeskPlayer> player, std::shared_ptr<VeskPlayer> opponent, ILevel* level,
             std::shared_ptr<AISetup> aiSetup);

    int behaviour() const { return _behaviour; }
    void setBehaviour(int value);
    void onBehaviourChanged();
    void updateDifficulty();
    // Draws the behaviour from r in [0, 1): below 0.2 offensive, below 0.6 defensive, else mixed.
    void drawBehaviour(double r);

    void updateAI() override;
    void update(double timeDelta) override;
    void destroy() override;

    int defaultChannel = 3;
    std::shared_ptr<AISetup> aiSetup;
    double randomness = 0;
    int side = LEFT_SIDE;
    int activeAction = NO_ACTION;
    int state = STOP;
    int maxX = 0;
    int minX = 0;
    double movementDecision = 0;
    int quickSpeedOffset = 0;
    double ballVelocityX = 0;
    int advanceUpdateRate = 6;
    int advanceUpdateCounter = 6;
    double jumpChanceModifier = 0;

    const std::shared_ptr<AISetup>& currentSetup() const { return _current; }
    const std::shared_ptr<PlayerSetup>& adaptiveSetup() const { return _adaptive; }

private:
    void gotoX(double target);
    void kickTest(int dx, double puckY, double playerY);
    void tap(const char* action);
    void press(const char* action);
    void release(const char* action);

    std::weak_ptr<VeskPlayer> _player;
    std::weak_ptr<VeskPlayer> _opponent;
    ILevel* _level;
    std::shared_ptr<AISetup> _offensive;
    std::shared_ptr<AISetup> _defensive;
    std::shared_ptr<AISetup> _mixed;
    std::shared_ptr<AISetup> _current;
    std::shared_ptr<PlayerSetup> _cached;
    std::shared_ptr<PlayerSetup> _adaptive;
    int _behaviour = DEFENSIVE;
    bool _leftHeld = false;
    bool _rightHeld = false;
};

} // namespace rinkmash
