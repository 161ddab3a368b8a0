#pragma once

#include "platform/tween/DelayedCallHandle.hpp"
#include "platform/tween/IAnimatable.hpp"
#include "platform/tween/Transition.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenTarget.hpp"

#include <functional>
#include <memory>

namespace platform {

// An animation clock: advances every object added to it by the same time, once per advanceTime.
//
// - Objects added during an advance start at the next one; objects removed during an advance are
//   not advanced any more in it.
// - Completed tweens and delayed calls leave by themselves. A tween that completes while still in
//   the juggler has its nextTween added (so it starts at the next advance); one removed from its own
//   callbacks does not.
// - Several jugglers may exist (one per level, for instance); one may be added to another. A
//   juggler may be destroyed by a callback it runs: the advance stops there.
class Juggler : public IAnimatable {
public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adding an object that is already in, nullptr, or the juggler itself does nothing.
    void add(std::shared_ptr<IAnimatable> object);
    // False when it was not in.
    bool remove(const std::shared_ptr<IAnimatable>& object);
    bool contains(const std::shared_ptr<IAnimatable>& object) const;

    // Makes a tween, adds it and hands it back to be set up.
    std::shared_ptr<Tween> tween(TweenTarget target, double time, Transition transition = {});

    // Removes every tween of `target`, and cuts every chain of next tweens where a tween of
    // `target` waits, so that neither it nor what follows it ever starts.
    void removeTweens(const TweenTarget& target);
    bool containsTweens(const TweenTarget& target) const;

    // Calls `fn` once after `seconds` of this juggler's time.
    DelayedCallHandle delayedCall(std::function<void()> fn, double seconds);

    // Removes everything.
    void purge();

    // Advances everything once; does nothing while paused, and nothing when called from inside
    // its own advance.
    void advanceTime(double seconds) override;

    bool paused() const;
    void setPaused(bool paused);
    // Seconds advanced so far (paused time does not count).
    double elapsedTime() const;

private:
    struct Entry {
        std::shared_ptr<IAnimatable> object;
        // The same object seen as what the juggler must watch for completion (or nullptr).
        Tween* tween = nullptr;
        DelayedCall* call = nullptr;
    };
    struct State;

    std::shared_ptr<State> _state;
};

} // namespace platform
