/*
 * Slides a list of items down into place or up out of view while fading them, one after another.
 * Each item gets its own tween with a growing delay, and the one that starts last carries the
 * completion callback. An empty list calls it at once.
 */
#include "game/screen/pick/PickerAnimation.hpp"

#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"

#include <algorithm>

namespace rinkmash {

// restY needs an entry for each item. For two items with duration 0.5 and phase 0.3, each tween
// lasts 0.2 and the delays are 0 and 0.15.
void PickerAnimation::in(platform::Juggler& juggler, const std::vector<platform::DisplayObjectPtr>& items,
                         const std::vector<double>& restY, double duration, double delay, double phase,
                         std::function<void()> done) {
    const double n = static_cast<double>(std::max<std::size_t>(items.size(), 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // Earlier tweens are removed first, as they would otherwise fight the new one over
        // position and alpha.
        juggler.removeTweens(item);
        item->setAlpha(0);
        item->setY(restY[i] - SLIDE);
        // A phase longer than the whole duration gives a tween of length 0, not a negative one.
        auto tween = juggler.tween(item, std::max(duration - phase, 0.0), platform::Transitions::EASE_OUT);
        tween->animate("y", restY[i]);
        tween->fadeTo(1);
        tween->delay = delay + phase / n * static_cast<double>(i);
        if (i + 1 == items.size()) {
            tween->onComplete = done;
        }
    }
    if (items.empty() && done) {
        done();
    }
}

void PickerAnimation::out(platform::Juggler& juggler, const std::vector<platform::DisplayObjectPtr>& items,
                          double duration, double delay, double phase, std::function<void()> done) {
    const double n = static_cast<double>(std::max<std::size_t>(items.size(), 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        juggler.removeTweens(item);
        item->setAlpha(1);
        auto tween = juggler.tween(item, std::max(duration - phase, 0.0), platform::Transitions::EASE_IN);
        // Moves up from wherever the item is now, so no resting places are needed.
        tween->animate("y", item->y() - SLIDE);
        tween->fadeTo(0);
        // The order is reversed: the bottom item leaves first and the top one last, which is why
        // item 0 carries the callback.
        tween->delay = delay + phase / n * static_cast<double>(items.size() - 1 - i);
        if (i == 0) {
            tween->onComplete = done;
        }
    }
    if (items.empty() && done) {
        done();
    }
}

} // namespace rinkmash
