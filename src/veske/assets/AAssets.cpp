/*
 * Runs the game's asset load and answers static look-ups from its result. init creates the
 * manager, lets the virtual enqueue methods fill its queue and starts the load, at once or after
 * the last probe run has completed. When progress reaches 1.0, onLoadProgress compares the package
 * with what the game expects and reports what is lacking; from then on look-ups get through
 * readyManager. The lookup target, skins, placeholders and reporter live in the current RunState,
 * not in the registry object, so they are shared by all registries of a run.
 */
#include "veske/assets/AAssets.hpp"

#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"
#include "veske/assets/AssetManager.hpp"
#include "veske/assets/SafeEnqueueAssets.hpp"

#include "platform/display/Fonts.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

namespace veske {

namespace {
// A vector and not a map, because getScale9Image falls back to the first skin registered. store
// replaces an existing alias in place, so registering it again keeps its position.
template <class T> using Table = std::vector<std::pair<std::string, T>>;

// What the registry keeps for the run: the registry itself, the skins registered by alias, the
// placeholders of missing pictures and who hears of them.
struct AssetsState {
    AAssets* instance = nullptr;
    AAssets::Reporter reporter;
    std::set<std::string> reportedMissing;
    std::map<std::pair<int, int>, platform::TexturePtr> placeholders;
    Table<platform::Scale3TexturesPtr> scale3;
    Table<platform::Scale9TexturesPtr> scale9;
};
AssetsState& state() {
    return platform::RunState::current().get<AssetsState>();
}
AAssets*& instanceSlot() {
    return state().instance;
}
Table<platform::Scale9TexturesPtr>& scale9Textures() {
    return state().scale9;
}
Table<platform::Scale3TexturesPtr>& scale3Textures() {
    return state().scale3;
}
// The pointer leads into the table and is good until the next store, which may move the entries.
template <class T> const T* find(const Table<T>& table, const std::string& alias) {
    for (const auto& [a, v] : table) {
        if (a == alias) {
            return &v;
        }
    }
    return nullptr;
}
template <class T> void store(Table<T>& table, const std::string& alias, T value) {
    for (auto& [a, v] : table) {
        if (a == alias) {
            v = std::move(value);
            return;
        }
    }
    table.emplace_back(alias, std::move(value));
}

AAssets::Reporter& reporter() {
    return state().reporter;
}
std::set<std::string>& reportedMissing() {
    return state().reportedMissing;
}
std::map<std::pair<int, int>, platform::TexturePtr>& placeholders() {
    return state().placeholders;
}

// The registry that answers look-ups: the first one, once its whole queue has loaded.
const CustomAssetManager* readyManager() {
    // The manager exists from init on, but a look-up before the end of the load would see a part
    // of the package, so it gets null here and the look-ups turn that into an empty answer.
    if (instanceSlot() == nullptr || !instanceSlot()->initialized() || !instanceSlot()->loaded()) {
        return nullptr;
    }
    return instanceSlot()->assetManager();
}
} // namespace

// A registry made while another holds the slot doesn't become the lookup target, and its
// soundAssets() stays null.
AAssets::AAssets(std::shared_ptr<ASoundAssets> soundAssets) {
    if (instanceSlot() == nullptr) {
        instanceSlot() = this;
        _soundAssets = soundAssets ? std::move(soundAssets) : std::make_shared<ASoundAssets>();
    }
}

AAssets::~AAssets() {
    // Without this test, the end of a second registry would cut look-ups off from the first.
    if (instanceSlot() == this) {
        instanceSlot() = nullptr;
    }
}

AAssets* AAssets::getInstance() {
    return instanceSlot();
}

void AAssets::resetInstance() {
    // Drops the pointer without destroying the registry, which belongs to its creator. The
    // reporter stays set.
    instanceSlot() = nullptr;
    reportedMissing().clear();
    placeholders().clear();
    scale9Textures().clear();
    scale3Textures().clear();
}

std::shared_ptr<platform::TextureAtlas> AAssets::getAtlas(const std::string& name) {
    const auto* m = readyManager();
    return m ? m->getTextureAtlas(name) : nullptr;
}

void AAssets::setReporter(Reporter r) {
    reporter() = std::move(r);
}

void AAssets::report(const std::string& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    std::cerr << "[package] " << message << std::endl;
}

bool AAssets::packageWhole() {
    // Also true with no registry and until the load has finished, so false means that the finished
    // load found something lacking.
    return instanceSlot() == nullptr || !instanceSlot()->loaded() || instanceSlot()->_whole;
}

platform::TexturePtr AAssets::placeholderTexture(double width, double height) {
    const CustomAssetManager* m = readyManager();
    const double scale = m ? m->scaleFactor() : 1.0;
    // The size comes in points and the bitmap needs pixels: 64 points at scale 1.5 give 96.
    // Rounding could reach 0 for tiny sizes, so 2 is the minimum.
    const int w = std::max(2, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(2, static_cast<int>(std::lround(height * scale)));
    auto& cache = placeholders();
    if (auto it = cache.find({w, h}); it != cache.end()) {
        return it->second;
    }
    platform::Bitmap bitmap(w, h);
    AssetManager::paintPlaceholder(bitmap, 0, 0, w, h, scale);
    auto texture = platform::Texture::fromBitmap(std::move(bitmap), false, false, scale);
    cache[{w, h}] = texture;
    return texture;
}

platform::TexturePtr AAssets::getTextureOrPlaceholder(const std::string& name, double width, double height) {
    const auto* m = readyManager();
    if (m == nullptr) {
        return nullptr;
    }
    if (auto texture = m->getTexture(name)) {
        return texture;
    }
    if (reportedMissing().insert(name).second) {
        report("no texture \"" + name + "\" in the package; a placeholder stands in for it");
    }
    return placeholderTexture(width, height);
}

platform::TexturePtr AAssets::getTexture(const std::string& name) {
    const auto* m = readyManager();
    if (m == nullptr) {
        return nullptr;
    }
    if (auto texture = m->getTexture(name)) {
        return texture;
    }
    // A picture the game uses that a damaged package lost still comes back, as the placeholder,
    // so that a button made of it can be seen and pressed.
    if (instanceSlot()->_missing.count(name) != 0) {
        // Uses the default size of 64 by 64 points. onLoadProgress has already entered these names
        // in reportedMissing, so this normally adds no second report. Other unknown names fall
        // through to null.
        return getTextureOrPlaceholder(name);
    }
    return nullptr;
}

std::optional<std::string> AAssets::getXML(const std::string& name) {
    const auto* m = readyManager();
    return m ? m->getXml(name) : std::nullopt;
}

platform::Value AAssets::getObject(const std::string& name) {
    const auto* m = readyManager();
    return m ? m->getObject(name) : platform::Value();
}

std::optional<platform::SoundSource> AAssets::getSound(const std::string& name) {
    const auto* m = readyManager();
    return m ? m->getSound(name) : std::nullopt;
}

std::shared_ptr<const std::vector<std::uint8_t>> AAssets::getByteArray(const std::string& name) {
    const auto* m = readyManager();
    return m ? m->getByteArray(name) : nullptr;
}

platform::Scale9ImagePtr AAssets::createScale9Image(const platform::TexturePtr& texture,
                                                    const std::string& alias,
                                                    const std::optional<platform::Rectangle>& centre) {
    if (texture && !alias.empty() && centre) {
        try {
            // The skin is constructed before store runs, so when its constructor throws, an
            // earlier skin under the alias survives and is what the return below finds.
            store(scale9Textures(), alias, std::make_shared<platform::Scale9Textures>(texture, *centre));
        } catch (const platform::Error& e) {
            if (instanceSlot() != nullptr) {
                instanceSlot()->debugLog("skin \"" + alias + "\" not registered: " + e.message());
            }
        }
    }
    // Not getScale9Image, whose fallback would hide a failed registration behind the first skin.
    return findScale9Image(alias);
}

platform::Scale9ImagePtr AAssets::findScale9Image(const std::string& alias) {
    const auto* skin = find(scale9Textures(), alias);
    return skin ? std::make_shared<platform::Scale9Image>(*skin) : nullptr;
}

platform::Scale9ImagePtr AAssets::getScale9Image(const std::string& alias) {
    if (auto image = findScale9Image(alias)) {
        return image;
    }
    // The first skin registered, so the answer is the same on every run.
    const auto& table = scale9Textures();
    return table.empty() ? nullptr : std::make_shared<platform::Scale9Image>(table.front().second);
}

platform::Scale9TexturesPtr AAssets::getScale9Textures(const std::string& alias) {
    const auto* skin = find(scale9Textures(), alias);
    return skin ? *skin : nullptr;
}

platform::Scale3ImagePtr AAssets::createScale3Image(const platform::TexturePtr& texture,
                                                    const std::string& alias, double firstRegion,
                                                    double secondRegion) {
    if (texture && !alias.empty()) {
        try {
            store(scale3Textures(), alias,
                  std::make_shared<platform::Scale3Textures>(texture, firstRegion, secondRegion));
        } catch (const platform::Error& e) {
            if (instanceSlot() != nullptr) {
                instanceSlot()->debugLog("skin \"" + alias + "\" not registered: " + e.message());
            }
        }
    }
    return getScale3Image(alias);
}

platform::Scale3ImagePtr AAssets::getScale3Image(const std::string& alias) {
    const auto* skin = find(scale3Textures(), alias);
    return skin ? std::make_shared<platform::Scale3Image>(*skin) : nullptr;
}

void AAssets::debugLog(const std::string& text) const {
    if (debugLogFunction) {
        debugLogFunction(text);
    }
}

void AAssets::init(double scaleFactor, bool useEmbedded, ProgressFunction onProgressFunction,
                   DebugLogFunction onDebugLogFunction) {
    _useEmbedded = useEmbedded;
    // While probes are pending, _initialized is still false but the manager exists. Testing both
    // keeps a second init from replacing a manager whose queue is being filled.
    if (_initialized || _assetManager) {
        return;
    }
    _assetManager = std::make_unique<CustomAssetManager>(scaleFactor, false);
    _assetManager->usePrefetch(std::move(_prefetch));
    progressFunction = std::move(onProgressFunction);
    debugLogFunction = std::move(onDebugLogFunction);
    _assetManager->log = [this](const std::string& text) { debugLog(text); };
    _assetManager->onFontLoaded = [this](const std::string& name, const std::string& path) {
        for (const auto& alias : fontAliases(name)) {
            platform::Fonts::registerFont(alias, path);
        }
    };
    enqueueAssets(scaleFactor);
    if (useEmbedded) {
        enqueueEmbeddedAssets(scaleFactor);
        startLoad();
    } else {
        enqueueExternalAssets(scaleFactor);
        // Probe runs may complete while enqueueExternalAssets is still adding others, and the
        // count can touch 0 in between. The flag holds onSafeEnqueueComplete back until here. If
        // runs are still open now, say 2, the one that brings the count from 1 to 0 starts the
        // load; if none are, it starts below.
        allAssetsEnqueued = true;
        if (nOfSafeEnqueueRequests == 0) {
            startLoad();
        }
    }
}

void AAssets::startLoad() {
    if (_initialized) {
        return;
    }
    // Set before loadQueue, so that a progress call made from inside it already finds the registry
    // initialized.
    _initialized = true;
    _assetManager->loadQueue([this](double ratio) { onLoadProgress(ratio); });
}

void AAssets::onLoadProgress(double ratio) {
    if (ratio == 1.0 && !_loaded) {
        // Set before checkPackage, so an override can use the static look-ups. _missing is still
        // empty then, so getTexture answers null for a lacking name there and not a placeholder.
        _loaded = true;
        // A name the package lacks is reported where it is asked for (getTextureOrPlaceholder).
        const auto& failures = _assetManager->failures();
        const auto missing = checkPackage();
        _missing = std::set<std::string>(missing.begin(), missing.end());
        const auto lacking = missingFiles();
        _whole = failures.empty() && missing.empty() && lacking.empty();
        for (const auto& failure : failures) {
            report(failure);
        }
        for (const auto& line : lacking) {
            report(line);
        }
        // What no page describes is named in one line, not once for every look-up.
        if (!missing.empty()) {
            constexpr std::size_t NAMED = 3;
            std::string names;
            // With five missing names a to e this gives "a", "b", "c" and 2 more.
            for (std::size_t i = 0; i < missing.size() && i < NAMED; ++i) {
                names += (i ? ", \"" : "\"") + missing[i] + "\"";
            }
            // Marks the names beyond the first three too, so that getTextureOrPlaceholder doesn't
            // report them one by one later.
            for (const auto& name : missing) {
                reportedMissing().insert(name);
            }
            if (missing.size() > NAMED) {
                names += " and " + std::to_string(missing.size() - NAMED) + " more";
            }
            report(
                "no texture " + names + " in the package; " +
                (missing.size() == 1 ? "a placeholder stands in for it" : "placeholders stand in for them"));
        }
    }
    // Comes after the check, so a callback that receives 1.0 can already use look-ups and
    // packageWhole.
    if (progressFunction) {
        progressFunction(ratio);
    }
}

void AAssets::enqueueSoundAssets(const std::string& path, const std::vector<std::string>& names,
                                 const std::string& fileExtension, bool music) {
    for (const auto& name : names) {
        // The parts are joined without a separator, so path has to end in one: "snd/" + "hit" +
        // ".mp3".
        _assetManager->enqueueSound(path + name + fileExtension, name, music);
    }
}

void AAssets::safeEnqueueExternalAssets(const std::string& path, const std::vector<std::string>& names,
                                        const std::string& fileExtension, bool music) {
    auto prober = std::make_unique<SafeEnqueueAssets>(path, names, fileExtension);
    prober->onComplete_Sig.add([this](SafeEnqueueAssets* p) { onSafeEnqueueComplete(p); });
    prober->onFileChecked_Sig.add([this, music](const std::string& address, bool reachable) {
        onSafeEnqueueFileChecked(address, reachable, music);
    });
    // Signals are connected and both counters raised before start, as a run that completed inside
    // start would otherwise go unheard or be counted down before it was counted up. raw is taken
    // because the move empties prober; the object itself stays put when _probers grows.
    ++nOfSafeEnqueueRequests;
    nOfSafeEnqueueFiles += static_cast<int>(names.size());
    SafeEnqueueAssets* raw = prober.get();
    _probers.push_back(std::move(prober));
    raw->start();
}

void AAssets::onSafeEnqueueFileChecked(const std::string& address, bool reachable, bool music) {
    --nOfSafeEnqueueFiles;
    if (reachable) {
        // The file name without its last extension becomes the look-up name: "snd/hit.mp3" is
        // found as "hit".
        std::string name = std::filesystem::path(address).stem().string();
        _assetManager->enqueueSound(address, name, music);
        debugLog("+  " + address + " found - enqueued");
    } else {
        debugLog("-! " + address + " unreachable - NOT ENQUEUED!");
    }
}

void AAssets::onSafeEnqueueComplete(SafeEnqueueAssets* prober) {
    --nOfSafeEnqueueRequests;
    // The prober is disposed of but stays in _probers: this runs inside its own onComplete_Sig,
    // and erasing it here would destroy the signal during the call.
    prober->dispose();
    if (allAssetsEnqueued && nOfSafeEnqueueRequests == 0) {
        startLoad();
    }
}

} // namespace veske
