/*
 * Reads the advertisement settings and, where they allow it, connects the desktop extension to the
 * running engine.
 */
#include "game/main/AdsSetup.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/font/EmbeddedFonts.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/ads/AdDesktopExtension.hpp"
#include "platform/services/Config.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <iostream>

namespace rinkmash {

// The "ads" section of the run's configuration file (read once at start-up for every service).
nlohmann::json loadAdsSection() {
    const auto& section = platform::services::Config::current().section("ads");
    // An empty section also becomes null, so callers have one case to test for.
    return section.empty() ? nlohmann::json(nullptr) : section.json();
}

void setUpAds(const platform::AdsConfig& config, veske::VeskEngine& engine) {
    // Without an app there are no timers to hand over, and the options below dereference it.
    if (!config.desktopVideo || engine.app() == nullptr) {
        return;
    }
    if (config.bannerUnitId.empty()) {
        std::cerr << "rinkmash: no banner ad unit id configured; advertisements stay off\n";
        return;
    }
    platform::AdDesktopExtension::Options options;
    options.loadDelayMs = config.loadDelayMs;
    options.loadFailureRate = config.loadFailureRate;
    options.random = [] { return baseutils::Utils::systemRandom(); };
    options.timers = &engine.app()->timers();
    options.app = engine.app();
    // The stage is asked for at each call instead of being stored now. The engine is captured by
    // reference, so it must outlive the extension.
    options.host = [&engine]() -> std::shared_ptr<platform::DisplayObjectContainer> {
        return engine.stage();
    };
    options.hostSize = [&engine] {
        const auto& stage = engine.stage();
        // Without a stage the size is 0 by 0.
        return stage ? std::pair{stage->stageWidth(), stage->stageHeight()} : std::pair{0.0, 0.0};
    };
    options.fontName = std::string(EmbeddedFonts::PoetsenOneClass);
    // The extension is set before init, so the wrapper already has it when the unit ids arrive.
    AdMobUtils::setExtension(std::make_shared<platform::AdDesktopExtension>(std::move(options)));
    AdMobUtils::init(config.bannerUnitId, config.interstitialUnitId, config.rewardedVideoUnitId);
}

} // namespace rinkmash
