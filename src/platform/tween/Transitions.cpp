/*
 * Keeps one map from name to easing function, filled with the built-in curves on first use. The
 * basic curves are formulas over t in 0..1; the in forms of elastic and bounce mirror their out
 * forms, and the in-out and out-in forms are joined from two curves. Lookup, registration and
 * listing share that map, so a curve registered now is found by the next lookup.
 */
#include "platform/tween/Transitions.hpp"

#include "platform/error/Error.hpp"

#include <cmath>
#include <map>
#include <numbers>

namespace platform {

namespace {

constexpr double kBackOvershoot = 1.70158;

double linear(double t) {
    return t;
}
double easeIn(double t) {
    return t * t * t;
}
double easeOut(double t) {
    const double u = t - 1.0;
    return u * u * u + 1.0;
}
double easeInBack(double t) {
    // Dips below 0 before it rises: at t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
}
double easeOutBack(double t) {
    const double u = t - 1.0;
    return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
}
double easeOutElastic(double t) {
    // The formula does not land on 1 by itself: at t = 1 it gives about 1.0005, so the ends are
    // returned as they are.
    if (t == 0.0 || t == 1.0) {
        return t;
    }
    constexpr double period = 0.3;
    return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * (2.0 * std::numbers::pi) / period) + 1.0;
}
double easeInElastic(double t) {
    return 1.0 - easeOutElastic(1.0 - t);
}
double easeOutBounce(double t) {
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p) {
        return s * t * t;
    }
    if (t < 2.0 / p) {
        // Shifts t so that the arc's lowest point, 0.75, lies at 1.5 / p. At both edges, 1 / p and
        // 2 / p, the arc reaches 1, where it meets its neighbours.
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}
double easeInBounce(double t) {
    return 1.0 - easeOutBounce(1.0 - t);
}

// The first half runs `first` squeezed into 0..0.5, the second half `second` into 0.5..1.
template <double (*first)(double), double (*second)(double)> double combined(double t) {
    if (t < 0.5) {
        // With easeIn as the first curve, t = 0.25 becomes 0.5 * easeIn(0.5) = 0.0625.
        return 0.5 * first(t * 2.0);
    }
    return 0.5 * second((t - 0.5) * 2.0) + 0.5;
}

using Registry = std::map<std::string, TransitionFunction, std::less<>>;

Registry& registry() {
    // Built on the first call, so a Transition made while other statics are being initialised
    // already finds the built-in curves.
    static Registry r = [] {
        Registry m;
        m[Transitions::LINEAR] = linear;
        m[Transitions::EASE_IN] = easeIn;
        m[Transitions::EASE_OUT] = easeOut;
        m[Transitions::EASE_IN_OUT] = combined<easeIn, easeOut>;
        m[Transitions::EASE_OUT_IN] = combined<easeOut, easeIn>;
        m[Transitions::EASE_IN_BACK] = easeInBack;
        m[Transitions::EASE_OUT_BACK] = easeOutBack;
        m[Transitions::EASE_IN_OUT_BACK] = combined<easeInBack, easeOutBack>;
        m[Transitions::EASE_OUT_IN_BACK] = combined<easeOutBack, easeInBack>;
        m[Transitions::EASE_IN_ELASTIC] = easeInElastic;
        m[Transitions::EASE_OUT_ELASTIC] = easeOutElastic;
        m[Transitions::EASE_IN_OUT_ELASTIC] = combined<easeInElastic, easeOutElastic>;
        m[Transitions::EASE_OUT_IN_ELASTIC] = combined<easeOutElastic, easeInElastic>;
        m[Transitions::EASE_IN_BOUNCE] = easeInBounce;
        m[Transitions::EASE_OUT_BOUNCE] = easeOutBounce;
        m[Transitions::EASE_IN_OUT_BOUNCE] = combined<easeInBounce, easeOutBounce>;
        m[Transitions::EASE_OUT_IN_BOUNCE] = combined<easeOutBounce, easeInBounce>;
        return m;
    }();
    return r;
}

} // namespace

std::optional<Transition> Transitions::get(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    if (it == r.end()) {
        return std::nullopt;
    }
    return Transition(it->first, it->second);
}

void Transitions::registerTransition(std::string name, TransitionFunction fn) {
    if (name.empty()) {
        throw ArgumentError("a transition needs a name");
    }
    if (!fn) {
        throw ArgumentError("transition \"" + name + "\" needs a function");
    }
    registry()[std::move(name)] = std::move(fn);
}

std::vector<std::string> Transitions::names() {
    std::vector<std::string> out;
    for (auto& [name, fn] : registry()) {
        out.push_back(name);
    }
    // Sorted by name, because the map keeps its keys in order.
    return out;
}

} // namespace platform
