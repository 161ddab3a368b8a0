// config.json from anywhere, read as start-up reads it and handed to every service that takes a
// section of it: nothing may crash, hang or throw, every value a service takes must lie in its range,
// and the install-reward secrets never reach a log line.
#include "FuzzTempFolder.hpp"

#include "baseutils/logger/Logger.hpp"
#include "game/main/RinkmashConfig.hpp"
#include "game/mobile/StoreLinks.hpp"
#include "game/mobile/shop/Tallyhop.hpp"
#include "game/screen/MakerLinks.hpp"
#include "platform/services/Config.hpp"
#include "platform/services/CurlReachabilityMonitor.hpp"
#include "platform/services/DesktopInstalledApps.hpp"
#include "platform/services/JsonLinesAnalyticsClient.hpp"
#include "platform/services/ads/AdsConfig.hpp"
#include "platform/services/games/LocalGamesService.hpp"
#include "platform/services/rate/RateDesktopPrompt.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/mobile/InternetConnectionMonitor.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::services::Config;
using platform::services::ConfigSection;

namespace {

// Built on the first call and kept until exit, so one folder serves every input; the config file
// is overwritten in place.
fuzz::TempFolder& folder() {
    static fuzz::TempFolder f("config");
    return f;
}

// The reporter set at initialization appends here, and the secret check reads it. It is cleared
// once per input, so it gathers the lines of all three readings of the same text.
std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}

// Every look-up of a section and of the objects in it, as a service that reads more would make them.
void walk(const ConfigSection& section, int depth) {
    for (const auto& key : section.keys()) {
        fuzz::require(section.has(key));
        (void)section.getString(key);
        (void)section.getBool(key, false);
        // The fallback 0 lies inside the limits, so the check holds for a clamped value and for a
        // fallback alike. A NaN would fail it, since both comparisons are false.
        const double n = section.getNumber(key, 0, -1e6, 1e6);
        fuzz::require(n >= -1e6 && n <= 1e6);
        const int i = section.getInt(key, 0, -1000, 1000);
        fuzz::require(i >= -1000 && i <= 1000);
        (void)section.getStringList(key);
        (void)section.getStringMap(key);
        // The caller starts at depth 0, so sections are walked at depths 0 to 4 and no deeper.
        // This bounds the recursion however deeply the input nests.
        if (depth < 4) {
            walk(section.section(key), depth + 1);
        }
    }
}

// The sections the game's services take, each through the service's own reader.
void handOut(const Config& config) {
    using namespace platform;
    using namespace platform::services;
    const auto analytics = JsonLinesAnalyticsClient::Options::fromConfig(
        config.section(JsonLinesAnalyticsClient::SECTION), folder().path());
    // Only lower limits are checked here: counts must be at least 1, the timeout at least 100 ms,
    // and the other two waits may be 0.
    fuzz::require(analytics.batchSize >= 1 && analytics.maxAttempts >= 1 && analytics.maxQueued >= 1);
    fuzz::require(analytics.timeoutMs >= 100 && analytics.flushIntervalMs >= 0 &&
                  analytics.retryDelayMs >= 0);

    const auto ads = AdsConfig::fromJson(config.section("ads").json());
    fuzz::require(ads.loadDelayMs >= 0 && ads.loadDelayMs <= AdsConfig::MAX_LOAD_DELAY_MS);
    fuzz::require(ads.loadFailureRate >= 0 && ads.loadFailureRate <= 1);

    const auto reach =
        CurlReachabilityMonitor::Options::fromConfig(config.section(CurlReachabilityMonitor::SECTION));
    fuzz::require(reach.intervalMs >= 1000 && reach.timeoutMs >= 100);
    (void)DesktopInstalledApps::Options::fromConfig(config.section(DesktopInstalledApps::SECTION));
    const auto rate = RateDesktopPrompt::Options::fromSection(config.section(RateDesktopPrompt::SECTION));
    fuzz::require(rate.laterPause >= 0 && rate.laterPause <= RateDesktopPrompt::MAX_LATER_PAUSE);
    (void)LocalGamesService::Options::fromSection(config.section(LocalGamesService::SECTION));

    const auto offer = rinkmash::Tallyhop::Settings::fromConfig(config);
    fuzz::require(offer.idleTimeoutMs >= 100 && offer.idleTimeoutMs <= rinkmash::Tallyhop::IDLE_TIMEOUT_MS);
    fuzz::require(!offer.usable() || offer.baseUrl.rfind("https://", 0) == 0);

    // The readers of the game itself take the run's configuration.
    Config::setCurrent(config);
    (void)rinkmash::RinkmashConfig::fromServices();
    rinkmash::MakerLinks::apply();
    (void)veske::InternetConnectionMonitor::defaultUrl();
    const auto links = config.section(rinkmash::StoreLinks::SECTION);
    // Codes from either section go through both look-ups, so a code listed only under "storeLinks"
    // also asks for a package id, with "app.fallback" to fall back on.
    for (const auto& section : {links.section("packageIds"), links.section("storeLinks")}) {
        for (const auto& code : section.keys()) {
            const std::string id = rinkmash::StoreLinks::packageID(code, "app.fallback");
            (void)rinkmash::StoreLinks::storeLink(code, id);
        }
    }
    (void)rinkmash::StoreLinks::storeLinkFor("app.rubytrack");
    // Ends what setCurrent began, so this input's configuration does not stay current for the next
    // pass.
    Config::resetCurrent();
}

// Values of the secret section long enough to be told apart from the words of a log line.
std::vector<std::string> secrets(const Config& config) {
    std::vector<std::string> out;
    const auto section = config.section(rinkmash::Tallyhop::CONFIG_SECTION);
    for (const char* key : {"login", "encryptionKey", "signingKey"}) {
        // The json at() throws on a missing key, so has() is asked first and an absent key becomes
        // null.
        const auto* v = section.has(key) ? &section.json().at(key) : nullptr;
        // Shorter strings are left out because they could occur in a line by chance: a login of
        // "config" would match ordinary wording. Values that are not strings are skipped as well.
        if (v != nullptr && v->is_string() && v->get<std::string>().size() >= 12) {
            out.push_back(v->get<std::string>());
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Set before the first input, so that complaints made while parsing are caught as well as
    // those made by the services.
    Config::setReporter([](const std::string& line) { lines().push_back(line); });
    baseutils::Logger::setEnabled(false);
    return 0;
}

// The text is read once from memory and twice from a file, and all three readings must agree on
// whether it loaded. After each file reading the services take their sections, and only then are
// the gathered lines searched for secrets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lines().clear();
    const Config fromText = Config::fromText(text);
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw. This
    // separate parse is the yardstick for loaded(): "{}" must load, while "[1]" is valid JSON but
    // no object and must not, nor may an object larger than MAX_BYTES.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    const bool object = !document.is_discarded() && document.is_object();
    fuzz::require(fromText.loaded() == (object && text.size() <= Config::MAX_BYTES));

    // The file as start-up finds it, private to its owner or not.
    const fs::path file = folder().path() / Config::FILE_NAME;
    {
        // The inner block closes the stream, so the whole text is on disk before it is read back.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Mode 0600 must count as owner-only and 0640 must not, but the group's read bit may not
    // change whether the file loads.
    for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        fs::permissions(file, mode);
        const Config config = Config::fromFile(file);
        fuzz::require(config.loaded() == fromText.loaded());
        fuzz::require(config.ownerOnly() == (mode == (fs::perms::owner_read | fs::perms::owner_write)));
        if (config.loaded()) {
            // A loaded config implies that the document is an object, by the check above, so its
            // items are named sections. The names come from the separate parse, not from the
            // config's own listing.
            for (const auto& item : document.items()) {
                walk(config.section(item.key()), 0);
            }
        }
        handOut(config);
        // Runs after handOut so that lines reported by the services are searched too; on the
        // second pass those of the first are still there.
        for (const auto& secret : secrets(config)) {
            for (const auto& line : lines()) {
                fuzz::require(line.find(secret) == std::string::npos);
            }
        }
    }
    return 0;
}
