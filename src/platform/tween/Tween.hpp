#pragma once

#include "platform/tween/IAnimatable.hpp"
#include "platform/tween/Transition.hpp"
#include "platform/tween/TweenTarget.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Animates numeric properties of a target from the values they have when the tween starts (after
// its delay) to the values given, over `time` seconds along a transition.
//
// Properties are reached through accessors, or by name on a target that implements ITweenTarget.
// The target is held weakly: when it dies the tween ends at its next step without onComplete and
// without starting nextTween. Callbacks may dispose the target, remove the tween from its juggler or
// drop the last reference to it: a step keeps both alive until it returns.
//
// Subclasses may override reset() and advanceTime() (a tween that waits some frames first, ...).
// Make tweens with std::make_shared.
class Tween : public IAnimatable, public std::enable_shared_from_this<Tween> {
public:
    Tween(TweenTarget target, double time, Transition transition = {});
    ~Tween() override = default;

    // Makes this a fresh tween again: new target, time and transition; no properties, callbacks,
    // delay, repeats or next tween. May be called from this tween's own callbacks.
    virtual Tween& reset(TweenTarget target, double time, Transition transition = {});

    void advanceTime(double seconds) override;

    // Animates a value reached through `get` and `set` to `to`.
    Tween& animate(std::function<double()> get, std::function<void(double)> set, double to);
    // Animates a named property of the target; throws ArgumentError when the target has no
    // named properties or does not know this one. Animating a name again changes its end value.
    Tween& animate(std::string_view property, double to);
    Tween& moveTo(double x, double y);
    Tween& scaleTo(double scale);
    Tween& fadeTo(double alpha);

    // Seconds to wait before starting; the start values are read when it ends.
    double delay = 0.0;
    // Runs in all; 0 or less repeats for ever. With `reverse`, every second run goes backwards.
    int repeatCount = 1;
    bool reverse = false;

    // Once, at the first step after the delay, before the start values are read.
    std::function<void()> onStart;
    // After every step that moved the values.
    std::function<void()> onUpdate;
    // After the last run ended.
    std::function<void()> onComplete;
    // Added to the juggler when this tween completes while still in it.
    std::shared_ptr<Tween> nextTween;

    const TweenTarget& target() const { return _target; }
    const Transition& transition() const { return _transition; }

    bool isStarted() const { return _phase != Phase::Waiting; }
    // True once it ran to the end, or ended because its target died.
    bool isComplete() const { return _phase == Phase::Completed || _phase == Phase::TargetLost; }
    bool targetLost() const { return _phase == Phase::TargetLost; }

    // Seconds into the current run (0 while waiting for the delay).
    double currentTime() const { return _currentTime; }
    // Seconds of one run.
    double totalTime() const { return _totalTime; }
    // The eased progress of the current run: the transition at the current time ratio.
    double progress() const;

private:
    enum class Phase { Waiting, Running, Completed, TargetLost };

    struct Property {
        std::string name; // empty for accessors
        std::function<double()> get;
        std::function<void(double)> set;
        double from = 0.0;
        double to = 0.0;
    };

    void init(TweenTarget target, double time, Transition transition);
    double ratio() const;
    double read(const Property& p, const TweenTarget::Hold& hold) const;
    void write(const Property& p, double v, const TweenTarget::Hold& hold);
    void readStartValues(const TweenTarget::Hold& hold);
    void apply(const TweenTarget::Hold& hold);

    TweenTarget _target;
    Transition _transition;
    double _totalTime = 0.0;
    double _currentTime = 0.0;
    double _waited = 0.0;
    int _runsDone = 0;
    bool _backward = false;
    Phase _phase = Phase::Waiting;
    // Bumped by reset(): a step that sees it change stops, as the tween it was running is gone.
    unsigned _generation = 0;
    std::vector<Property> _properties;
};

} // namespace platform
