#include "game/main/AdsSetup.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/font/EmbeddedFonts.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/ads/AdDesktopExtension.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <fstream>
#include <iostream>

namespace rinkmash {

// Reads config.json on its own for now; the game's configuration loader, which reads the file
// once for every service, is to hand this section over in its place.
nlohmann::json loadAdsSection() {
    const auto path = platform::Storage::root() / "config.json";
    std::ifstream in(path);
    if (!in) {
        return nullptr;
    }
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) {
        std::cerr << "rinkmash: " << path.string() << " is not valid JSON; advertisements stay off\n";
        return nullptr;
    }
    if (!file.is_object() || !file.contains("ads")) {
        return nullptr;
    }
    return file["ads"];
}

void setUpAds(const platform::AdsConfig& config, veske::VeskEngine& engine) {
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
    options.host = [&engine]() -> std::shared_ptr<platform::DisplayObjectContainer> {
        return engine.stage();
    };
    options.hostSize = [&engine] {
        const auto& stage = engine.stage();
        return stage ? std::pair{stage->stageWidth(), stage->stageHeight()} : std::pair{0.0, 0.0};
    };
    options.fontName = std::string(EmbeddedFonts::PoetsenOneClass);
    AdMobUtils::setExtension(std::make_shared<platform::AdDesktopExtension>(std::move(options)));
    AdMobUtils::init(config.bannerUnitId, config.interstitialUnitId, config.rewardedVideoUnitId);
}

} // namespace rinkmash
