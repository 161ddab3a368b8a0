#include "platform/display/SdlRenderer.hpp"

#include "platform/app/SdlHandles.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/error/Error.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "RenderVertex must match SDL_Vertex");

namespace {
struct Upload;
}

struct SdlRenderer::Device {
    SDL_Renderer* renderer = nullptr;
    std::set<Upload*> live;
    ~Device();
};

namespace {
// One texture on the device. Destroyed with its TextureData, or all at once with the device.
struct Upload : GpuResource {
    std::weak_ptr<SdlRenderer::Device> device;
    SdlTexturePtr texture; // emptied by the device when it goes first
    int w = 0, h = 0;
    // Which pixels were fully opaque at the last upload, one bit each, so that regions can be asked
    // about after the CPU copy is gone (a page's copy is dropped once the device holds it). The
    // answers for regions are kept until the pixels change.
    std::vector<std::uint64_t> opaqueBits;
    int wordsPerRow = 0;
    std::unordered_map<std::uint64_t, bool> opaqueRegions;

    void noteOpacity(const Bitmap& pixels) {
        opaqueRegions.clear();
        wordsPerRow = (w + 63) / 64;
        opaqueBits.assign(std::size_t(wordsPerRow) * std::size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* alpha = pixels.data() + std::size_t(y) * std::size_t(pixels.pitch()) + 3;
            std::uint64_t* row = opaqueBits.data() + std::size_t(y) * std::size_t(wordsPerRow);
            for (int x = 0; x < w; ++x) {
                if (alpha[std::size_t(x) * 4] == 0xFF) {
                    row[x / 64] |= std::uint64_t(1) << (x % 64);
                }
            }
        }
    }

    bool allOpaque(const PixelRect& r) {
        if (r.x < 0 || r.y < 0 || r.x + r.w > w || r.y + r.h > h || opaqueBits.empty()) {
            return false; // nothing to tell from: blended, as asked
        }
        std::uint64_t key = (std::uint64_t(r.x) << 48) | (std::uint64_t(r.y) << 32) |
                            (std::uint64_t(r.w) << 16) | std::uint64_t(r.h);
        if (auto it = opaqueRegions.find(key); it != opaqueRegions.end()) {
            return it->second;
        }
        bool all = true;
        for (int y = r.y; all && y < r.y + r.h; ++y) {
            const std::uint64_t* row = opaqueBits.data() + std::size_t(y) * std::size_t(wordsPerRow);
            for (int x = r.x; all && x < r.x + r.w;) {
                const int bit = x % 64;
                const int n = std::min(64 - bit, r.x + r.w - x);
                const std::uint64_t mask = (n == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1))
                                           << bit;
                all = (row[x / 64] & mask) == mask;
                x += n;
            }
        }
        opaqueRegions.emplace(key, all);
        return all;
    }
    ~Upload() override {
        if (auto d = device.lock()) {
            d->live.erase(this);
        }
    }
};

SDL_BlendMode sdlBlend(BlendMode m) {
    switch (m) {
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Add:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
    case BlendMode::Auto:
    case BlendMode::Normal:
        return SDL_BLENDMODE_BLEND;
    }
    return SDL_BLENDMODE_BLEND;
}
} // namespace

SdlRenderer::Device::~Device() {
    for (Upload* u : live) {
        u->texture.reset();
    }
    live.clear();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _device(std::make_shared<Device>()), _format(SDL_PIXELFORMAT_RGBA32) {
    if (!renderer) {
        throw ArgumentError("SdlRenderer needs an SDL_Renderer", 2007);
    }
    _device->renderer = renderer;
    // Upload in the renderer's own 32-bit format when it has one: the software renderer then blits
    // without converting every pixel.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888) {
                _format = f;
                break;
            }
        }
    }
}

SdlRenderer::~SdlRenderer() {
    SDL_SetRenderTarget(_renderer, nullptr);
    _device.reset();
}

SDL_Texture* SdlRenderer::textureFor(const TextureData& data) {
    if (data.disposed()) {
        return nullptr;
    }
    Upload* up = nullptr;
    if (data.gpuOwner == _device.get() && data.gpu) {
        up = static_cast<Upload*>(data.gpu.get());
        if (up->texture && data.gpuVersion == data.version()) {
            return up->texture.get();
        }
    }
    const Bitmap* pixels = data.bitmap();
    if (!pixels && !data.renderTarget()) {
        return nullptr; // a size-only texture has nothing to show
    }
    int w = data.pixelWidth(), h = data.pixelHeight();
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    if (!up || !up->texture || up->w != w || up->h != h) {
        auto fresh = std::make_unique<Upload>();
        fresh->device = _device;
        fresh->w = w;
        fresh->h = h;
        fresh->texture.reset(SDL_CreateTexture(
            _renderer, data.renderTarget() && data.screenFormat() ? screenFormat() : _format,
            data.renderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h));
        if (!fresh->texture) {
            SDL_LogError(SDL_LOG_CATEGORY_RENDER, "display list: cannot create a %dx%d texture: %s", w, h,
                         SDL_GetError());
            return nullptr;
        }
        _device->live.insert(fresh.get());
        up = fresh.get();
        data.gpu = std::move(fresh);
        data.gpuOwner = _device.get();
        if (data.renderTarget()) {
            // A new target starts transparent.
            SDL_Texture* was = SDL_GetRenderTarget(_renderer);
            SDL_SetRenderTarget(_renderer, up->texture.get());
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
            SDL_SetRenderTarget(_renderer, was);
            _clipKnown = false;
        }
    }
    if (pixels) {
        up->noteOpacity(*pixels);
        if (_format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(up->texture.get(), nullptr, pixels->data(), pixels->pitch());
        } else {
            // A band of rows at a time: a whole page's copy in the other order would stand beside
            // the picture and its texture (16 MB more while a 2048 x 2048 page goes up).
            const int band = std::max(1, UPLOAD_BAND_BYTES / (w * 4));
            std::vector<std::uint8_t> converted(std::size_t(w) * std::size_t(std::min(band, h)) * 4);
            for (int y = 0; y < h; y += band) {
                const int rows = std::min(band, h - y);
                SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32,
                                  pixels->data() + std::size_t(y) * std::size_t(pixels->pitch()),
                                  pixels->pitch(), _format, converted.data(), w * 4);
                const SDL_Rect rect{0, y, w, rows};
                SDL_UpdateTexture(up->texture.get(), &rect, converted.data(), w * 4);
            }
        }
    }
    data.gpuVersion = data.version();
    // The device holds the pixels now; a CPU copy that can be made again is not kept beside them.
    data.releasePixels();
    ++_uploads;
    return up->texture.get();
}

bool SdlRenderer::prepareTexture(const TextureData& data) {
    return !data.renderTarget() && textureFor(data) != nullptr;
}

namespace {
// Nine tenths of the 32-bit range SDL's software rasteriser computes in (see splitForSoftware).
constexpr double SOFTWARE_PRODUCT_LIMIT = 0.9 * 2147483648.0;

// Whether every triangle pair is an upright rectangle of one colour showing its texels the right
// way up: SDL's software renderer copies those as rectangles, outside its triangle rasteriser.
bool uprightQuads(const std::vector<RenderVertex>& v, const std::vector<int>& ix) {
    if (ix.size() % 6 != 0) {
        return false;
    }
    auto sameColour = [](const RenderVertex& p, const RenderVertex& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    for (std::size_t i = 0; i < ix.size(); i += 6) {
        if (ix[i] != ix[i + 3] || ix[i + 2] != ix[i + 4]) {
            return false;
        }
        const RenderVertex& a = v[std::size_t(ix[i])];
        const RenderVertex& b = v[std::size_t(ix[i + 1])];
        const RenderVertex& c = v[std::size_t(ix[i + 2])];
        const RenderVertex& d = v[std::size_t(ix[i + 5])];
        const bool upright = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x && a.x < c.x && a.y < c.y &&
                             a.v == b.v && b.u == c.u && c.v == d.v && d.u == a.u && a.u < c.u && a.v < c.v;
        if (!upright || !sameColour(a, b) || !sameColour(a, c) || !sameColour(a, d)) {
            return false;
        }
    }
    return true;
}
} // namespace

void SdlRenderer::submit(const Batch& b) {
    SDL_Texture* tex = nullptr;
    if (b.texture) {
        tex = textureFor(*b.texture);
        if (!tex) {
            return;
        }
        SDL_SetTextureBlendMode(tex, sdlBlend(b.blend));
        // One texel per pixel gives the same pixels either way; a software GPU samples one texel
        // much faster than four.
        SDL_SetTextureScaleMode(tex, b.smoothing && !b.aligned ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        // Solid colour goes through a white texture: SDL's software renderer drops the blend mode
        // of untextured rectangles.
        tex = whiteTexture();
        if (!tex) {
            return;
        }
        SDL_SetTextureBlendMode(tex, sdlBlend(b.blend));
    }
    if (!_clipKnown || _clip != b.clip) {
        if (b.clip) {
            SDL_Rect r{b.clip->x, b.clip->y, b.clip->w, b.clip->h};
            SDL_RenderSetClipRect(_renderer, &r);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        _clip = b.clip;
        _clipKnown = true;
    }
    if (_software && copiesWhole(b)) {
        return;
    }
    const std::vector<RenderVertex>* vertices = &b.vertices;
    const std::vector<int>* indices = &b.indices;
    if (_software && b.texture != nullptr && !uprightQuads(b.vertices, b.indices) &&
        splitForSoftware(b.vertices, b.indices, b.texture->pixelWidth(), b.texture->pixelHeight(),
                         SOFTWARE_PRODUCT_LIMIT, _pieceVertices, _pieceIndices)) {
        vertices = &_pieceVertices;
        indices = &_pieceIndices;
    }
    if (SDL_RenderGeometry(_renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices->data()),
                           int(vertices->size()), indices->data(), int(indices->size())) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "display list: SDL_RenderGeometry failed: %s", SDL_GetError());
    }
}

namespace {
RenderVertex midpoint(const RenderVertex& a, const RenderVertex& b) {
    auto mid8 = [](std::uint8_t p, std::uint8_t q) {
        return std::uint8_t((unsigned(p) + unsigned(q) + 1) / 2);
    };
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, mid8(a.r, b.r),  mid8(a.g, b.g),
            mid8(a.b, b.b),  mid8(a.a, b.a),  (a.u + b.u) / 2, (a.v + b.v) / 2};
}

// The largest value SDL's rasteriser forms in 32 bits for the triangle: its area in fixed-point
// units (two per pixel on each axis, doubled by the cross product) times the texel coordinates of
// the triangle's third corner.
double softwareProduct(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texW,
                       int texH) {
    const double cross =
        std::abs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x));
    const double texel = std::max(std::abs(double(c.u)) * texW, std::abs(double(c.v)) * texH) + 1;
    return cross * 4 * texel;
}

void splitInto(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texW, int texH,
               double limit, int depth, std::vector<RenderVertex>& out, std::vector<int>& indices) {
    if (depth == 0 || softwareProduct(a, b, c, texW, texH) < limit) {
        const int first = int(out.size());
        out.insert(out.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return;
    }
    const RenderVertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    splitInto(a, ab, ca, texW, texH, limit, depth - 1, out, indices);
    splitInto(ab, b, bc, texW, texH, limit, depth - 1, out, indices);
    splitInto(ca, bc, c, texW, texH, limit, depth - 1, out, indices);
    splitInto(ab, bc, ca, texW, texH, limit, depth - 1, out, indices);
}
} // namespace

bool splitForSoftware(const std::vector<RenderVertex>& vertices, const std::vector<int>& indices, int texW,
                      int texH, double limit, std::vector<RenderVertex>& outVertices,
                      std::vector<int>& outIndices) {
    auto large = [&](std::size_t i) {
        return softwareProduct(vertices[std::size_t(indices[i])], vertices[std::size_t(indices[i + 1])],
                               vertices[std::size_t(indices[i + 2])], texW, texH) >= limit;
    };
    std::size_t i = 0;
    while (i + 2 < indices.size() && !large(i)) {
        i += 3;
    }
    if (i + 2 >= indices.size()) {
        return false;
    }
    outVertices = vertices;
    outIndices.assign(indices.begin(), indices.begin() + std::ptrdiff_t(i));
    // Eight halvings quarter the area 65536 times: more than any screen needs.
    constexpr int MAX_DEPTH = 8;
    for (; i + 2 < indices.size(); i += 3) {
        if (!large(i)) {
            outIndices.insert(outIndices.end(), {indices[i], indices[i + 1], indices[i + 2]});
            continue;
        }
        splitInto(vertices[std::size_t(indices[i])], vertices[std::size_t(indices[i + 1])],
                  vertices[std::size_t(indices[i + 2])], texW, texH, limit, MAX_DEPTH, outVertices,
                  outIndices);
    }
    return true;
}

bool SdlRenderer::snapToPixels(const TextureData* texture, std::vector<RenderVertex>& vertices,
                               const std::vector<int>& indices) const {
    // Render textures may go as plain copies, and large triangles in pieces whose corners fall
    // between the snapped ones: neither is the batch's triangles alone.
    if (!_software || (texture != nullptr && texture->renderTarget())) {
        return false;
    }
    if (texture != nullptr && !uprightQuads(vertices, indices)) {
        std::vector<RenderVertex> pieces;
        std::vector<int> pieceIndices;
        if (splitForSoftware(vertices, indices, texture->pixelWidth(), texture->pixelHeight(),
                             SOFTWARE_PRODUCT_LIMIT, pieces, pieceIndices)) {
            return false;
        }
    }
    constexpr float FAR = 1e8f; // beyond any target; truncating it would not fit an int
    for (const RenderVertex& v : vertices) {
        if (!(std::abs(v.x) < FAR && std::abs(v.y) < FAR)) {
            return false;
        }
    }
    // SDL's software renderer takes each corner at the whole pixel its coordinates truncate to.
    for (RenderVertex& v : vertices) {
        v.x = float(int(v.x));
        v.y = float(int(v.y));
    }
    return true;
}

bool SdlRenderer::copiesWhole(const Batch& b) {
    // A picture in the screen's layout laid 1:1 on whole pixels, upright: a plain copy of its
    // pixels, as the software renderer makes of an upright rectangle (a large one would otherwise
    // go to the triangle filler in pieces, which may sample a neighbouring texel).
    if (b.texture == nullptr || !b.texture->renderTarget() || !b.texture->screenFormat() || !b.aligned ||
        b.vertices.size() != 4 || b.indices != std::vector<int>{0, 1, 2, 0, 2, 3}) {
        return false;
    }
    const RenderVertex& a = b.vertices[0];
    const RenderVertex& c = b.vertices[2];
    const bool upright = a.y == b.vertices[1].y && b.vertices[1].x == c.x && c.y == b.vertices[3].y &&
                         b.vertices[3].x == a.x && a.u == b.vertices[3].u && a.v == b.vertices[1].v &&
                         a.x < c.x && a.y < c.y && a.u < c.u && a.v < c.v;
    if (!upright) {
        return false;
    }
    const int tw = b.texture->pixelWidth(), th = b.texture->pixelHeight();
    SDL_Rect src{int(std::lround(a.u * tw)), int(std::lround(a.v * th)), int(std::lround((c.u - a.u) * tw)),
                 int(std::lround((c.v - a.v) * th))};
    SDL_Rect dst{int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(c.x - a.x)),
                 int(std::lround(c.y - a.y))};
    if (src.w != dst.w || src.h != dst.h) {
        return false;
    }
    SDL_Texture* tex = textureFor(*b.texture);
    if (tex == nullptr || SDL_RenderCopy(_renderer, tex, &src, &dst) != 0) {
        return false;
    }
    return true;
}

std::uint32_t SdlRenderer::screenFormat() const {
    // The software renderer blends into a target of another layout with other rounding.
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer); window != nullptr && _software) {
        const Uint32 f = SDL_GetWindowPixelFormat(window);
        if (f != SDL_PIXELFORMAT_UNKNOWN && SDL_BITSPERPIXEL(f) == 32) {
            return f;
        }
    }
    return _format;
}

SDL_Texture* SdlRenderer::whiteTexture() {
    if (!_white) {
        _white = std::make_shared<TextureData>(Bitmap(2, 2, 0xFFFFFFFF), 1.0);
    }
    return textureFor(*_white);
}

void SdlRenderer::outputSize(int& w, int& h) {
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) {
        w = h = 0;
    }
}

void SdlRenderer::bindTarget(RenderTexture* target) {
    SDL_Texture* tex = nullptr;
    if (target) {
        tex = textureFor(*target->root());
        if (!tex) {
            target = nullptr;
        }
    }
    SDL_SetRenderTarget(_renderer, tex);
    _bound = target;
    _clipKnown = false;
}

void SdlRenderer::clearCurrent(std::uint32_t argb) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clip.reset();
    _clipKnown = true;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff,
                           (argb >> 24) & 0xff);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::onBeginFrame() {
    _clipKnown = false;
}

bool SdlRenderer::regionOpaque(const TextureData& data, const PixelRect& texels) {
    if (data.renderTarget() || texels.w <= 0 || texels.h <= 0 || textureFor(data) == nullptr) {
        return false;
    }
    return static_cast<Upload*>(data.gpu.get())->allOpaque(texels);
}

Bitmap SdlRenderer::readBound(int w, int h) {
    Bitmap out(w, h);
    if (w <= 0 || h <= 0) {
        return out;
    }
    // Read the whole target, whatever the clip.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipKnown = false;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "display list: reading pixels failed: %s", SDL_GetError());
    }
    return out;
}

Bitmap SdlRenderer::readPixels() {
    finishBatch();
    if (_bound) {
        return readBound(_bound->root()->pixelWidth(), _bound->root()->pixelHeight());
    }
    int w = 0, h = 0;
    outputSize(w, h);
    return readBound(w, h);
}

Bitmap SdlRenderer::readTargetPixels(RenderTexture& target) {
    SDL_Texture* tex = textureFor(*target.root());
    if (!tex) {
        return Bitmap(target.root()->pixelWidth(), target.root()->pixelHeight());
    }
    SDL_Texture* was = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, tex);
    Bitmap b = readBound(target.root()->pixelWidth(), target.root()->pixelHeight());
    SDL_SetRenderTarget(_renderer, was);
    _clipKnown = false;
    return b;
}

void SdlRenderer::handleDeviceReset() {
    for (Upload* u : _device->live) {
        u->texture.reset();
    }
    _clipKnown = false;
    onContextRestored.dispatch();
}

} // namespace platform
