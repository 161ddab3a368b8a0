#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/TextureData.hpp"

#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Renderer;
}

namespace veske {

// Pictures of the package decoded before the loader asks for them: the preloader starts the pages
// of the atlas the game will load while it shows its title, and as each page decodes on its worker
// the main thread makes it a texture at the loader's scale and puts it on the device, a few a turn.
// The loader then takes each picture by its package path, made or still decoding; what nobody takes
// is dropped with this object.
class PicturePrefetch {
public:
    explicit PicturePrefetch(double scaleFactor);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Starts decoding every PNG picture below the package folder (sub-folders walked) that the
    // package's checks let through; a missing folder starts none.
    void startFolder(const std::string& packageFolder);
    // Makes up to `limit` of the pictures that have decoded into textures (main thread), put on the
    // device of `renderer` when given; returns how many were made. A picture that failed to decode is
    // left for the loader, which reports it.
    std::size_t makeReady(platform::Renderer* renderer, std::size_t limit);

    struct Taken {
        // The pixels at the prefetch's scale, on the device when a renderer was given; or, when not
        // made yet, the decoding (exactly one of the two is set).
        std::shared_ptr<platform::TextureData> made;
        std::shared_ptr<std::future<platform::Bitmap>> decoding;
    };
    // What was started for that package path, once; nothing for a picture never started.
    std::optional<Taken> take(const std::string& packagePath);

    // Whether every picture started has finished decoding (made or not).
    bool allDecoded() const;
    double scaleFactor() const { return _scaleFactor; }
    std::size_t started() const { return _pictures.size(); }

private:
    struct Picture {
        std::string fullPath;
        Taken state;
        bool leftForLoader = false; // failed or empty: the loader reports it
    };
    double _scaleFactor;
    std::map<std::string, Picture> _pictures; // package path -> picture
};

} // namespace veske
