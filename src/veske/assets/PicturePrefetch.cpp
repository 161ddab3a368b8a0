/*
 * Decodes PNG files on worker threads and hands them over by package path. startFolder fills the
 * map with one future per picture, makeReady swaps finished futures for textures, and take moves
 * an entry out in whichever state it is. Workers get only a copy of the file path and never touch
 * the map, so it has no lock and its methods belong on one thread.
 */
#include "veske/assets/PicturePrefetch.hpp"

#include "platform/app/PackageFiles.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/error/Error.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace veske {

namespace {
bool isPng(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}
} // namespace

// Zero, negative and NaN scales all fail the comparison and become 1.0.
PicturePrefetch::PicturePrefetch(double scaleFactor) : _scaleFactor(scaleFactor > 0 ? scaleFactor : 1.0) {}

// A future from std::async waits for its task when destroyed, so dropping pictures that are still
// decoding blocks until those decodes end.
PicturePrefetch::~PicturePrefetch() = default;

void PicturePrefetch::startFolder(const std::string& packageFolder) {
    std::string folder = packageFolder;
    // Trailing slashes go so that keys have one form: "atlas/" and "atlas" both give
    // "atlas/page.png", the text take must be asked with.
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    for (const auto& file : platform::PackageFiles::listFiles(folder)) {
        const std::string path = folder + "/" + file;
        // A path still in the map is not decoded twice; one already taken would be started anew.
        if (!isPng(file) || _pictures.count(path) != 0) {
            continue;
        }
        auto full = platform::PackageFiles::resolve(path);
        if (!full || !platform::PackageFiles::checkFile(path).empty()) {
            continue; // the loader refuses it and says why
        }
        Picture picture;
        picture.fullPath = full->string();
        picture.state.decoding = std::make_shared<std::future<platform::Bitmap>>(
            std::async(std::launch::async, [p = picture.fullPath] { return platform::Bitmap::loadPng(p); }));
        _pictures.emplace(path, std::move(picture));
    }
    for (const auto& sub : platform::PackageFiles::listDirectories(folder)) {
        startFolder(folder + "/" + sub);
    }
}

std::size_t PicturePrefetch::makeReady(platform::Renderer* renderer, std::size_t limit) {
    std::size_t made = 0;
    for (auto& [path, picture] : _pictures) {
        if (made >= limit) {
            break;
        }
        auto& decoding = picture.state.decoding;
        // No future means the texture is already made. The zero wait only polls, so the calling
        // thread never blocks on a decode.
        if (picture.leftForLoader || !decoding ||
            decoding->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            continue;
        }
        platform::Bitmap bitmap;
        try {
            bitmap = decoding->get();
        } catch (...) {
            // Kept for the loader, which names the file and what is wrong with it.
            std::promise<platform::Bitmap> failed;
            // get() has used up the future, so the exception goes into a new one that is ready at
            // once. The flag keeps later calls from opening it again.
            failed.set_exception(std::current_exception());
            decoding = std::make_shared<std::future<platform::Bitmap>>(failed.get_future());
            picture.leftForLoader = true;
            continue;
        }
        if (bitmap.empty()) {
            std::promise<platform::Bitmap> none;
            none.set_value(std::move(bitmap));
            decoding = std::make_shared<std::future<platform::Bitmap>>(none.get_future());
            picture.leftForLoader = true;
            continue;
        }
        // Cleared before the texture is set, so an entry never holds both.
        decoding.reset();
        auto data = std::make_shared<platform::TextureData>(std::move(bitmap), _scaleFactor);
        // The file's own pixels: they can be read again, so the CPU copy goes once the device has them.
        data->setPixelSource([full = picture.fullPath] {
            try {
                return platform::Bitmap::loadPng(full);
            } catch (const platform::Error&) {
                return platform::Bitmap();
            }
        });
        if (renderer != nullptr) {
            renderer->prepareTexture(*data);
        }
        picture.state.made = std::move(data);
        // Failed and empty pictures do not count against the limit.
        ++made;
    }
    return made;
}

bool PicturePrefetch::allDecoded() const {
    for (const auto& [path, picture] : _pictures) {
        const auto& decoding = picture.state.decoding;
        // Failed pictures hold a ready future and so count as decoded; an empty map answers true.
        if (decoding && decoding->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
    }
    return true;
}

std::optional<PicturePrefetch::Taken> PicturePrefetch::take(const std::string& packagePath) {
    auto it = _pictures.find(packagePath);
    if (it == _pictures.end()) {
        return std::nullopt;
    }
    // Moved out before the erase, which destroys the entry. A second take of the same path finds
    // nothing.
    Taken taken = std::move(it->second.state);
    _pictures.erase(it);
    return taken;
}

} // namespace veske
