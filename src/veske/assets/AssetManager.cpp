/*
 * Turns queued package files into textures, atlas pages, sounds, fonts, objects and bytes that are
 * looked up by name. The enqueue methods fill _queue and start PNG decoding on other threads;
 * loadQueue moves that batch to _work, and tick works through it on the main queue, one time
 * budget per turn. An atlas page arrives in two halves: its JSON waits in _pagesByImage until
 * loadPicture brings the pixels, so both must be in the same batch. Faults go through fail, and a
 * lost page picture is replaced by a painted page. Posted turns hold a weak pointer to _alive.
 */
#include "veske/assets/AssetManager.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/TtfFont.hpp"
#include "platform/error/Error.hpp"
#include "platform/sound/SoundFile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace veske {

namespace {

// The dot stays in the result: "Pic.PNG" gives ".png", and a path without an extension gives "".
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Taking each char as unsigned matters: std::tolower is undefined for negative values, which
    // bytes of a non-ASCII name can be.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Keeps the trailing slash so that a file name can be appended directly: "gfx/ui/main.json" gives
// "gfx/ui/", and a bare file name gives "".
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool isSoundExtension(const std::string& ext) {
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3";
}

// JSON first (atlas descriptions must be known before their pictures), then the rest, then the
// pictures, so that the main thread reads fonts and sounds while the pictures decode.
int loadOrder(const std::string& path) {
    std::string ext = lowerExtension(path);
    if (ext == ".json") {
        return 0;
    }
    if (ext == ".png") {
        return 2;
    }
    return 1;
}

// The image path of a page description, or "" when it would reach outside the package.
std::string pictureInPackage(const std::string& descriptionPath, const std::string& image) {
    std::filesystem::path rel(image);
    // A root name such as "C:" counts as leaving the package even where the path is not absolute.
    if (image.empty() || rel.is_absolute() || rel.has_root_name()) {
        return {};
    }
    // Whole path components are compared, so "a..b.png" passes while "../b.png" does not.
    for (const auto& part : rel) {
        if (part == "..") {
            return {};
        }
    }
    // Plain joining, without normalising. The result is the key of _pagesByImage and has to equal
    // the picture's queued path character for character.
    return folderOf(descriptionPath) + image;
}

// Up to three of the faults, and how many more there were.
std::string summary(const std::vector<std::string>& faults) {
    // Five faults give "a; b; c; and 2 more".
    std::string text;
    const std::size_t shown = std::min<std::size_t>(3, faults.size());
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i ? "; " : "") + faults[i];
    }
    if (faults.size() > shown) {
        text += "; and " + std::to_string(faults.size() - shown) + " more";
    }
    return text;
}

// The picture's size after making it `ratio` times as large (at most 1).
int resampledSide(int side, double ratio) {
    // A side of 101 at ratio 0.5 gives 51, since lround rounds halves away from zero; a side of 1
    // at 0.25 would round to 0 and is held at 1. The inner max keeps the clamp's bounds in order
    // when side is 0.
    return std::clamp(static_cast<int>(std::lround(side * ratio)), 1, std::max(1, side));
}

// A page made `rx` x `ry` times as large (at most 1), region by region: each region's pixels are
// resampled on their own into a whole-pixel box, so that no region blends in its neighbours or the
// padding between them (no seams between tiles). Returns the page and its description with the new
// pixel coordinates; frames keep their exact sizes.
std::pair<platform::Bitmap, std::string> resampledPage(const platform::Bitmap& source, const std::string& json,
                                                       int width, int height) {
    // The ratios come from the rounded page size, not from the requested scale, and so can differ
    // slightly between the axes.
    const double rx = double(width) / source.width(), ry = double(height) / source.height();
    platform::Bitmap page(width, height);
    auto j = nlohmann::ordered_json::parse(json);
    if (!j.contains("regions") || !j["regions"].is_array()) {
        // Without regions there is nothing to treat separately, so the picture is scaled as a
        // whole and its description returned unchanged.
        return {source.scaledDown(width, height), json};
    }
    for (auto& r : j["regions"]) {
        auto num = [&](const char* key) {
            // A missing or non-numeric value reads as -1, which the range test below turns away
            // along with true negatives.
            return r.is_object() && r.contains(key) && r[key].is_number() ? r[key].get<double>() : -1.0;
        };
        const double x = num("x"), y = num("y"), w = num("width"), h = num("height");
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > source.width() || y + h > source.height()) {
            continue; // the page's own check reports it
        }
        // The whole-pixel box around where the region lands; a frame of its exact size keeps the
        // texture's size in points and places the box so that it covers that spot.
        const double fx0 = x * rx, fy0 = y * ry;
        // Rounds outwards. With x 5, width 5 and rx 0.5 the region lands on 2.5 to 5, so x0 is 2,
        // x1 is 5 and the box is three pixels wide. The inner max keeps at least one pixel, the
        // outer min stays on the page.
        const int x0 = static_cast<int>(std::floor(fx0)), y0 = static_cast<int>(std::floor(fy0));
        const int x1 = std::min(width, std::max(x0 + 1, static_cast<int>(std::ceil((x + w) * rx))));
        const int y1 = std::min(height, std::max(y0 + 1, static_cast<int>(std::ceil((y + h) * ry))));
        platform::Bitmap crop(static_cast<int>(w), static_cast<int>(h));
        crop.copyPixels(source, static_cast<int>(x), static_cast<int>(y), crop.width(), crop.height(), 0, 0);
        // The box can be wider than the region itself: x 1, width 1 at rx 0.75 spans 0.75 to 1.5
        // and touches two pixels. The min limits it to the pixels there are, as the crop is only
        // ever made smaller.
        const int cw = std::min(x1 - x0, crop.width()), ch = std::min(y1 - y0, crop.height());
        page.copyPixels(crop.scaledDown(cw, ch), 0, 0, cw, ch, x0, y0);
        const double frameX = r.value("frameX", 0.0);
        const double frameY = r.value("frameY", 0.0);
        // A region without a frame counts as its own frame, at its size before shrinking.
        const double frameW = r.value("frameWidth", w), frameH = r.value("frameHeight", h);
        r["x"] = x0;
        r["y"] = y0;
        r["width"] = cw;
        r["height"] = ch;
        // The second term is how far the exact position lies inside the box. In the example of x 5
        // and rx 0.5 it is 0.5, with a frame width of 2.5 around a box of 3 pixels.
        r["frameX"] = frameX * rx + (fx0 - x0);
        r["frameY"] = frameY * ry + (fy0 - y0);
        r["frameWidth"] = frameW * rx;
        r["frameHeight"] = frameH * ry;
    }
    return {std::move(page), j.dump()};
}

std::vector<std::uint8_t> toBytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

} // namespace

platform::TexturePtr AssetManager::fileTexture(std::shared_ptr<platform::TextureData> data,
                                               const std::string& fullPath) {
    // The function captures a copy of the path and nothing of the manager, so it still works after
    // the manager is gone. A failed read yields an empty bitmap instead of an exception in whoever
    // asks for the pixels. It is set before the upload below, so that the pixels can be read again
    // from then on.
    data->setPixelSource([fullPath] {
        try {
            return platform::Bitmap::loadPng(fullPath);
        } catch (const platform::Error&) {
            return platform::Bitmap();
        }
    });
    if (auto* renderer = platform::Renderer::current()) {
        renderer->prepareTexture(*data);
    }
    return platform::Texture::fromData(std::move(data));
}

// A scale of zero, below zero or NaN fails the comparison and becomes 1.
AssetManager::AssetManager(double scaleFactor, bool useMipMaps)
    : _scaleFactor(scaleFactor > 0 ? scaleFactor : 1.0), _useMipMaps(useMipMaps) {}

// Destroying _alive expires the weak pointers held by posted turns, which then do nothing.
// Dropping a future made by std::async waits for its thread, so destruction can block while queued
// pictures still decode.
AssetManager::~AssetManager() = default;

std::string AssetManager::getName(const std::string& packagePath) const {
    // Only the last extension goes: "gfx/a.b.png" is named "a.b".
    return std::filesystem::path(packagePath).stem().string();
}

// An override needs transformsBitmap overridden too: where that returns false, a picture made
// ahead becomes a texture without passing through here.
platform::Bitmap AssetManager::transformBitmap(const std::string&, platform::Bitmap bitmap) {
    return bitmap;
}

bool AssetManager::transformsBitmap(const std::string&) const {
    return false;
}

// Queues a folder's own files before those of its sub-folders. Loading keeps that order within
// each group of loadOrder, and results are stored by name, so of two plain pictures with the same
// name the one loaded later replaces the other.
void AssetManager::enqueueFolder(const std::string& packageFolder, std::optional<double> drawnAtScale) {
    std::string folder = packageFolder;
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    for (const auto& file : platform::PackageFiles::listFiles(folder)) {
        enqueueFile(folder + "/" + file, std::nullopt, drawnAtScale);
    }
    for (const auto& sub : platform::PackageFiles::listDirectories(folder)) {
        enqueueFolder(folder + "/" + sub, drawnAtScale);
    }
}

void AssetManager::enqueueFile(const std::string& packagePath, std::optional<std::string> name,
                               std::optional<double> drawnAtScale) {
    Item item;
    item.path = packagePath;
    item.name = name ? *name : getName(packagePath);
    // Kept only when it is above the manager's scale, so that loadPicture shrinks and never
    // enlarges. Drawn for 4 with a manager at 2 gives a ratio of 0.5; drawn for 2 leaves drawnAt
    // unset.
    if (drawnAtScale && *drawnAtScale > _scaleFactor) {
        item.drawnAt = drawnAtScale;
    }
    const std::string ext = lowerExtension(packagePath);
    // Chosen by extension alone, so a sound queued here is held in memory; streaming needs
    // enqueueSound with music set.
    if (isSoundExtension(ext)) {
        item.kind = Item::Kind::Sound;
    } else if (ext == ".png") {
        // A picture made ahead fits only if it needs no shrinking and was made for exactly this
        // scale. Otherwise, or when the prefetch does not hold it, a decode is started below.
        if (auto ahead = _prefetch && !item.drawnAt && _prefetch->scaleFactor() == _scaleFactor
                             ? _prefetch->take(packagePath)
                             : std::nullopt) {
            item.made = std::move(ahead->made);
            item.decoded = std::move(ahead->decoding);
        } else if (auto full = platform::PackageFiles::resolve(packagePath);
                   full && platform::PackageFiles::checkFile(packagePath).empty()) {
            // The task owns its path and touches nothing of the manager. An exception in it is
            // kept in the future and rethrown by get() in loadPicture. A file that does not
            // resolve or is refused gets no task here; loadItem repeats the checks and reports the
            // reason.
            item.decoded = std::make_shared<std::future<platform::Bitmap>>(std::async(
                std::launch::async, [path = full->string()] { return platform::Bitmap::loadPng(path); }));
        }
    }
    _queue.push_back(std::move(item));
}

void AssetManager::enqueueSound(const std::string& packagePath, const std::string& name, bool music) {
    Item item;
    item.path = packagePath;
    item.name = name;
    // With either kind, loadItem treats the file as a sound whatever its extension.
    item.kind = music ? Item::Kind::Music : Item::Kind::Sound;
    _queue.push_back(std::move(item));
}

void AssetManager::loadQueue(ProgressFunction onProgress) {
    // A call during loading is dropped together with its callback. Files queued meanwhile stay in
    // _queue for the next call.
    if (_loading) {
        return;
    }
    _onProgress = std::move(onProgress);
    // Moving the batch out lets files be queued during loading without disturbing _work or the
    // count behind the ratio. The clear puts the moved-from vector into a known empty state.
    _work = std::move(_queue);
    _queue.clear();
    // The sort must be stable, so that files of equal rank load in the order they were queued.
    std::stable_sort(_work.begin(), _work.end(),
                     [](const Item& a, const Item& b) { return loadOrder(a.path) < loadOrder(b.path); });
    _next = 0;
    _total = _work.size();
    _loading = true;
    std::weak_ptr<int> alive = _alive;
    // Posted, not called, so that the first progress call comes after loadQueue has returned, even
    // for an empty batch.
    platform::MainQueue::post([this, alive] {
        if (!alive.expired()) {
            tick();
        }
    });
}

// The huge budget keeps tick from posting a remainder, so one call goes through the whole batch.
// The turn already posted by loadQueue later finds _loading false and returns.
void AssetManager::finishNow() {
    while (_loading) {
        double budget = timeBudgetMs;
        timeBudgetMs = 1e12;
        tick();
        timeBudgetMs = budget;
    }
}

void AssetManager::report(double ratio) {
    if (_onProgress) {
        _onProgress(ratio);
    }
}

// One turn of loading. The budget is tested after an item, so each turn with work left loads at
// least one, even at a budget of 0. Callbacks may destroy the manager, which is why the local
// alive is tested after them before a member is touched again.
void AssetManager::tick() {
    if (!_loading) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    std::weak_ptr<int> alive = _alive;
    if (_next == 0 && !_work.empty()) {
        report(0.0);
        if (alive.expired()) {
            return;
        }
    }
    while (_next < _work.size()) {
        // _next moves on before the load, so an item that throws is reported and not tried again.
        // That also keeps its future to a single get(), which is the most a std::future allows.
        Item item = _work[_next++];
        try {
            loadItem(item);
        } catch (const std::exception& e) {
            fail(item, e.what());
        }
        if (alive.expired()) {
            return;
        }
        // The last file is left to the final report: four files give 0, 0.25, 0.5, 0.75 and then
        // 1.
        if (_next < _work.size()) {
            report(double(_next) / double(_total));
            if (alive.expired()) {
                return;
            }
        }
        double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (spent >= timeBudgetMs && _next < _work.size()) {
            platform::MainQueue::post([this, alive] {
                if (!alive.expired()) {
                    tick();
                }
            });
            return;
        }
    }
    // The order matters: _loading is false by the time the final callback runs, and pages still
    // waiting are turned into placeholders before their map is cleared. The prefetch is released
    // too, so a later batch needs usePrefetch again.
    _loading = false;
    _work.clear();
    _prefetch.reset(); // what the queue did not take
    reportPagesWithoutPicture();
    _pagesByImage.clear();
    // Exactly 1 once, whatever failed on the way.
    report(1.0);
}

void AssetManager::fail(const Item& item, const std::string& why) {
    fail(item.path, why);
}

// Records the line whether or not a log is set. It does not stop a load by itself: callers return
// after it, except where a remark is all that is meant, as for a misnamed sound.
void AssetManager::fail(const std::string& path, const std::string& why) {
    std::string line = path + ": " + why;
    _failures.push_back(line);
    if (log) {
        log("asset not loaded: " + line);
    }
}

// Checks the file first, then picks by kind and after that by extension. Faults found here are
// reported and return; exceptions that escape are caught in tick.
void AssetManager::loadItem(const Item& item) {
    auto full = platform::PackageFiles::resolve(item.path);
    if (!full || !std::filesystem::exists(*full)) {
        fail(item, "no such file");
        return;
    }
    // Only an ordinary file within the cap of its kind, also where a library opens it by its path.
    if (std::string refused = platform::PackageFiles::checkFile(item.path); !refused.empty()) {
        fail(item, refused);
        return;
    }
    std::string ext = lowerExtension(item.path);
    if (item.kind == Item::Kind::Music || item.kind == Item::Kind::Sound) {
        auto read = platform::PackageFiles::readFile(item.path);
        if (!read.ok) {
            fail(item, read.error);
            return;
        }
        // A sound that would fail on its first play (or play a fragment) is found and named now.
        std::vector<std::uint8_t> bytes = toBytes(read.bytes);
        const auto check = platform::SoundFile::check(bytes);
        if (!check.fault.empty()) {
            fail(item, "not a playable sound (" + check.fault + "); it stays silent");
            return;
        }
        // A name whose extension tells no known kind is not compared.
        if (const auto named = platform::SoundFile::kindOfName(item.path);
            named != platform::SoundFile::Kind::Unknown && named != check.kind) {
            // Played all the same: the decoder goes by the data, not the name.
            fail(item, std::string("holds ") + platform::SoundFile::nameOf(check.kind) +
                           " data but is named as " + platform::SoundFile::nameOf(named) +
                           "; it plays all the same");
        }
        // Music keeps the full path and reads the file again when played, so its bytes served only
        // the check above. Other sounds take the bytes over. Both share one map, so a music and a
        // sound of the same name replace each other.
        _sounds[item.name] = item.kind == Item::Kind::Music
                                 ? platform::SoundSource::file(full->string(), true)
                                 : platform::SoundSource::memory(std::move(bytes));
        return;
    }
    if (ext == ".json") {
        auto read = platform::PackageFiles::readFile(item.path);
        if (!read.ok) {
            fail(item, read.error);
            return;
        }
        nlohmann::ordered_json json;
        try {
            json = nlohmann::ordered_json::parse(read.bytes);
        } catch (const nlohmann::json::exception& e) {
            fail(item, std::string("not valid JSON (") + e.what() + ")");
            return;
        }
        // Either key makes it a page description, which must then be whole.
        if (json.is_object() && (json.contains("image") || json.contains("regions"))) {
            addPageDescription(item, read.bytes, json);
            return;
        }
        _objects[item.name] = platform::Value::fromJson(json);
        return;
    }
    if (ext == ".png") {
        loadPicture(item);
        return;
    }
    if (ext == ".ttf" || ext == ".otf") {
        // A damaged font file is left out, so that its names fall back to the text engine's face.
        try {
            // Opened once as a trial, before registration, and the opened font is dropped at once.
            platform::TtfFont(full->string()).open(16, false);
        } catch (const platform::Error& e) {
            fail(item,
                 "not a readable font (" + e.message() + "); its text falls back to " + "the default face");
            return;
        }
        platform::Fonts::registerFont(item.name, full->string());
        if (onFontLoaded) {
            onFontLoaded(item.name, full->string());
        }
        return;
    }
    auto read = platform::PackageFiles::readFile(item.path);
    if (!read.ok) {
        fail(item, read.error);
        return;
    }
    // An XML file is kept twice, as text here and as bytes below, so getXml and getByteArray both
    // find it.
    if (ext == ".xml") {
        _xml[item.name] = read.bytes;
    }
    _bytes[item.name] = std::make_shared<const std::vector<std::uint8_t>>(toBytes(read.bytes));
}

// Checks the description and parks it under its picture's path. JSON loads before pictures, so
// loadPicture finds it there.
void AssetManager::addPageDescription(const Item& item, const std::string& text,
                                      const nlohmann::ordered_json& json) {
    if (!json.contains("image") || !json["image"].is_string()) {
        fail(item, "an atlas page without an \"image\" naming its picture");
        return;
    }
    if (!json.contains("regions") || !json["regions"].is_array()) {
        fail(item, "an atlas page without a \"regions\" list");
        return;
    }
    const std::string image = json["image"].get<std::string>();
    const std::string picture = pictureInPackage(item.path, image);
    if (picture.empty()) {
        fail(item, "its picture \"" + image + "\" lies outside the package");
        return;
    }
    // Keeps the text rather than the parsed JSON, as resampledPage and addPage take text. The
    // description's drawnAt sets the page's scale while the picture's own drives the shrinking, so
    // both have to be queued with the same drawnAtScale, as enqueueFolder does.
    _pagesByImage[picture] = AtlasPage{item.name, text, item.path, json["regions"].size(), item.drawnAt};
}

// Makes a plain texture, or an atlas page if a description waits for this path. A ready texture is
// used directly; otherwise pixels are fetched, shrunk, transformed and then wrapped. Each page
// taken up here is erased from _pagesByImage, or it would be reported as lacking its picture at
// the end.
void AssetManager::loadPicture(const Item& item) {
    auto page = _pagesByImage.find(item.path);
    if (item.made && !transformsBitmap(item.path)) {
        // Made ahead from the file's pixels at this scale, on the device already.
        item.made->setMipmaps(_useMipMaps);
        auto texture = platform::Texture::fromData(item.made);
        if (page == _pagesByImage.end()) {
            _textures[item.name] = std::move(texture);
            return;
        }
        // Copied because the erase destroys the entry that page points to.
        const AtlasPage description = page->second;
        _pagesByImage.erase(page);
        addToAtlas(description, std::move(texture));
        return;
    }
    platform::Bitmap bitmap;
    int fileWidth = 0, fileHeight = 0;
    try {
        if (item.made) {
            // transformBitmap is to change this picture, so it works on a copy of the pixels made
            // ahead.
            if (const platform::Bitmap* pixels = item.made->bitmap()) {
                bitmap = *pixels;
            }
        } else if (item.decoded) {
            // Waits for the decoding thread if need be, and rethrows its error here, where a
            // platform::Error leads to the placeholders below.
            bitmap = item.decoded->get();
        } else {
            throw platform::IOError("Cannot load image " + item.path, 2035);
        }
        // The file's own size is noted before shrinking and transforming; the page scale and the
        // asInFile test below need it.
        fileWidth = bitmap.width();
        fileHeight = bitmap.height();
        if (item.drawnAt && !bitmap.empty()) {
            const double ratio = _scaleFactor / *item.drawnAt;
            const int w = resampledSide(bitmap.width(), ratio), h = resampledSide(bitmap.height(), ratio);
            if (page != _pagesByImage.end()) {
                auto made = resampledPage(bitmap, page->second.json, w, h);
                bitmap = std::move(made.first);
                // The description must change along with the pixels, as its old coordinates would
                // point outside the smaller page.
                page->second.json = std::move(made.second);
            } else {
                bitmap = bitmap.scaledDown(w, h);
            }
        }
        bitmap = transformBitmap(item.path, std::move(bitmap));
    } catch (const platform::Error& e) {
        std::string why = "not a readable PNG (" + e.message() + ")";
        if (page != _pagesByImage.end()) {
            why += ", and with it the " + std::to_string(page->second.regions) + " textures of " +
                   page->second.descriptionPath + "; placeholders stand in for them";
            // Copied and erased first, so that reportPagesWithoutPicture does not report the page
            // a second time.
            const AtlasPage lost = page->second;
            _pagesByImage.erase(page);
            fail(item, why);
            addPlaceholderPage(lost);
            return;
        }
        fail(item, why);
        return;
    }
    if (bitmap.width() <= 0 || bitmap.height() <= 0) {
        fail(item, "a picture without pixels");
        if (page != _pagesByImage.end()) {
            const AtlasPage lost = page->second;
            _pagesByImage.erase(page);
            addPlaceholderPage(lost);
        }
        return;
    }
    if (page == _pagesByImage.end()) {
        _textures[item.name] = platform::Texture::fromBitmap(std::move(bitmap), _useMipMaps, false, _scaleFactor);
        return;
    }
    AtlasPage description = page->second;
    double pageScale = _scaleFactor;
    // A file 1001 pixels wide, drawn for 4 and loaded at 2, becomes 501 wide. Its scale is then 4
    // * 501 / 1001, about 2.002, and 501 pixels at that scale measure 250.25 points, just as 1001
    // do at 4.
    if (description.drawnAt && fileWidth > 0 && fileHeight > 0) {
        // A page made smaller: its points measure as the page it was made from (its regions to
        // within a pixel, their frames exactly along x), whatever the rounding of its new size.
        pageScale = *description.drawnAt * double(bitmap.width()) / fileWidth;
    }
    // A page that is its file's pixels as they stand can be read again, so its CPU copy can go
    // once it is on the device.
    const bool asInFile = !description.drawnAt && bitmap.width() == fileWidth && bitmap.height() == fileHeight;
    platform::TexturePtr texture;
    auto full = platform::PackageFiles::resolve(item.path);
    if (asInFile && full) {
        auto data = std::make_shared<platform::TextureData>(std::move(bitmap), pageScale);
        data->setMipmaps(_useMipMaps);
        texture = fileTexture(std::move(data), full->string());
    } else {
        texture = platform::Texture::fromBitmap(std::move(bitmap), _useMipMaps, false, pageScale);
        if (auto* renderer = platform::Renderer::current()) {
            renderer->prepareTexture(*texture->root());
        }
    }
    _pagesByImage.erase(page);
    addToAtlas(description, std::move(texture));
}

// Descriptions with the same name, for instance from two folders, add their pages to one atlas.
// The atlases stand in a vector in order of creation, which is the order getTexture searches them.
void AssetManager::addToAtlas(const AtlasPage& description, platform::TexturePtr page) {
    auto it = std::find_if(_atlases.begin(), _atlases.end(),
                           [&](const auto& a) { return a.first == description.atlasName; });
    if (it == _atlases.end()) {
        _atlases.emplace_back(description.atlasName, std::make_shared<platform::TextureAtlas>());
        it = std::prev(_atlases.end());
    }
    auto faults = it->second->addPage(std::move(page), description.json);
    if (!faults.empty()) {
        fail(description.descriptionPath, std::to_string(faults.size()) + " of its " +
                                              std::to_string(description.regions) +
                                              " regions left out: " + summary(faults));
    }
}

// Counts the pattern from the box's corner, not the bitmap's. At scale 2 the cells are 16 pixels
// and the border 2, so the pixel (20, 5) lies in cell (1, 0), an odd sum, and is black. A box no
// more than two borders wide is all border. Nothing is clipped here: the box must lie within the
// bitmap.
void AssetManager::paintPlaceholder(platform::Bitmap& bitmap, int x, int y, int width, int height,
                                    double scale) {
    constexpr std::uint32_t MAGENTA = 0xFFFF00FF;
    constexpr std::uint32_t BLACK = 0xFF000000;
    constexpr std::uint32_t BORDER = 0xFF202020;
    const int cell = std::max(2, static_cast<int>(std::lround(8 * scale)));
    const int edge = std::max(1, static_cast<int>(std::lround(scale)));
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const bool border = px < edge || py < edge || px >= width - edge || py >= height - edge;
            bitmap.setPixel(x + px, y + py,
                            border                                 ? BORDER
                            : ((px / cell) + (py / cell)) % 2 == 0 ? MAGENTA
                                                                   : BLACK);
        }
    }
}

void AssetManager::addPlaceholderPage(const AtlasPage& description) {
    // A region beyond the largest page is left out and reported as it would be on the real page, so a
    // damaged description can't make the game ask for a huge picture.
    constexpr double LARGEST_PAGE = LARGEST_PLACEHOLDER_PAGE;
    // Parses without exceptions: bad text gives a discarded value, which is not an object and ends
    // the method.
    const auto json = nlohmann::json::parse(description.json, nullptr, false);
    if (!json.is_object() || !json.contains("regions") || !json["regions"].is_array()) {
        return;
    }
    struct Box {
        int x, y, w, h;
    };
    std::vector<Box> boxes;
    int width = 0, height = 0;
    for (const auto& r : json["regions"]) {
        auto num = [&](const char* key) {
            return r.is_object() && r.contains(key) && r[key].is_number() ? r[key].get<double>() : -1.0;
        };
        const double x = num("x"), y = num("y"), w = num("width"), h = num("height");
        // Phrased as what must hold, so the -1 of a missing value fails it.
        if (!(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= LARGEST_PAGE && y + h <= LARGEST_PAGE)) {
            continue;
        }
        // Covers each pixel the region touches: x 10.5 with width 4 runs from 10 to 15, a box of
        // 5.
        const Box box{static_cast<int>(x), static_cast<int>(y),
                      static_cast<int>(std::ceil(x + w)) - static_cast<int>(x),
                      static_cast<int>(std::ceil(y + h)) - static_cast<int>(y)};
        boxes.push_back(box);
        width = std::max(width, box.x + box.w);
        height = std::max(height, box.y + box.h);
    }
    // With no usable region there is no bitmap to make, and the atlas gets no page.
    if (boxes.empty()) {
        return;
    }
    // An unread picture leaves its description unshrunk, so the page takes the scale it was drawn
    // for: a region 40 pixels wide drawn for 4 still measures 10 points.
    const double scale = description.drawnAt.value_or(_scaleFactor);
    platform::Bitmap bitmap(width, height);
    for (const Box& box : boxes) {
        paintPlaceholder(bitmap, box.x, box.y, box.w, box.h, scale);
    }
    addToAtlas(description, platform::Texture::fromBitmap(std::move(bitmap), _useMipMaps, false, scale));
}

// Runs once the batch is through. It also reaches pages whose picture loadItem turned away, as
// that happens before loadPicture could take the entry out. The loop relies on addPlaceholderPage
// leaving _pagesByImage alone.
void AssetManager::reportPagesWithoutPicture() {
    for (const auto& [picture, page] : _pagesByImage) {
        fail(page.descriptionPath, "its picture " + picture + " is missing, and with it " +
                                       std::to_string(page.regions) +
                                       " textures; placeholders stand in for them");
        addPlaceholderPage(page);
    }
}

// Plain pictures win over atlas regions of the same name, and among atlases the one created first
// wins. An unknown name gives null.
platform::TexturePtr AssetManager::getTexture(const std::string& name) const {
    if (auto it = _textures.find(name); it != _textures.end()) {
        return it->second;
    }
    for (const auto& [atlasName, atlas] : _atlases) {
        if (auto t = atlas->getTexture(name)) {
            return t;
        }
    }
    return nullptr;
}

std::shared_ptr<platform::TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    for (const auto& [atlasName, atlas] : _atlases) {
        if (atlasName == name) {
            return atlas;
        }
    }
    return nullptr;
}

// An unknown name gives a default Value. Page descriptions are not found here, since they go to
// the atlases.
platform::Value AssetManager::getObject(const std::string& name) const {
    auto it = _objects.find(name);
    return it == _objects.end() ? platform::Value() : it->second;
}

std::optional<std::string> AssetManager::getXml(const std::string& name) const {
    auto it = _xml.find(name);
    return it == _xml.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<platform::SoundSource> AssetManager::getSound(const std::string& name) const {
    auto it = _sounds.find(name);
    return it == _sounds.end() ? std::nullopt : std::optional<platform::SoundSource>(it->second);
}

// Hands out the shared bytes without copying them; a caller's pointer keeps them alive after the
// manager is gone.
std::shared_ptr<const std::vector<std::uint8_t>> AssetManager::getByteArray(const std::string& name) const {
    auto it = _bytes.find(name);
    return it == _bytes.end() ? nullptr : it->second;
}

// Plain pictures come first, sorted by the map, then each atlas's names. A name held in both
// places is listed twice, though getTexture returns the plain picture for it.
std::vector<std::string> AssetManager::getTextureNames() const {
    std::vector<std::string> names;
    for (const auto& [n, t] : _textures) {
        names.push_back(n);
    }
    for (const auto& [atlasName, atlas] : _atlases) {
        auto more = atlas->getNames();
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

// Music and other sounds together, sorted by name.
std::vector<std::string> AssetManager::getSoundNames() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : _sounds) {
        names.push_back(n);
    }
    return names;
}

} // namespace veske
