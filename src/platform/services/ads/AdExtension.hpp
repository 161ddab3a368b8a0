#pragma once

#include "platform/services/ads/AdEvent.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace platform {

// The phone's advertisement extension: a support test, initialisation with the banner's unit id,
// readiness, loads by unit id, showing what was loaded, the banner, and the events of onEvent.
//
// Callback rule: onEvent is always dispatched from the main loop's queue, on a later turn than the
// call that caused it, never inside a load or show request. A listener may call back into the
// extension (a new load from a close, say); the event it causes comes on a later turn again.
class AdExtension {
public:
    AdExtension();
    virtual ~AdExtension();
    AdExtension(const AdExtension&) = delete;
    AdExtension& operator=(const AdExtension&) = delete;

    virtual bool isSupported() const = 0;
    virtual void init(const std::string& bannerUnitId) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isRewardedVideoReady() const = 0;
    // One load at a time per kind; the ad waits to be shown unless showOnLoad.
    virtual void loadInterstitial(const std::string& unitId, bool showOnLoad = false) = 0;
    virtual void loadRewardedVideo(const std::string& unitId, bool showOnLoad = false) = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void showBanner(const std::string& verticalAlignment, const std::string& horizontalAlignment) = 0;
    // May throw (the phone's extension does when no banner was made).
    virtual void setBannerVisible(bool visible) = 0;
    virtual void hideBanner() = 0;

    Signal<const AdEvent&> onEvent;

protected:
    // Queues the event for a later turn of the main loop; dropped when the extension is gone by then.
    void post(AdEvent event);

private:
    std::shared_ptr<int> _alive;
};

} // namespace platform
