#pragma once

#include "platform/signals/Signal.hpp"

#include <functional>
#include <optional>
#include <string>

namespace rinkmash {

// Rewarded videos, as far as the after-match panel uses them. The desktop has no advertisement
// extension (supported is false): no video is ever available, so the video offers stay greyed out.
// A scripted stand-in (tests) makes videos available and lets them end when told, paying through
// the same routine a real video would.
class RewardedVideoUtils {
public:
    static constexpr bool supported = false;
    using Callback = std::function<void(bool completed)>;

    static bool isVideoAvailable();
    // Plays a video when one is available and none is running; false when it cannot. Watched to the
    // end with an amount above 0, it adds `amount` to "coins" or "diamonds" (saved at once); then the
    // unsampled analytics event `trackerEvent` (action multiplier + "x", label the amount) and the
    // callback.
    static bool showVideoForCoinsMultiple(const std::string& currency, int amount, int multiplier,
                                          const std::string& trackerEvent, Callback callback);
    // The same for a bonus item ("diamonds" adds diamonds), with the sampled analytics event.
    static bool showVideoForBonus(const std::string& bonusID, int amount, const std::string& trackerEvent,
                                  Callback callback);
    static bool videoRunning();

    // A video loaded, started or ended.
    static platform::Signal<>& signalVideoReady();

    // The scripted stand-in: whether a video is available; none restores the real answer.
    static void setScriptedAvailability(std::optional<bool> available);
    // Ends the running video, watched to the end or not.
    static void finishVideo(bool completed);
    static void reset();
};

} // namespace rinkmash
