/*
 * Carries a rewarded video from request to outcome. The public play forms differ only in the
 * callback and view they hand to play(), which either refuses or claims the mediator and calls
 * showVideo(). The outcome reaches onVideoCompleted() from the subclass or from the time-out armed
 * here, and is dropped when _active is false. _play numbers the accepted plays, so that code left
 * over from an earlier one can tell that its play has passed.
 */
#include "veske/mobile/rewardWindow/BasicRewardedVideoMediator.hpp"

#include "platform/app/App.hpp"
#include "platform/app/TimerQueue.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <exception>

namespace veske {

BasicRewardedVideoMediator::BasicRewardedVideoMediator() = default;

BasicRewardedVideoMediator::BasicRewardedVideoMediator(Services services) : _services(std::move(services)) {}

BasicRewardedVideoMediator::~BasicRewardedVideoMediator() {
    cancelTimeout();
}

bool BasicRewardedVideoMediator::playVideo(const platform::Value& params) {
    return play(nullptr, params, false, nullptr);
}

RewardedVideoViewPtr BasicRewardedVideoMediator::playVideoWithView(const platform::Value& params) {
    RewardedVideoViewPtr view;
    play(nullptr, params, true, &view);
    return view;
}

bool BasicRewardedVideoMediator::playVideoWithCallback(Callback callback, const platform::Value& params) {
    return play(std::move(callback), params, false, nullptr);
}

RewardedVideoViewPtr BasicRewardedVideoMediator::playVideoWithCallbackAndView(Callback callback,
                                                                              const platform::Value& params) {
    RewardedVideoViewPtr view;
    play(std::move(callback), params, true, &view);
    return view;
}

bool BasicRewardedVideoMediator::play(Callback callback, const platform::Value& params, bool withView,
                                      RewardedVideoViewPtr* view) {
    if (_active || !isVideoAvailable()) {
        refuse(callback, params);
        return false;
    }
    _params = params;
    _callback = std::move(callback);
    _active = true;
    _onScreen = false;
    const std::uint64_t thisPlay = ++_play;
    setMuted(true);
    // Armed before showVideo(), so a subclass that reports from inside that call, through
    // videoOnScreen() or onVideoCompleted(), finds the timer there to cancel.
    armTimeout(SHOW_TIMEOUT_MS);
    if (!showVideo()) {
        // Known at once, reported on a later turn like every other outcome.
        armTimeout(0);
    }
    // showVideo() may already have ended this play, and a handler may even have begun another. In
    // either case no view is made here and the caller's pointer stays null.
    if (withView && _active && _play == thisPlay) {
        _view = _viewFactory ? _viewFactory() : nullptr;
        if (_view) {
            _view->videoStarting(params);
        }
        *view = _view;
    }
    return true;
}

void BasicRewardedVideoMediator::refuse(const Callback& callback, const platform::Value& params) {
    if (callback) {
        callback(false, params);
    }
    _result.dispatch(false, params);
}

void BasicRewardedVideoMediator::onVideoCompleted(bool completed) {
    if (!_active) {
        return;
    }
    cancelTimeout();
    // Params and callback are taken out of the members first, because a handler may call
    // dispose(), which clears both while they are still needed here.
    const platform::Value params = _params;
    auto callback = std::move(_callback);
    _callback = nullptr;
    // A requester or listener that throws must not leave the game muted and the mediator busy.
    std::exception_ptr failure;
    try {
        if (callback) {
            callback(completed, params);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        _result.dispatch(completed, params);
    } catch (...) {
        // The first exception is the one kept; if the signal throws after the callback did, the
        // second is dropped.
        if (!failure) {
            failure = std::current_exception();
        }
    }
    setMuted(false);
    _active = false;
    if (_view) {
        auto view = _view;
        if (_closeViewOnCompletion) {
            // The member is cleared before the call, so code that runs during the closing finds no
            // current view, while the local pointer keeps the view alive until the call returns.
            _view.reset();
            view->requestClose();
        } else {
            view->videoCompletionResult(completed, params);
        }
    }
    // Rethrown only now, when the sound, the idle state and the view have been dealt with.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void BasicRewardedVideoMediator::videoOnScreen() {
    if (_active && !_onScreen) {
        _onScreen = true;
        cancelTimeout();
    }
}

void BasicRewardedVideoMediator::dispose() {
    cancelTimeout();
    // Listeners and callback go first, so disposing during a running video reports no outcome to
    // them.
    _result.removeAll();
    _availability.removeAll();
    _callback = nullptr;
    if (_active) {
        _active = false;
        setMuted(false);
    }
    // With closing on completion turned off, the view is only released below and not asked to
    // close.
    if (_view && _closeViewOnCompletion) {
        auto view = std::move(_view);
        view->requestClose();
    }
    _view.reset();
    _viewFactory = nullptr;
    _params = platform::Value();
}

void BasicRewardedVideoMediator::setMuted(bool muted) {
    if (_services.setMuted) {
        _services.setMuted(muted);
    } else if (auto* engine = VeskEngine::instance()) {
        engine->setSoundMuteOverride(muted);
    }
}

platform::TimerQueue* BasicRewardedVideoMediator::timers() const {
    if (_services.timers != nullptr) {
        return _services.timers;
    }
    auto* app = platform::App::current();
    return app != nullptr ? &app->timers() : nullptr;
}

void BasicRewardedVideoMediator::armTimeout(double ms) {
    // There is one timer at most, so arming replaces the earlier one: when showVideo() returns
    // false, the 15000 ms wait gives way to one of 0 ms.
    cancelTimeout();
    auto* queue = timers();
    if (queue == nullptr) {
        return;
    }
    std::weak_ptr<int> alive = _alive;
    const std::uint64_t thisPlay = _play;
    _timeout = queue->setTimeout(ms, [this, alive, thisPlay] {
        // The order matters: _play may be read only after alive has shown that the mediator still
        // exists. The number then stops a stale timer: one armed for play 4 does nothing once
        // _play is 5.
        if (alive.expired() || _play != thisPlay) {
            return;
        }
        // This timer has fired, so its id is forgotten before onVideoCompleted() calls
        // cancelTimeout(), which then has nothing to clear.
        _timeout = 0;
        if (_active) {
            videoAbandoned();
        }
        onVideoCompleted(false);
    });
}

void BasicRewardedVideoMediator::cancelTimeout() {
    if (_timeout == 0) {
        return;
    }
    if (auto* queue = timers()) {
        queue->clear(_timeout);
    }
    _timeout = 0;
}

} // namespace veske
