#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"

#include <vector>

namespace rinkmash {

// What the group and team pickers share: whether their buttons answer, the clock they slide on and
// the staggered slide in and out (buttons off while it runs).
class APicker : public platform::Sprite {
public:
    virtual void setBtnsEnabled(bool value) = 0;
    bool btnsEnabled() const { return _enabled; }
    void animateIn(double duration, double delay = 0, double phaseDuration = 0.3);
    void animateOut(double duration, double delay = 0, double phaseDuration = 0.3);
    void setJuggler(platform::Juggler* juggler) { _juggler = juggler; }

    platform::Signal<> onAnimateInComplete_Sig;
    platform::Signal<> onAnimateOutComplete_Sig;

protected:
    explicit APicker(platform::Juggler* juggler) : _juggler(juggler) {}
    // The items that slide, top first, and where each one rests.
    virtual std::vector<platform::DisplayObjectPtr> items() const = 0;
    virtual std::vector<double> restYs() const = 0;
    // Runs as a slide in starts, after the buttons are turned off.
    virtual void beforeAnimateIn() {}

    bool _enabled = true;

private:
    platform::Juggler& juggler() const;
    // Turns the buttons off even when the flag already says so (a subclass may have set it early).
    void forceBtnsOff();

    platform::Juggler* _juggler;
};

} // namespace rinkmash
