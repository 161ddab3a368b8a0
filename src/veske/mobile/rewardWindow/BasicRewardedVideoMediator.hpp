#pragma once

#include "veske/mobile/rewardWindow/IRewardedVideoMediator.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class TimerQueue;
}

namespace veske {

// The bookkeeping of every rewarded-video mediator; a subclass starts the actual video (showVideo)
// and reports its end (onVideoCompleted).
//
// A play is accepted when a video is available and none is active: the params and callback are
// kept, the game is muted (an unsaved mute: the saved sound setting is never touched), the video
// is shown and, for the view forms, a view is made and told that the video starts. A refused play
// calls its own callback with (false, its params), sends the same on signalVideoResult, and leaves
// the running video alone.
//
// The end, onVideoCompleted: the callback, then the signal, then the sound comes back, then the
// mediator is idle again (so a play asked for from the callback is refused), then the view is
// closed (or told the outcome). A video that cannot be shown ends with false on a later turn; one
// that never comes on screen ends with false after SHOW_TIMEOUT_MS. A result for no running video
// is ignored.
class BasicRewardedVideoMediator : public IRewardedVideoMediator {
public:
    static constexpr double SHOW_TIMEOUT_MS = 15000;

    struct Services {
        // Mutes the game while a video runs, and lifts the mute (the engine's unsaved mute when empty).
        std::function<void(bool muted)> setMuted;
        // The clock of the time-outs (the app's timers when none).
        platform::TimerQueue* timers = nullptr;
    };

    // Makes a mediator and runs its initialize().
    template <class T, class... Args> static std::shared_ptr<T> create(Args&&... args) {
        auto mediator = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<BasicRewardedVideoMediator&>(*mediator).initialize();
        return mediator;
    }

    BasicRewardedVideoMediator();
    explicit BasicRewardedVideoMediator(Services services);
    ~BasicRewardedVideoMediator() override;
    BasicRewardedVideoMediator(const BasicRewardedVideoMediator&) = delete;
    BasicRewardedVideoMediator& operator=(const BasicRewardedVideoMediator&) = delete;

    bool closeWindowViewOnCompletion() const override { return _closeViewOnCompletion; }
    void setCloseWindowViewOnCompletion(bool value) override { _closeViewOnCompletion = value; }
    const ViewFactory& rewardWindowViewFactory() const override { return _viewFactory; }
    void setRewardWindowViewFactory(ViewFactory factory) override { _viewFactory = std::move(factory); }
    const RewardedVideoViewPtr& rewardWindowView() const override { return _view; }
    void setRewardWindowView(RewardedVideoViewPtr view) override { _view = std::move(view); }
    bool isVideoAvailable() override { return false; }
    bool playVideo(const platform::Value& params = {}) override;
    RewardedVideoViewPtr playVideoWithView(const platform::Value& params = {}) override;
    bool playVideoWithCallback(Callback callback, const platform::Value& params = {}) override;
    RewardedVideoViewPtr playVideoWithCallbackAndView(Callback callback,
                                                      const platform::Value& params = {}) override;
    platform::Signal<bool, const platform::Value&>& signalVideoResult() override { return _result; }
    platform::Signal<bool>& signalVideoAvailabilityChange() override { return _availability; }
    bool isVideoActive() const override { return _active; }
    void dispose() override;

protected:
    virtual void initialize() {}
    // Starts the actual video; false when it certainly cannot come on screen.
    virtual bool showVideo() { return true; }
    // The running video has ended; ignored when none runs.
    void onVideoCompleted(bool completed);
    // The running video is on screen: from now on only its result ends it.
    void videoOnScreen();
    // The running video is given up (it could not be shown or never came on screen), just before
    // it ends with false.
    virtual void videoAbandoned() {}

private:
    bool play(Callback callback, const platform::Value& params, bool withView, RewardedVideoViewPtr* view);
    void refuse(const Callback& callback, const platform::Value& params);
    void setMuted(bool muted);
    platform::TimerQueue* timers() const;
    void armTimeout(double ms);
    void cancelTimeout();

    Services _services;
    platform::Signal<bool> _availability;
    platform::Signal<bool, const platform::Value&> _result;
    Callback _callback;
    bool _active = false;
    bool _onScreen = false;
    ViewFactory _viewFactory;
    RewardedVideoViewPtr _view;
    bool _closeViewOnCompletion = true;
    platform::Value _params;
    std::uint64_t _play = 0;
    std::uint32_t _timeout = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace veske
