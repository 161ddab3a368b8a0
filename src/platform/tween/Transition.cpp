/*
 * Every constructor ends with a name and a callable function, or throws ArgumentError: a name is
 * looked up in the registry and its curve copied, a function is taken as given.
 */
#include "platform/tween/Transition.hpp"

#include "platform/error/Error.hpp"
#include "platform/tween/Transitions.hpp"

namespace platform {

namespace {
Transition lookUp(std::string_view name) {
    if (auto t = Transitions::get(name)) {
        return *t;
    }
    throw ArgumentError("unknown transition \"" + std::string(name) + "\"");
}
} // namespace

// The default is looked up as well, so replacing "linear" in the registry changes default
// transitions made later.
Transition::Transition() : Transition(std::string_view(Transitions::LINEAR)) {}
Transition::Transition(const char* name) : Transition(std::string_view(name ? name : "")) {}
Transition::Transition(const std::string& name) : Transition(std::string_view(name)) {}
Transition::Transition(std::string_view name) : Transition(lookUp(name)) {}

Transition::Transition(std::string name, TransitionFunction fn) : _name(std::move(name)), _fn(std::move(fn)) {
    if (!_fn) {
        throw ArgumentError("a transition needs a function");
    }
}

} // namespace platform
