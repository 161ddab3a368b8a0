/*
 * Keeps a picture's pixels in main memory for renderers and frees or remakes that copy on demand.
 * releasePixels drops the copy when a source can supply it again, and the next bitmap() call runs
 * that source. setBitmap and dispose both cut the source and empty the cache of filtered copies,
 * since either would otherwise bring back an outdated picture.
 */
#include "platform/display/TextureData.hpp"

#include "platform/error/Error.hpp"

namespace platform {

namespace {
std::uint64_t nextId() {
    static std::uint64_t n = 0;
    return ++n;
}
} // namespace

TextureData::TextureData(int pixelWidth, int pixelHeight, double scale, bool renderTarget)
    : _w(pixelWidth), _h(pixelHeight), _scale(scale), _renderTarget(renderTarget), _id(nextId()) {
    // Written as a negation so that a NaN scale is rejected too; zero width or height is allowed.
    if (pixelWidth < 0 || pixelHeight < 0 || !(scale > 0.0)) {
        throw ArgumentError("Invalid texture size or scale", 2015);
    }
}

// Members initialise in declaration order, so _w and _h read the size before _bitmap takes the
// pixels by move.
TextureData::TextureData(Bitmap pixels, double scale)
    : _w(pixels.width()), _h(pixels.height()), _scale(scale), _hasPixels(true), _bitmap(std::move(pixels)),
      _id(nextId()) {
    if (!(scale > 0.0)) {
        throw ArgumentError("Invalid texture scale", 2015);
    }
}

TextureData::~TextureData() = default;

const Bitmap* TextureData::bitmap() const {
    if (_released && _source && !_disposed) {
        Bitmap again = _source();
        // A remade picture of another size is dropped. _released is cleared either way, so the
        // source is not asked again and the answer stays nullptr.
        if (again.width() == _w && again.height() == _h) {
            _bitmap = std::move(again);
            _hasPixels = true;
        }
        _released = false;
    }
    return _hasPixels ? &_bitmap : nullptr;
}

void TextureData::releasePixels() const {
    if (!_source || !_hasPixels || _disposed) {
        return;
    }
    _bitmap.dispose();
    _hasPixels = false;
    _released = true;
}

void TextureData::setBitmap(Bitmap pixels) {
    _source = nullptr;
    _released = false;
    _w = pixels.width();
    _h = pixels.height();
    _bitmap = std::move(pixels);
    _hasPixels = true;
    ++_version;
    _filtered.clear();
}

void TextureData::dispose() {
    _disposed = true;
    _bitmap.dispose();
    _hasPixels = false;
    _released = false;
    _source = nullptr;
    gpu.reset();
    gpuOwner = nullptr;
    _filtered.clear();
}

std::shared_ptr<TextureData> TextureData::colorFiltered(const ColorMatrix& m) const {
    for (auto& [key, data] : _filtered) {
        if (key == m) {
            return data;
        }
    }
    // Called for its effect as well: it refills _bitmap if the pixels were released, and the copy
    // below reads _bitmap directly.
    if (bitmap() == nullptr) {
        return nullptr;
    }
    Bitmap copy = _bitmap;
    std::uint8_t* p = copy.data();
    std::size_t n = std::size_t(copy.width()) * copy.height();
    for (std::size_t i = 0; i < n; ++i) {
        m.transformRgba(p + i * 4);
    }
    auto data = std::make_shared<TextureData>(std::move(copy), _scale);
    // A small cache: a disabled button and its hover look, not one copy per frame.
    if (_filtered.size() >= 4) {
        // Drops the entry added first: a fifth matrix pushes out the first. Callers still holding
        // that copy keep it through their shared_ptr.
        _filtered.erase(_filtered.begin());
    }
    _filtered.emplace_back(m, data);
    return data;
}

} // namespace platform
