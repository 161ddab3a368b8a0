#pragma once

#include "platform/display/Rectangle.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/sound/SoundSource.hpp"
#include "platform/ui/Scale3Image.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "platform/value/Value.hpp"
#include "veske/assets/ASoundAssets.hpp"
#include "veske/assets/CustomAssetManager.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace veske {

class SafeEnqueueAssets;
class PicturePrefetch;

// The asset registry: loads every picture, atlas, font and sound of the game once, at start-up, and
// then answers look-ups by name from anywhere. The first registry made is the one every static
// look-up asks; every look-up answers none until the whole load queue has finished.
class AAssets {
public:
    using ProgressFunction = std::function<void(double ratio)>;
    using DebugLogFunction = std::function<void(const std::string& text)>;
    // Receives one line per fault of the package (a file that did not load, a texture that is
    // missing), naming the file or texture and the fault.
    using Reporter = std::function<void(const std::string& message)>;

    explicit AAssets(std::shared_ptr<ASoundAssets> soundAssets = nullptr);
    virtual ~AAssets();
    AAssets(const AAssets&) = delete;
    AAssets& operator=(const AAssets&) = delete;

    // The first registry made (while it lives).
    static AAssets* getInstance();

    static std::shared_ptr<platform::TextureAtlas> getAtlas(const std::string& name);
    // A picture loaded under the name or, failing that, the region of that name in any loaded atlas.
    // A name the game expects (checkPackage) that a damaged package lacks gives the placeholder
    // (reported once), so every picture the game asks for can be seen.
    static platform::TexturePtr getTexture(const std::string& name);
    // The texture, or where the package lacks it a placeholder of the given size in points that
    // shows plainly that something is missing (reported once per name). For what the game cannot
    // do without: the rink, its goals, obstacles and puck. Null only before the load has finished.
    static platform::TexturePtr getTextureOrPlaceholder(const std::string& name, double width = 64,
                                                        double height = 64);
    // A magenta and black checkerboard with a dark border, at the registry's scale.
    static platform::TexturePtr placeholderTexture(double width, double height);
    // An empty reporter goes back to the default, which writes to stderr.
    static void setReporter(Reporter reporter);
    static void report(const std::string& message);
    // Whether the load found the package whole: nothing failed and nothing the game names is
    // missing. In a whole package a name that does not resolve is the caller's mistake.
    static bool packageWhole();
    static std::optional<std::string> getXML(const std::string& name);
    static platform::Value getObject(const std::string& name);
    static std::optional<platform::SoundSource> getSound(const std::string& name);
    static std::shared_ptr<const std::vector<std::uint8_t>> getByteArray(const std::string& name);

    // Stores a skin under the alias when texture, a non-empty alias and a centre that fits are
    // given (replacing an earlier one), then answers a new image over what the alias names now
    // (none when it names nothing).
    static platform::Scale9ImagePtr createScale9Image(const platform::TexturePtr& texture,
                                                      const std::string& alias,
                                                      const std::optional<platform::Rectangle>& centre);
    // A new image of the alias's skin; for an alias that names none (the empty one too), of the
    // first skin registered.
    static platform::Scale9ImagePtr getScale9Image(const std::string& alias);
    // The same without the fallback.
    static platform::Scale9ImagePtr findScale9Image(const std::string& alias);
    // The skin of the alias, or none.
    static platform::Scale9TexturesPtr getScale9Textures(const std::string& alias);
    // Three-slice skins: the first region and the stretchable second one, laid out horizontally.
    static platform::Scale3ImagePtr createScale3Image(const platform::TexturePtr& texture,
                                                      const std::string& alias, double firstRegion,
                                                      double secondRegion);
    static platform::Scale3ImagePtr getScale3Image(const std::string& alias);

    // Pictures started ahead at the registry's scale, taken by the load instead of decoding them
    // again (set before init).
    void usePrefetch(std::shared_ptr<PicturePrefetch> prefetch) { _prefetch = std::move(prefetch); }

    // Queues and starts the load (once; a second call changes useEmbedded only).
    void init(double scaleFactor = 1.0, bool useEmbedded = true, ProgressFunction onProgressFunction = {},
              DebugLogFunction onDebugLogFunction = {});

    bool loaded() const { return _loaded; }
    bool initialized() const { return _initialized; }
    bool verbose() const { return _verbose; }
    void setVerbose(bool v) { _verbose = v; }
    bool useEmbedded() const { return _useEmbedded; }
    const std::shared_ptr<ASoundAssets>& soundAssets() const { return _soundAssets; }
    CustomAssetManager* assetManager() const { return _assetManager.get(); }

    // Forgets the lookup target and every skin (the end of a run, tests).
    static void resetInstance();

protected:
    // What every build loads.
    virtual void enqueueAssets(double) {}
    // The collections that come with the app.
    virtual void enqueueEmbeddedAssets(double) {}
    // Files that are probed before they are queued.
    virtual void enqueueExternalAssets(double) {}
    // Fonts registered from the package, by file name: other names for the same face.
    virtual std::vector<std::string> fontAliases(const std::string&) const { return {}; }
    // Once everything has loaded: the names the game expects and the package lacks.
    virtual std::vector<std::string> checkPackage() const { return {}; }
    // Once everything has loaded: one line for each file the game needs that the package lacks
    // and the load never saw (a folder is walked, so what is not there is not missed).
    virtual std::vector<std::string> missingFiles() const { return {}; }

    // path + name + extension for every name, queued without probing.
    void enqueueSoundAssets(const std::string& path, const std::vector<std::string>& names,
                            const std::string& fileExtension, bool music = false);
    // One probe run: reachable files are queued, the others left out.
    void safeEnqueueExternalAssets(const std::string& path, const std::vector<std::string>& names,
                                   const std::string& fileExtension, bool music = false);
    void debugLog(const std::string& text) const;

private:
    void onSafeEnqueueComplete(SafeEnqueueAssets* prober);
    void onSafeEnqueueFileChecked(const std::string& address, bool reachable, bool music);
    void startLoad();
    void onLoadProgress(double ratio);

    std::shared_ptr<ASoundAssets> _soundAssets;
    bool _initialized = false;
    bool _verbose = false;
    bool _loaded = false;
    bool _whole = true;
    // The names the game expects that the package lacks.
    std::set<std::string> _missing;
    bool _useEmbedded = false;
    bool allAssetsEnqueued = false;
    int nOfSafeEnqueueFiles = 0;
    int nOfSafeEnqueueRequests = 0;
    std::unique_ptr<CustomAssetManager> _assetManager;
    ProgressFunction progressFunction;
    DebugLogFunction debugLogFunction;
    std::vector<std::unique_ptr<SafeEnqueueAssets>> _probers;
    std::shared_ptr<PicturePrefetch> _prefetch;
};

} // namespace veske
