/*
 * Moves a set of values from where they stand to given goals over a time, shaped by a transition.
 * A property is either a getter and setter pair or a name asked of the target; read and write hide
 * the difference. advanceTime uses up the delay, fires onStart and reads the start values, then on
 * each step applies the eased values and fires onUpdate, until the last run ends with onComplete.
 * A callback may reset the tween, and the advance under way then stops.
 */
#include "platform/tween/Tween.hpp"

#include "platform/error/Error.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frame times summed up rarely land exactly on a duration (sixty steps of 1/60 s fall short of 1 s
// by a rounding error); without this a run would take one more frame.
constexpr double kTimeEpsilon = 1e-9;
// Compares curve values, not seconds: only a result that is 0 or 1 but for rounding is snapped.
constexpr double kProgressEpsilon = 1e-12;

void call(const std::function<void()>& fn) {
    // A copy: the callback may assign a new one to the member it runs from.
    auto copy = fn;
    copy();
}
} // namespace

Tween::Tween(TweenTarget target, double time, Transition transition) {
    init(std::move(target), time, std::move(transition));
}

Tween& Tween::reset(TweenTarget target, double time, Transition transition) {
    init(std::move(target), time, std::move(transition));
    return *this;
}

// The time is checked before anything changes, so a reset that throws leaves the tween as it was.
// Otherwise delay, repeats, callbacks and nextTween all go back to defaults and must be set
// afterwards.
void Tween::init(TweenTarget target, double time, Transition transition) {
    if (!std::isfinite(time) || time < 0.0) {
        throw ArgumentError("a tween's time must be a finite number of seconds, 0 or more");
    }
    _target = std::move(target);
    _transition = std::move(transition);
    _totalTime = time;
    _currentTime = 0.0;
    _waited = 0.0;
    _runsDone = 0;
    _backward = false;
    _phase = Phase::Waiting;
    ++_generation;
    _properties.clear();
    delay = 0.0;
    repeatCount = 1;
    reverse = false;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    nextTween.reset();
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double to) {
    if (!get || !set) {
        throw ArgumentError("a tween needs both a getter and a setter");
    }
    Property p;
    p.get = std::move(get);
    p.set = std::move(set);
    p.to = to;
    // Before the start nothing is read; readStartValues does it once the delay is over.
    if (isStarted()) {
        p.from = p.get();
    }
    _properties.push_back(std::move(p));
    return *this;
}

Tween& Tween::animate(std::string_view property, double to) {
    if (!_target.hasNamedProperties()) {
        throw ArgumentError("the tween's target has no property \"" + std::string(property) + "\"");
    }
    auto hold = _target.lock();
    // A target already gone cannot be asked, so the name goes in unchecked.
    if (hold) {
        double probe = 0.0;
        if (!hold.named->tweenGet(property, probe)) {
            throw ArgumentError("the tween's target has no property \"" + std::string(property) + "\"");
        }
    }
    for (auto& p : _properties) {
        // Naming a property again only changes its goal, so one entry writes it. Getter and setter
        // entries have no name and are never merged.
        if (!p.name.empty() && p.name == property) {
            p.to = to;
            return *this;
        }
    }
    Property p;
    p.name = std::string(property);
    p.to = to;
    if (isStarted() && hold) {
        p.from = read(p, hold);
    }
    _properties.push_back(std::move(p));
    return *this;
}

Tween& Tween::moveTo(double x, double y) {
    return animate("x", x).animate("y", y);
}
Tween& Tween::scaleTo(double scale) {
    return animate("scaleX", scale).animate("scaleY", scale);
}
Tween& Tween::fadeTo(double alpha) {
    return animate("alpha", alpha);
}

double Tween::ratio() const {
    // A tween of 0 seconds has no ratio to compute: it counts as at its end once started.
    double r = _totalTime > 0.0 ? _currentTime / _totalTime : (isStarted() ? 1.0 : 0.0);
    return _backward ? 1.0 - r : r;
}

double Tween::progress() const {
    return _transition(ratio());
}

double Tween::read(const Property& p, const TweenTarget::Hold& hold) const {
    if (p.name.empty()) {
        return p.get();
    }
    double v = 0.0;
    if (!hold.named->tweenGet(p.name, v)) {
        throw ArgumentError("the tween's target has no property \"" + p.name + "\"");
    }
    return v;
}

void Tween::write(const Property& p, double v, const TweenTarget::Hold& hold) {
    if (p.name.empty()) {
        p.set(v);
    } else if (!hold.named->tweenSet(p.name, v)) {
        throw ArgumentError("the tween's target has no property \"" + p.name + "\"");
    }
}

void Tween::readStartValues(const TweenTarget::Hold& hold) {
    for (auto& p : _properties) {
        p.from = read(p, hold);
    }
}

void Tween::apply(const TweenTarget::Hold& hold) {
    const double e = _transition(ratio());
    // Exact end points, whatever the rounding inside the curve or of from + (to - from) * e.
    const bool atEnd = std::abs(e - 1.0) < kProgressEpsilon;
    const bool atStart = std::abs(e) < kProgressEpsilon;
    for (auto& p : _properties) {
        const double v = atEnd ? p.to : atStart ? p.from : p.from + (p.to - p.from) * e;
        write(p, v, hold);
    }
}

void Tween::advanceTime(double seconds) {
    if (isComplete()) {
        return;
    }
    // Written as a negation so that NaN becomes 0 too, like a negative step.
    if (!(seconds > 0.0)) {
        seconds = 0.0;
    }
    TweenTarget::Hold hold;
    if (_target.given()) {
        hold = _target.lock();
        if (!hold) {
            // Checked during the delay as well, so a lost target ends the tween without onStart or
            // onComplete.
            _phase = Phase::TargetLost;
            return;
        }
    }
    // Taken before the first callback, which may drop every other reference to this tween.
    std::shared_ptr<Tween> self;
    // init raises _generation, so a different number after a callback means the tween was reset,
    // and this advance must not touch its new state.
    const unsigned generation = _generation;
    auto fire = [&](const std::function<void()>& fn) {
        if (fn) {
            if (!self) {
                self = weak_from_this().lock();
            }
            call(fn);
        }
        return _generation == generation;
    };

    if (_phase == Phase::Waiting) {
        const double wait = delay > 0.0 ? delay : 0.0;
        _waited += seconds;
        if (_waited < wait - kTimeEpsilon) {
            return;
        }
        // Time beyond the delay goes to the run: a delay of 0.5 with two steps of 0.3 leaves 0.1.
        seconds = std::max(0.0, _waited - wait);
        _phase = Phase::Running;
        if (!fire(onStart)) {
            return;
        }
        // Read after onStart, so that changes the callback makes to the target count as the start.
        readStartValues(hold);
    }

    _currentTime += seconds;
    const bool runEnded = _currentTime >= _totalTime - kTimeEpsilon;
    double overflow = 0.0;
    if (runEnded) {
        overflow = std::max(0.0, _currentTime - _totalTime);
        _currentTime = _totalTime;
    }
    apply(hold);
    if (!fire(onUpdate) || !runEnded) {
        return;
    }
    ++_runsDone;
    // A repeatCount of 0 or less repeats without end.
    if (repeatCount <= 0 || _runsDone < repeatCount) {
        if (reverse) {
            _backward = !_backward;
        }
        // At most one run ends per advance. With a time of 0.5 and a step of 1.7, the overflow of
        // 1.2 is cut to 0.5, and the next advance ends that run.
        _currentTime = std::min(overflow, _totalTime);
        return;
    }
    // Set before the callback, so that a reset inside onComplete is not overwritten and the tween
    // can run again.
    _phase = Phase::Completed;
    fire(onComplete);
}

} // namespace platform
