#pragma once

#include <string>

namespace rinkmash {

// The advertisement wrapper: initialised once with the three unit codes. There is no advertisement
// extension on the desktop (supported is false), so init checks its arguments and keeps the codes.
class AdMobUtils {
public:
    static constexpr bool supported = false;

    // Throws "[AdMobUtils] already initialized!" on a second call and "AdMobUtils.init - Banner code
    // is mandatory!" for an empty banner code.
    static void init(const std::string& bannerCode, const std::string& interstitialCode,
                     const std::string& rewardedVideoCode);
    static bool initialized();
    static const std::string& bannerCode();
    static const std::string& interstitialCode();
    static const std::string& rewardedVideoCode();
    static void reset();
};

} // namespace rinkmash
