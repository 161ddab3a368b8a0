#pragma once

namespace platform {

// Which kind of advertisement an event concerns.
enum class AdKind { Banner, Interstitial, RewardedVideo };

// What an advertisement extension reports. A rewarded video watched to the end reports
// RewardedOpened, RewardedStarted, RewardedGranted, RewardedClosed; one closed early the same
// without RewardedGranted. FailedToShow answers a show request that could not put an ad on screen.
enum class AdEventType {
    AdReceived,
    Presented,
    Dismissed,
    LeftApplication,
    FailedToLoad,
    RewardedOpened,
    RewardedStarted,
    RewardedGranted,
    RewardedClosed,
    FailedToShow,
};

struct AdEvent {
    AdEventType type = AdEventType::AdReceived;
    AdKind kind = AdKind::RewardedVideo;
    bool operator==(const AdEvent&) const = default;
};

// "RewardedGranted" and so on, for logs and test messages.
const char* adEventTypeName(AdEventType type);
const char* adKindName(AdKind kind);

} // namespace platform
