#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// An easing curve: maps the time ratio of a tween (0..1) to its progress (0 and 1 at the ends for
// the usual curves; overshoots are allowed).
using TransitionFunction = std::function<double(double)>;

// A transition as a tween takes it: by registered name ("easeOut") or as any function. Naming one
// that is not registered throws ArgumentError; Transitions::get is the query that answers none.
class Transition {
public:
    Transition();                        // "linear"
    Transition(const char* name);        // NOLINT: implicit by design
    Transition(std::string_view name);   // NOLINT: implicit by design
    Transition(const std::string& name); // NOLINT: implicit by design

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Transition> &&
             !std::is_convertible_v<F, std::string_view> && std::is_invocable_r_v<double, F&, double>)
        Transition(F fn) // NOLINT: implicit by design
        : Transition(std::string(), TransitionFunction(std::move(fn))) {}

    // Only for the registry: a named curve.
    Transition(std::string name, TransitionFunction fn);

    double operator()(double ratio) const { return _fn(ratio); }
    // The registered name, or empty for a function given directly.
    const std::string& name() const { return _name; }

private:
    std::string _name;
    TransitionFunction _fn;
};

} // namespace platform
