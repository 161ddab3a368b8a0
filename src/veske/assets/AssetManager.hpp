#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/sound/SoundSource.hpp"
#include "platform/value/Value.hpp"
#include "veske/assets/PicturePrefetch.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

// Loads files of the app package and answers look-ups by name.
//
// A queued file is named after its file name without folder and extension (getName may rename it).
// PNG pictures become textures at the manager's scale; a JSON page description {"image", "regions"}
// and its picture become a page of the texture atlas named after the description; other JSON files
// become objects; WAV / OGG / MP3 files become sounds (music is streamed from its file); TTF / OTF
// files that open as fonts are registered; anything else is kept as bytes.
//
// A damaged package loads what it can and lists the rest in failures(), one line per file naming
// it and the fault: a file that is not JSON, a description without its "image" or "regions", an
// image path that leaves the package, a picture that is missing or can't be read (and so the page
// it carries), regions left out of their page (see TextureAtlas::addPage), a font that won't open.
//
// The queue loads over later turns of the main loop, a few milliseconds of work per turn, with a
// progress ratio from 0 to 1 that always ends at exactly 1: a file that fails is logged and left out.
// PNG pictures start decoding on worker threads as soon as they are queued, all at once, and are
// taken last; a turn that reaches a picture waits for its pixels, so that a headless run needs the
// same turns whatever the decoding threads' speed.
class AssetManager {
public:
    // The largest side of a page made of placeholders for a lost picture: what its regions cover, up
    // to the largest page a GPU surely takes (the package's are 2048 wide).
    static constexpr double LARGEST_PLACEHOLDER_PAGE = 4096;

    using ProgressFunction = std::function<void(double ratio)>;
    using LogFunction = std::function<void(const std::string& text)>;

    explicit AssetManager(double scaleFactor = 1.0, bool useMipMaps = false);
    virtual ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Every file below a package folder (sub-folders walked); a missing folder queues nothing.
    // With drawnAtScale larger than the manager's scale, the folder's atlas pages are drawn for that
    // scale and are made smaller on loading (their regions with them), so that a package need not
    // carry every scale.
    void enqueueFolder(const std::string& packageFolder, std::optional<double> drawnAtScale = {});
    // One package file, optionally under a name of its own.
    void enqueueFile(const std::string& packagePath, std::optional<std::string> name = {},
                     std::optional<double> drawnAtScale = {});
    // A sound file; music streams from its file instead of being held in memory.
    void enqueueSound(const std::string& packagePath, const std::string& name, bool music);
    std::size_t numQueuedAssets() const { return _queue.size(); }
    // Pictures started ahead (at this manager's scale) that files queued from now on take instead
    // of decoding them again.
    void usePrefetch(std::shared_ptr<PicturePrefetch> prefetch) { _prefetch = std::move(prefetch); }

    // Loads the queue, calling onProgress after each file and with exactly 1 at the end (on a later
    // turn, also for an empty queue).
    void loadQueue(ProgressFunction onProgress);
    bool isLoading() const { return _loading; }
    // Runs the pending load work now, whatever the time budget (tests).
    void finishNow();

    platform::TexturePtr getTexture(const std::string& name) const;
    std::shared_ptr<platform::TextureAtlas> getTextureAtlas(const std::string& name) const;
    platform::Value getObject(const std::string& name) const;
    std::optional<std::string> getXml(const std::string& name) const;
    std::optional<platform::SoundSource> getSound(const std::string& name) const;
    std::shared_ptr<const std::vector<std::uint8_t>> getByteArray(const std::string& name) const;
    std::vector<std::string> getTextureNames() const;
    std::vector<std::string> getSoundNames() const;
    // The files that failed, with why.
    const std::vector<std::string>& failures() const { return _failures; }

    // Paints the placeholder of a missing picture into the box of the bitmap: a magenta and black
    // checkerboard with a dark border, its cells and border sized for the scale.
    static void paintPlaceholder(platform::Bitmap& bitmap, int x, int y, int width, int height, double scale);

    double scaleFactor() const { return _scaleFactor; }
    bool useMipMaps() const { return _useMipMaps; }
    // Milliseconds of loading work per turn of the loop.
    double timeBudgetMs = 8.0;
    LogFunction log;
    // Called for each font file registered, with its name and full path.
    std::function<void(const std::string& name, const std::string& path)> onFontLoaded;

protected:
    // The name under which a queued file is known.
    virtual std::string getName(const std::string& packagePath) const;
    // A loaded picture before its texture is made.
    virtual platform::Bitmap transformBitmap(const std::string& packagePath, platform::Bitmap bitmap);
    // Whether transformBitmap changes that picture (a picture made ahead is then made again).
    virtual bool transformsBitmap(const std::string& packagePath) const;

private:
    struct Item {
        std::string path;
        std::string name;
        enum class Kind { Auto, Sound, Music } kind = Kind::Auto;
        // The scale a picture was drawn for, when it must be made smaller for this manager's.
        std::optional<double> drawnAt;
        // A picture's pixels, decoding off the main thread since it was queued (or before).
        std::shared_ptr<std::future<platform::Bitmap>> decoded;
        // A picture made ahead, at this manager's scale.
        std::shared_ptr<platform::TextureData> made;
    };
    struct AtlasPage {
        std::string atlasName;
        std::string json;
        std::string descriptionPath;
        std::size_t regions = 0;
        std::optional<double> drawnAt;
    };

    // The texture of a picture that is its file's pixels as they stand: put on the device at once
    // (the frame that shows it has nothing left to upload), and its CPU copy read again when needed.
    platform::TexturePtr fileTexture(std::shared_ptr<platform::TextureData> data, const std::string& fullPath);
    void tick();
    void loadItem(const Item& item);
    void fail(const Item& item, const std::string& why);
    void fail(const std::string& path, const std::string& why);
    // A page description that passes: it goes with its picture, which loads later.
    void addPageDescription(const Item& item, const std::string& text, const nlohmann::ordered_json& json);
    void loadPicture(const Item& item);
    // Descriptions whose picture never came.
    void reportPagesWithoutPicture();
    // A page whose picture is lost but whose description is whole: every region of it becomes a
    // placeholder of its own size, so that whatever shows it can still be seen, laid out and pressed.
    void addPlaceholderPage(const AtlasPage& description);
    // Adds a loaded page to its atlas, reporting the regions left out.
    void addToAtlas(const AtlasPage& description, platform::TexturePtr page);
    void report(double ratio);

    double _scaleFactor;
    bool _useMipMaps;
    std::vector<Item> _queue;
    std::vector<Item> _work;
    std::size_t _next = 0;
    std::size_t _total = 0;
    bool _loading = false;
    ProgressFunction _onProgress;
    std::map<std::string, AtlasPage> _pagesByImage; // package path of the picture -> its page
    std::map<std::string, platform::TexturePtr> _textures;
    std::vector<std::pair<std::string, std::shared_ptr<platform::TextureAtlas>>> _atlases;
    std::map<std::string, platform::Value> _objects;
    std::map<std::string, std::string> _xml;
    std::map<std::string, platform::SoundSource> _sounds;
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> _bytes;
    std::vector<std::string> _failures;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::shared_ptr<PicturePrefetch> _prefetch;
};

} // namespace veske
