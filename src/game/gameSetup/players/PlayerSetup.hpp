#pragma once

#include "platform/value/Value.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// What makes one character play differently: three basic stats, the bonus bought for each, the physics
// values derived from them, and the kick and header tuning every character shares. One shared instance
// per character id (getPlayerSetupCached), so that a bonus bought on the pick screen is what the match
// reads.
class PlayerSetup {
public:
    struct Vector2 {
        double x = 0;
        double y = 0;
    };

    static constexpr unsigned MIN_STRENGTH = 80;
    static constexpr unsigned MIN_SPEED = 50;
    static constexpr unsigned MIN_JUMP = 100;
    static constexpr unsigned MAX_STRENGTH = 210;
    static constexpr unsigned MAX_SPEED = 100;
    static constexpr unsigned MAX_JUMP = 220;
    static constexpr unsigned MAX_STRENGTH_BONUS = 60;
    static constexpr unsigned MAX_SPEED_BONUS = 25;
    static constexpr unsigned MAX_JUMP_BONUS = 50;
    // A bonus is bought in steps of 10 up to 100.
    static constexpr int BONUS_STEP = 10;
    static constexpr int MAX_BONUS = 100;

    // The one shared setup of the id for the whole run, made from the preset table on first request.
    static std::shared_ptr<PlayerSetup> getPlayerSetupCached(const std::string& playerPreset);
    // A new setup with the preset's basic stats and no bonuses; never cached.
    static std::shared_ptr<PlayerSetup> getPlayerSetupCopy(const std::string& playerPreset);
    // Forgets every cached setup, as at program start.
    static void clearCache();
    // The coin price of the next upgrade of a stat: int((100 + basic) * (bonus / 10 + 1)).
    static int upgradePrice(int basic, int bonus);

    explicit PlayerSetup(std::string playerID = "");

    const std::string& playerID() const { return _playerID; }

    int strengthBasic() const { return _strengthBasic; }
    int speedBasic() const { return _speedBasic; }
    int jumpBasic() const { return _jumpBasic; }
    // Store the value and recompute that stat's derived value; nothing is saved.
    void setStrengthBasic(int value);
    void setSpeedBasic(int value);
    void setJumpBasic(int value);

    int strengthBonus() const { return _strengthBonus; }
    int speedBonus() const { return _speedBonus; }
    int jumpBonus() const { return _jumpBonus; }
    // Store the value, write it into the player's saved object, save the user data at once, then
    // recompute.
    void setStrengthBonus(int value);
    void setSpeedBonus(int value);
    void setJumpBonus(int value);

    // Percent: recompute from basic and bonus, then scale by value / 100.
    void setStrengthHandicap(int percent);
    void setSpeedHandicap(int percent);
    void setJumpHandicap(int percent);

    // Takes "jumpBonus", "speedBonus" and "strengthBonus", in that order, where present. A saved value
    // that is not a number is ignored; numbers are cut to whole and clamped to 0 ... 100. Saves nothing.
    void loadSavedData(const platform::Value& saveObject);

    double kickXReach() const { return _kickXReach; }
    void setKickXReach(double value);
    // Set in degrees, read in radians.
    double fullDistanceLiftAngle() const { return _fullDistanceLiftAngle; }
    void setFullDistanceLiftAngle(double degrees);
    double noDistanceLiftAngle() const { return _noDistanceLiftAngle; }
    void setNoDistanceLiftAngle(double degrees);
    const Vector2& fullDistanceVector() const { return _fullDistanceVector; }
    const Vector2& noDistanceVector() const { return _noDistanceVector; }
    // (fullDistanceVector - noDistanceVector) / kickXReach: the turn of the lift per pixel of distance.
    const Vector2& liftVectorDelta() const { return _liftVectorDelta; }

    // Lengths in pixels, speeds in pixels per second.
    double kickYReach = 50;
    double kickStrength_Reflect = 250;
    double kickStrength_Lift = 200;
    double kickStrengthAtFullDistance = 0.7;
    double forwardLiftScale = 0.2;
    double forwardReflectScale = 1.7;
    double backwardReflectScale = 0;
    double backwardLiftScale = 1.7;
    double headBounceStrength = 3;
    int kickDelay = 20;
    double strideAcceleration = 7;
    double strideMaxVelocity = 110;
    double jumpHeight = 225;
    double jumpAcceleration = 6;
    double movDynamicFriction = 0.3;
    double movStaticFriction = 0.1;
    Vector2 kickOrigin{0, 36};
    Vector2 kickEffectSpawn{-40, 30};

private:
    static void setStats(PlayerSetup& setup, int strength = 0, int speed = 0, int jump = 0);
    void recomputeStrength();
    void recomputeSpeed();
    void recomputeJump();
    void recomputeLiftDelta();
    void saveBonus(const char* key, int value);

    std::string _playerID;
    int _strengthBasic = 0;
    int _speedBasic = 0;
    int _jumpBasic = 0;
    int _strengthBonus = 0;
    int _speedBonus = 0;
    int _jumpBonus = 0;
    double _kickXReach = 110;
    double _fullDistanceLiftAngle = 0;
    double _noDistanceLiftAngle = 0;
    Vector2 _fullDistanceVector;
    Vector2 _noDistanceVector;
    Vector2 _liftVectorDelta;
};

} // namespace rinkmash
