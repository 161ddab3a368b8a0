/*
 * Turns the two advertisement enums into fixed text, one switch for each. The results are string
 * literals, so a caller may keep the pointer and must not free it.
 */
#include "platform/services/ads/AdEvent.hpp"

namespace platform {

const char* adEventTypeName(AdEventType type) {
    switch (type) {
    case AdEventType::AdReceived:
        return "AdReceived";
    case AdEventType::Presented:
        return "Presented";
    case AdEventType::Dismissed:
        return "Dismissed";
    case AdEventType::LeftApplication:
        return "LeftApplication";
    case AdEventType::FailedToLoad:
        return "FailedToLoad";
    case AdEventType::RewardedOpened:
        return "RewardedOpened";
    case AdEventType::RewardedStarted:
        return "RewardedStarted";
    case AdEventType::RewardedGranted:
        return "RewardedGranted";
    case AdEventType::RewardedClosed:
        return "RewardedClosed";
    case AdEventType::FailedToShow:
        return "FailedToShow";
    }
    // Reached just for a value outside the enum. With no default label, a compiler that warns
    // about unhandled enumerators can point at a newly added one.
    return "?";
}

const char* adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::RewardedVideo:
        return "rewardedVideo";
    }
    return "?";
}

} // namespace platform
