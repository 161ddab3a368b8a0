#pragma once

#include "platform/display/Point.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/tween/IAnimatable.hpp"
#include "platform/tween/Transition.hpp"
#include "veske/font/numbers/VerticalTwistSingleNumberDisplay.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Juggler;
}

namespace veske {

// An odometer: six rolling digit wheels and a suffix wheel (blank, thousands, millions letter)
// that turn smoothly to a new value. Values from 10000 are shown in thousands, from 10^7 in
// millions (12345 is stored as 12.345). Negative values show as 0. It advances itself on its
// animation clock while an animation runs.
//
// Make it with create(): the clock holds it while it animates.
class AnimatedVerticalTwistNumberDisplay : public platform::Sprite, public platform::IAnimatable {
public:
    static constexpr int TOP_LEFT = 0;
    static constexpr int TOP_RIGHT = 1;
    static constexpr int CENTER = 2;
    static constexpr int DIGITS = 6;

    // ArgumentError "AnimatedNumberDisplay - atlas is null".
    explicit AnimatedVerticalTwistNumberDisplay(std::shared_ptr<platform::TextureAtlas> atlas,
                                                int registration = TOP_LEFT);
    static std::shared_ptr<AnimatedVerticalTwistNumberDisplay>
    create(std::shared_ptr<platform::TextureAtlas> atlas, int registration = TOP_LEFT);

    // Quadratic in, quintic out, meeting at 0.5.
    static double customEase(double ratio);
    const std::string& transition() const { return mTransitionName; }
    // ArgumentError "Invalid transiton: " + name for a name the tween library does not know.
    void setTransition(const std::string& name);
    void setTransitionFunc(platform::TransitionFunction fn);

    void animateValue(double value, double duration = 1.5);
    void advanceTime(double time) override;
    double value() const { return _currentValue; }
    void setValue(double value);
    std::string getStringFromInt(int value) const;
    int maxDigits() const { return DIGITS; }
    platform::Point maxSize() const { return _maxSize; }
    double maxNum() const { return _maxNum; }
    double minNum() const { return _minNum; }
    platform::Juggler* defaultJuggler() const { return _defaultJuggler; }
    void setDefaultJuggler(platform::Juggler* juggler);
    bool useUpperCaseForShortNum() const { return _useUpperCaseForShortNum; }
    void setUseUpperCaseForShortNum(bool value);
    bool animating() const { return _animating; }
    double totalDuration() const { return totalDuration_; }

    const std::vector<std::shared_ptr<VerticalTwistSingleNumberDisplay>>& wheels() const { return digits; }
    const std::shared_ptr<VerticalTwistSingleNumberDisplay>& suffixWheel() const { return thousandsDisplay; }
    const std::vector<double>& wheelPositions() const { return digitCurrentValue; }

    void dispose() override;

    int registration = TOP_LEFT;
    int shortenToKiloFrom = 10000;
    int shortenToMegaFrom = 10000000;
    bool scaleDurationOnBigDifference = true;
    double scaleFrom = 1000;
    int thousandsOffset = 5;
    int digitsSpacingX = -3;

protected:
    void init();
    void updateMaxNum(int maxDigits);
    void updatePositions();
    // The value in its unit and the suffix wheel's position (10 blank, 11 thousands, 12 millions).
    void shorten(double v, double& u, double& suffix) const;
    void leaveJuggler();

    std::shared_ptr<platform::TextureAtlas> tAtlas;
    platform::Point _maxSize;
    std::vector<std::shared_ptr<VerticalTwistSingleNumberDisplay>> digits;
    std::vector<double> digitCurrentValue;
    std::vector<double> digitStartValue;
    std::vector<double> digitFinalValue;
    double _currentValue = -1;
    int visibleCount = 1;
    double _maxNum = 0;
    double _minNum = 0;
    bool _useUpperCaseForShortNum = true;
    bool _animating = false;
    double currentAnimValue = 0;
    double startAnimValue = 0;
    double finalAnimValue = 0;
    double totalDuration_ = 0;
    double currentDuration = 0;
    double animProgress = 0;
    platform::TransitionFunction mTransitionFunc;
    std::string mTransitionName = "custom";
    platform::Juggler* _defaultJuggler = nullptr;
    double currentThousandsValue = 10;
    double startThousandsValue = 10;
    double finalThousandsValue = 10;
    std::shared_ptr<VerticalTwistSingleNumberDisplay> thousandsDisplay;
};

} // namespace veske
