#pragma once

#include <memory>
#include <string>

namespace rinkmash {

// The computer player's tuning: distances and chances of one way of playing.
class AISetup {
public:
    static std::shared_ptr<AISetup> getPreset(const std::string& playerPreset);

    int horizontalPrecision = 10;
    double horizontalSpeed = 5;
    int offsetFromTheBall = 25;
    double idleDistFromNet = 0.7;
    double attackDistFromNet = 0.8;
    int groundY = 390;
    int maxJumpAtBallHeight = 240;
    int minJumpAtBallHeight = 42;
    int jumpAtBallDistance = 65;
    double jumpRandomness = 70;
    double kickRandomness = 0.07;
};

} // namespace rinkmash
