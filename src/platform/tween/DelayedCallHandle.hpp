#pragma once

#include "platform/tween/DelayedCall.hpp"

#include <memory>

namespace platform {

// What Juggler::delayedCall gives back: cancels the call without keeping it alive. A default
// handle stands for "no call".
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::weak_ptr<DelayedCall> call) : _call(std::move(call)) {}

    // True while the call is still to fire.
    bool pending() const {
        auto c = _call.lock();
        return c && !c->isComplete();
    }
    void cancel() {
        if (auto c = _call.lock()) {
            c->cancel();
        }
        _call.reset();
    }

private:
    std::weak_ptr<DelayedCall> _call;
};

} // namespace platform
