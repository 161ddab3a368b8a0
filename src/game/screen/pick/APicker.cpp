/*
 * Runs the slide in and out shared by the pickers, with buttons off first and a signal at the end.
 * Nothing here turns the buttons back on, so a listener or owner has to.
 */
#include "game/screen/pick/APicker.hpp"

#include "game/screen/pick/PickerAnimation.hpp"
#include "platform/app/App.hpp"

namespace rinkmash {

platform::Juggler& APicker::juggler() const {
    return _juggler ? *_juggler : platform::App::current()->juggler();
}

// Setting the flag to true first gets past a subclass's early return for an unchanged value, so
// the items are turned off in any case.
void APicker::forceBtnsOff() {
    _enabled = true;
    setBtnsEnabled(false);
}

void APicker::animateIn(double duration, double delay, double phaseDuration) {
    forceBtnsOff();
    beforeAnimateIn();
    setVisible(true);
    // With no items the completion runs at once, so the signal can fire before animateIn returns.
    PickerAnimation::in(juggler(), items(), restYs(), duration, delay, phaseDuration,
                        [this] { onAnimateInComplete_Sig.dispatch(); });
}

void APicker::animateOut(double duration, double delay, double phaseDuration) {
    forceBtnsOff();
    PickerAnimation::out(juggler(), items(), duration, delay, phaseDuration, [this] {
        // The picker is hidden before the signal goes out, so listeners already find it invisible.
        setVisible(false);
        onAnimateOutComplete_Sig.dispatch();
    });
}

} // namespace rinkmash
