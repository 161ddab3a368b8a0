#include "game/splitscreen/SplitScreenSprite.hpp"

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/TextureData.hpp"
#include "platform/framework/ArtObject.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace rinkmash {

namespace {

// Draws nowhere: keeps every batch the content sends, in the content's own space (one point one
// pixel, nothing culled).
class BatchRecorder : public platform::Renderer {
public:
    static constexpr int SIZE = 4096;

    std::vector<SplitScreenSprite::CachedBatch> batches;

    using Renderer::readPixels;
    platform::Bitmap readPixels() override { return {}; }

protected:
    void submit(const Batch& b) override {
        SplitScreenSprite::CachedBatch out;
        if (b.texture != nullptr) {
            // The picture belongs to whoever drew it (the asset registry for the rink's art); the
            // cache only points at it.
            out.texture = platform::Texture::fromData(std::shared_ptr<platform::TextureData>(
                std::shared_ptr<platform::TextureData>(), const_cast<platform::TextureData*>(b.texture)));
        }
        out.blend = b.blend;
        out.smoothing = b.smoothing;
        if (b.clip) {
            out.clip = platform::Rectangle{double(b.clip->x), double(b.clip->y), double(b.clip->w),
                                           double(b.clip->h)};
        }
        out.vertices.reserve(b.vertices.size());
        for (const platform::RenderVertex& v : b.vertices) {
            out.vertices.push_back(
                {v.x, v.y,
                 (std::uint32_t(v.a) << 24) | (std::uint32_t(v.r) << 16) | (std::uint32_t(v.g) << 8) | v.b,
                 v.u, v.v});
        }
        out.indices = b.indices;
        batches.push_back(std::move(out));
    }
    void outputSize(int& w, int& h) override { w = h = SIZE; }
    void bindTarget(platform::RenderTexture*) override {}
    void clearCurrent(std::uint32_t) override {}
    platform::Bitmap readTargetPixels(platform::RenderTexture&) override { return {}; }
};

void sendFlatten(platform::DisplayObjectContainer& container) {
    for (int i = 0; i < container.numChildren(); ++i) {
        auto child = container.getChildAt(i);
        if (auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(child.get())) {
            inner->broadcastEventWith(SplitScreenSprite::FLATTEN);
        } else {
            child->dispatchEventWith(SplitScreenSprite::FLATTEN);
        }
    }
}

// One batch a piece sent, as the back end would have received it.
struct SentBatch {
    const platform::TextureData* texture = nullptr;
    std::uint64_t version = 0;
    platform::BlendMode blend = platform::BlendMode::Normal;
    bool smoothing = true;
    std::optional<platform::PixelRect> clip;
    std::vector<platform::RenderVertex> vertices;
    std::vector<int> indices;

    bool operator==(const SentBatch& o) const {
        return texture == o.texture && version == o.version && blend == o.blend && smoothing == o.smoothing &&
               clip == o.clip && vertices.size() == o.vertices.size() && indices == o.indices &&
               std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(platform::RenderVertex)) ==
                   0;
    }
};

// Draws nowhere: keeps what each piece sends, in the target's pixels, to tell whether it changed.
class PieceRecorder : public platform::Renderer {
public:
    PieceRecorder(int w, int h) : _w(w), _h(h) {}

    std::vector<SentBatch>* into = nullptr;

    using Renderer::readPixels;
    platform::Bitmap readPixels() override { return {}; }

protected:
    void submit(const Batch& b) override {
        if (into == nullptr) {
            return;
        }
        into->push_back({b.texture, b.texture ? b.texture->version() : 0, b.blend, b.smoothing, b.clip, b.vertices,
                         b.indices});
    }
    void outputSize(int& w, int& h) override {
        w = _w;
        h = _h;
    }
    void bindTarget(platform::RenderTexture*) override {}
    void clearCurrent(std::uint32_t) override {}
    platform::Bitmap readTargetPixels(platform::RenderTexture&) override { return {}; }

private:
    int _w;
    int _h;
};

// A container whose children can be drawn from part way through: a plain container (or a game
// object's art, which draws as one) with no clip, filter or depth of its own.
bool drawnPieceByPiece(const platform::DisplayObject& layer) {
    const std::type_info& type = typeid(layer);
    if (type == typeid(platform::Sprite)) {
        if (static_cast<const platform::Sprite&>(layer).clipRect()) {
            return false;
        }
    } else if (type != typeid(platform::DisplayObjectContainer) && type != typeid(platform::ArtObject)) {
        return false;
    }
    return layer.filter() == nullptr && !layer.is3D();
}

// The pixels a batch can touch: for vertices on whole pixels exactly those whose centres its
// triangles' bounds hold, otherwise a pixel more on each side; within its clip and the target.
platform::PixelRect touched(const SentBatch& b, bool snapped, int targetW, int targetH) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (int i : b.indices) {
        const platform::RenderVertex& v = b.vertices[std::size_t(i)];
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    if (b.indices.empty()) {
        return {};
    }
    const double margin = snapped ? 0 : 1;
    const double limit = 1 << 28;
    auto clamp = [limit](double v) { return std::clamp(v, -limit, limit); };
    int left = int(std::floor(clamp(x0 - margin))), top = int(std::floor(clamp(y0 - margin)));
    int right = int(std::ceil(clamp(x1 + margin))), bottom = int(std::ceil(clamp(y1 + margin)));
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, targetW);
    bottom = std::min(bottom, targetH);
    if (b.clip) {
        left = std::max(left, b.clip->x);
        top = std::max(top, b.clip->y);
        right = std::min(right, b.clip->x + b.clip->w);
        bottom = std::min(bottom, b.clip->y + b.clip->h);
    }
    return right > left && bottom > top ? platform::PixelRect{left, top, right - left, bottom - top}
                                        : platform::PixelRect{};
}

platform::PixelRect unite(const platform::PixelRect& a, const platform::PixelRect& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

bool overlap(const platform::PixelRect& a, const platform::PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

struct SplitScreenSprite::Piece {
    // The containers above the piece, outermost (the layer) first.
    std::vector<platform::DisplayObjectContainer*> chain;
    platform::DisplayObject* object = nullptr;
};

struct SplitScreenSprite::PieceRecord {
    const platform::DisplayObject* object = nullptr;
    std::vector<SentBatch> batches;
    bool operator==(const PieceRecord&) const = default;
};

// A piece as it looks over the half's picture, where nothing else was drawn before it: that part
// of the picture with the piece drawn over it, in the screen's pixels.
struct SplitScreenSprite::Tile {
    PieceRecord piece; // what it drew, on whole pixels
    // The tiles drawn before it that reach into its area, in drawing order (what it was drawn over).
    std::vector<int> under;
    int id = 0;
    platform::PixelRect area;
    platform::RenderTexturePtr picture;
    int lastUsed = 0;
};

// One half's cache: the pieces its picture holds, as they drew then, and the last frame's pieces.
struct SplitScreenSprite::Backdrop {
    platform::RenderTexturePtr picture;
    std::vector<PieceRecord> held;
    std::vector<PieceRecord> last;
    std::vector<PieceRecord> now;
    std::size_t copied = 0;
    // An output size whose picture would not lie on its pixels.
    std::pair<int, int> refusedSize{-1, -1};
    // The pieces after the copied ones as the last frame drew them on whole pixels, and the tiles.
    std::vector<PieceRecord> lastSnapped;
    std::vector<PieceRecord> snapped;
    // The tiles each of those pieces lay over (none for a piece over anything else drawn as it is).
    std::vector<std::vector<int>> lastUnder;
    std::vector<std::vector<int>> under;
    // For each piece, the tiles made for it and the times one was copied, halved now and then: a
    // piece whose tiles are hardly used again gets no more for a while.
    std::unordered_map<const platform::DisplayObject*, std::pair<int, int>> uses;
    std::vector<Tile> tiles;
    long tilePixels = 0;
    int frame = 0;
    std::size_t fromTiles = 0;
    int nextTileId = 1;
    // What the pass drew since the copy: where, and from which tile (0: drawn as it is).
    std::vector<std::pair<platform::PixelRect, int>> drawn;
};

SplitScreenSprite::SplitScreenSprite() {
    for (auto& b : _backdrops) {
        b = std::make_unique<Backdrop>();
    }
}

SplitScreenSprite::~SplitScreenSprite() = default;

void SplitScreenSprite::setBackdropCacheEnabled(bool on) {
    _backdropCache = on;
    if (!on) {
        for (auto& b : _backdrops) {
            *b = Backdrop{};
        }
    }
}

std::size_t SplitScreenSprite::piecesFromCache(int half) const {
    return half >= 0 && half < int(_backdrops.size()) ? _backdrops[std::size_t(half)]->copied : 0;
}

std::size_t SplitScreenSprite::piecesFromTiles(int half) const {
    return half >= 0 && half < int(_backdrops.size()) ? _backdrops[std::size_t(half)]->fromTiles : 0;
}

std::size_t SplitScreenSprite::tilesHeld(int half) const {
    return half >= 0 && half < int(_backdrops.size()) ? _backdrops[std::size_t(half)]->tiles.size() : 0;
}

bool SplitScreenSprite::cacheUsable(const platform::Renderer& r) const {
    const platform::FrameSetup& setup = r.frameSetup();
    if (!_backdropCache || clipRect() || !setup.clearColor || r.drawingToTarget() || !r.nothingDrawnYet() ||
        r.alpha() != 1.0 || r.colorMatrix() != nullptr ||
        (r.blendMode() != platform::BlendMode::Auto && r.blendMode() != platform::BlendMode::Normal)) {
        return false;
    }
    // The stage fills the whole output at one scale on both axes, so a picture of the stage's size
    // lays its pixels on the screen's.
    const double scale = r.contentScale();
    const bool wholeOutput = setup.viewPort.isEmpty() ||
                             (setup.viewPort.x == 0 && setup.viewPort.y == 0 &&
                              setup.viewPort.width == r.targetPixelWidth() &&
                              setup.viewPort.height == r.targetPixelHeight());
    return wholeOutput && scale > 0 && r.targetPixelWidth() == int(std::lround(setup.stageWidth * scale)) &&
           r.targetPixelHeight() == int(std::lround(setup.stageHeight * scale)) &&
           r.targetPixelHeight() / setup.stageHeight == scale;
}

void SplitScreenSprite::collectPieces() {
    _pieces.clear();
    _firstWholeLayer = 0;
    std::vector<platform::DisplayObjectContainer*> chain;
    for (; _firstWholeLayer < numChildren(); ++_firstWholeLayer) {
        auto* layer = dynamic_cast<platform::DisplayObjectContainer*>(children()[std::size_t(_firstWholeLayer)].get());
        if (layer == nullptr || !drawnPieceByPiece(*layer)) {
            break;
        }
        collectFrom(*layer, chain);
    }
}

void SplitScreenSprite::collectFrom(platform::DisplayObjectContainer& container,
                                    std::vector<platform::DisplayObjectContainer*>& chain) {
    chain.push_back(&container);
    for (const auto& child : container.children()) {
        auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(child.get());
        if (inner != nullptr && inner->numChildren() > 0 && drawnPieceByPiece(*inner)) {
            collectFrom(*inner, chain);
        } else {
            _pieces.push_back({chain, child.get()});
        }
    }
    chain.pop_back();
}

void SplitScreenSprite::drawPieces(platform::Renderer& r, std::size_t from, std::size_t to,
                                   std::vector<PieceRecord>* record) const {
    auto* recorder = record ? static_cast<PieceRecorder*>(&r) : nullptr;
    for (std::size_t i = from; i < to; ++i) {
        const Piece& piece = _pieces[i];
        if (record) {
            record->push_back({piece.object, {}});
        }
        if (!std::all_of(piece.chain.begin(), piece.chain.end(),
                         [](const platform::DisplayObjectContainer* c) { return c->hasVisibleArea(); })) {
            continue;
        }
        // As each container draws the next (renderChild), then the last the piece.
        r.pushState();
        for (const platform::DisplayObjectContainer* c : piece.chain) {
            r.prependMatrix(c->transformationMatrix());
            r.multiplyAlpha(c->alpha());
            r.setBlendMode(c->blendMode());
        }
        if (record) {
            recorder->into = &record->back().batches;
        }
        platform::DisplayObjectContainer::renderChild(r, *piece.object);
        if (record) {
            r.finishBatch();
            recorder->into = nullptr;
        }
        r.popState();
    }
}

void SplitScreenSprite::drawThroughBackdrop(platform::Renderer& r, Backdrop& b) {
    const platform::Rectangle clip = *r.clipRect();
    const platform::Matrix matrix = r.matrix();
    // What each leading piece draws now, as far as it matches the cache or the last frame.
    PieceRecorder recorder(r.targetPixelWidth(), r.targetPixelHeight());
    platform::FrameSetup setup;
    setup.stageWidth = r.frameSetup().stageWidth;
    setup.stageHeight = r.frameSetup().stageHeight;
    recorder.beginFrame(setup);
    recorder.pushStageClipRect(clip);
    recorder.setMatrix(matrix);
    b.now.clear();
    std::size_t matchHeld = 0;
    std::size_t matchLast = 0;
    // Each piece that matched so far, and the one after them (which may have come to rest); where
    // the pieces after the copied ones may be drawn from tiles, every piece.
    // A back end that snaps an empty batch lays every vertex on whole pixels.
    std::vector<platform::RenderVertex> none;
    const bool tiles = r.skipHidden() && r.snapToPixels(nullptr, none, {});
    for (std::size_t i = 0; i < _pieces.size() && (tiles || i <= std::max(matchHeld, matchLast)); ++i) {
        drawPieces(recorder, i, i + 1, &b.now);
        if (matchHeld == i && i < b.held.size() && b.now[i] == b.held[i]) {
            ++matchHeld;
        }
        if (matchLast == i && i < b.last.size() && b.now[i] == b.last[i]) {
            ++matchLast;
        }
    }
    recorder.endFrame();
    std::size_t copied = 0;
    if (!b.held.empty() && matchHeld == b.held.size() && matchLast <= b.held.size()) {
        copied = b.held.size();
    } else if (matchLast > 0) {
        // The leading pieces stood still since the last frame: draw them once into the picture.
        auto fits = [&r](const platform::RenderTexturePtr& p) {
            return p && p->root()->pixelWidth() == r.targetPixelWidth() &&
                   p->root()->pixelHeight() == r.targetPixelHeight();
        };
        if (!fits(b.picture) && b.refusedSize != std::pair(r.targetPixelWidth(), r.targetPixelHeight())) {
            b.picture =
                platform::RenderTexture::create(setup.stageWidth, setup.stageHeight, true, r.contentScale());
            if (b.picture) {
                b.picture->root()->setScreenFormat(true);
            }
            if (!fits(b.picture)) {
                b.refusedSize = {r.targetPixelWidth(), r.targetPixelHeight()};
            }
        }
        if (fits(b.picture)) {
            r.beginTarget(*b.picture, true, 0xFF000000u | *r.frameSetup().clearColor);
            r.pushStageClipRect(clip);
            r.setMatrix(matrix);
            drawPieces(r, 0, matchLast, nullptr);
            r.popClipRect();
            r.endTarget();
            b.held.assign(b.now.begin(), b.now.begin() + std::ptrdiff_t(matchLast));
            copied = matchLast;
            ++_backdropRedraws;
            dropTiles(b); // they hold the picture as it was
        } else {
            b.held.clear();
        }
    } else {
        b.held.clear();
    }
    b.copied = copied;
    b.fromTiles = 0;
    if (copied > 0) {
        r.pushState();
        r.setMatrix(platform::Matrix());
        // Copied as it is: the picture began as the cleared screen, so it holds what the screen would.
        r.setBlendMode(platform::BlendMode::None);
        r.drawTexture(*b.picture, {0, 0, setup.stageWidth, setup.stageHeight}, 0xFFFFFF, false);
        r.popState();
    }
    if (tiles && copied > 0) {
        drawOverPicture(r, b, copied);
    } else {
        dropTiles(b);
        b.lastSnapped.clear();
        b.lastUnder.clear();
        drawPieces(r, copied, _pieces.size(), nullptr);
    }
    std::swap(b.last, b.now);
    for (int i = _firstWholeLayer; i < numChildren(); ++i) {
        platform::DisplayObjectContainer::renderChild(r, *children()[std::size_t(i)]);
    }
}

void SplitScreenSprite::dropTiles(Backdrop& b) {
    b.tiles.clear();
    b.tilePixels = 0;
}

void SplitScreenSprite::drawOverPicture(platform::Renderer& r, Backdrop& b, std::size_t from) {
    const int targetW = r.targetPixelWidth(), targetH = r.targetPixelHeight();
    ++b.frame;
    b.drawn.clear();
    b.snapped.clear();
    b.under.clear();
    for (std::size_t i = from; i < _pieces.size(); ++i) {
        const PieceRecord& now = b.now[i];
        PieceRecord snapped{now.object, now.batches};
        bool onPixels = true;
        platform::PixelRect area;
        for (SentBatch& batch : snapped.batches) {
            onPixels = onPixels && r.snapToPixels(batch.texture, batch.vertices, batch.indices);
        }
        for (const SentBatch& batch : onPixels ? snapped.batches : now.batches) {
            area = unite(area, touched(batch, onPixels, targetW, targetH));
        }
        const bool drawsAnything = area.w > 0 && area.h > 0;
        // Over the picture and tiles alone, a piece drawn on whole pixels gives the same pixels
        // wherever it gave them before over the same tiles: from a tile made the first time it stood
        // still there.
        const Tile* tile = nullptr;
        std::vector<int> under;
        bool overTiles = onPixels && drawsAnything;
        for (const auto& [where, id] : b.drawn) {
            if (overTiles && overlap(where, area)) {
                overTiles = id != 0;
                under.push_back(id);
            }
        }
        if (overTiles) {
            tile = findTile(b, snapped, under);
            const std::size_t k = i - from;
            // Made once the piece stood still over the same tiles for a frame: over a crowd that moves
            // under it, a tile would be used no more often than made.
            auto& [made, copied] = b.uses[snapped.object];
            if (tile == nullptr && k < b.lastSnapped.size() && b.lastUnder[k] == under &&
                b.lastSnapped[k] == snapped && (made < FREE_TILES_PER_PIECE || copied >= made)) {
                tile = makeTile(r, b, snapped, under, area);
                made += tile != nullptr ? 1 : 0;
            } else if (tile != nullptr) {
                ++copied;
            }
        }
        if (tile != nullptr) {
            copyTile(r, *tile, 0, 0);
            ++b.fromTiles;
        } else {
            drawPieces(r, i, i + 1, nullptr);
        }
        if (drawsAnything) {
            b.drawn.emplace_back(area, tile != nullptr ? tile->id : 0);
        }
        b.snapped.push_back(std::move(snapped));
        b.under.push_back(overTiles ? std::move(under) : std::vector<int>{-1});
    }
    std::swap(b.lastSnapped, b.snapped);
    std::swap(b.lastUnder, b.under);
    if (b.frame % TILE_USES_HALVED_EVERY == 0) {
        for (auto& [piece, counts] : b.uses) {
            counts.first /= 2;
            counts.second /= 2;
        }
        std::erase_if(b.uses, [](const auto& entry) { return entry.second == std::pair(0, 0); });
    }
    // Tiles not used for a while go (a cheer or a wave that ended, a piece that moved on).
    std::erase_if(b.tiles, [&b](const Tile& t) {
        if (b.frame - t.lastUsed <= TILE_UNUSED_FRAMES) {
            return false;
        }
        b.tilePixels -= long(t.area.w) * t.area.h;
        return true;
    });
}

void SplitScreenSprite::copyTile(platform::Renderer& r, const Tile& tile, int originX, int originY) {
    const float w = float(tile.area.w), h = float(tile.area.h);
    const float x = float(tile.area.x - originX), y = float(tile.area.y - originY);
    const platform::RenderVertex corners[4] = {{x, y, 255, 255, 255, 255, 0, 0},
                                               {x + w, y, 255, 255, 255, 255, 1, 0},
                                               {x + w, y + h, 255, 255, 255, 255, 1, 1},
                                               {x, y + h, 255, 255, 255, 255, 0, 1}};
    constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    r.drawPixelTriangles(tile.picture->root().get(), platform::BlendMode::None, false, true, std::nullopt,
                         corners, 4, QUAD, 6);
}

const SplitScreenSprite::Tile* SplitScreenSprite::findTile(Backdrop& b, const PieceRecord& piece,
                                                           const std::vector<int>& under) {
    for (Tile& t : b.tiles) {
        if (t.under == under && t.piece == piece) {
            t.lastUsed = b.frame;
            return &t;
        }
    }
    return nullptr;
}

const SplitScreenSprite::Tile* SplitScreenSprite::makeTile(platform::Renderer& r, Backdrop& b,
                                                           const PieceRecord& piece, std::vector<int> under,
                                                           const platform::PixelRect& area) {
    // At most a screen's worth of tiles for each half, the least recently used going first.
    const long budget = long(r.targetPixelWidth()) * r.targetPixelHeight();
    const long pixels = long(area.w) * area.h;
    if (pixels > budget / 4) {
        return nullptr;
    }
    while (b.tilePixels + pixels > budget) {
        auto oldest = std::min_element(b.tiles.begin(), b.tiles.end(),
                                       [](const Tile& p, const Tile& q) { return p.lastUsed < q.lastUsed; });
        if (oldest == b.tiles.end() || oldest->lastUsed == b.frame) {
            return nullptr; // the tiles this frame drew stay
        }
        b.tilePixels -= long(oldest->area.w) * oldest->area.h;
        b.tiles.erase(oldest);
    }
    std::vector<const Tile*> below;
    for (int id : under) {
        auto found = std::find_if(b.tiles.begin(), b.tiles.end(), [id](const Tile& t) { return t.id == id; });
        if (found == b.tiles.end()) {
            return nullptr;
        }
        below.push_back(&*found);
    }
    auto picture = platform::RenderTexture::create(area.w, area.h, true, 1.0);
    if (!picture || picture->root()->pixelWidth() != area.w || picture->root()->pixelHeight() != area.h) {
        return nullptr;
    }
    picture->root()->setScreenFormat(true);
    // The half's picture under the piece, copied as it is, then the piece as it drew, moved by whole
    // pixels.
    const platform::TextureData* picture0 = b.picture->root().get();
    const float u0 = float(area.x) / float(picture0->pixelWidth());
    const float v0 = float(area.y) / float(picture0->pixelHeight());
    const float u1 = float(area.x + area.w) / float(picture0->pixelWidth());
    const float v1 = float(area.y + area.h) / float(picture0->pixelHeight());
    const float w = float(area.w), h = float(area.h);
    const platform::RenderVertex corners[4] = {{0, 0, 255, 255, 255, 255, u0, v0},
                                               {w, 0, 255, 255, 255, 255, u1, v0},
                                               {w, h, 255, 255, 255, 255, u1, v1},
                                               {0, h, 255, 255, 255, 255, u0, v1}};
    constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    r.beginTarget(*picture, false);
    r.drawPixelTriangles(picture0, platform::BlendMode::None, false, true, std::nullopt, corners, 4, QUAD, 6);
    // The tiles drawn there before it, as they lie on the screen.
    for (const Tile* t : below) {
        copyTile(r, *t, area.x, area.y);
    }
    std::vector<platform::RenderVertex> moved;
    for (const SentBatch& batch : piece.batches) {
        moved = batch.vertices;
        for (platform::RenderVertex& v : moved) {
            v.x -= float(area.x);
            v.y -= float(area.y);
        }
        std::optional<platform::PixelRect> clip = batch.clip;
        if (clip) {
            clip->x -= area.x;
            clip->y -= area.y;
        }
        r.drawPixelTriangles(batch.texture, batch.blend, batch.smoothing, false, clip, moved.data(),
                             moved.size(), batch.indices.data(), batch.indices.size());
    }
    r.endTarget();
    b.tiles.push_back({piece, std::move(under), b.nextTileId++, area, std::move(picture), b.frame});
    b.tilePixels += pixels;
    return &b.tiles.back();
}

void SplitScreenSprite::flatten() {
    _flattenRequested = true;
    sendFlatten(*this);
}

void SplitScreenSprite::unflatten() {
    _flattenRequested = false;
    _compiled = false;
    _batches.clear();
}

void SplitScreenSprite::compile() {
    BatchRecorder recorder;
    platform::FrameSetup setup;
    setup.stageWidth = BatchRecorder::SIZE;
    setup.stageHeight = BatchRecorder::SIZE;
    recorder.beginFrame(setup);
    platform::Sprite::render(recorder);
    recorder.endFrame();
    _batches = std::move(recorder.batches);
    _compiled = true;
    _flattenRequested = false;
}

void SplitScreenSprite::drawCached(platform::Renderer& r) const {
    for (const CachedBatch& b : _batches) {
        r.pushState();
        r.setBlendMode(b.blend);
        if (b.clip) {
            r.pushClipRect(*b.clip);
        }
        r.drawTriangles(b.texture.get(), b.vertices.data(), b.vertices.size(), b.indices.data(),
                        b.indices.size(), b.smoothing);
        // One draw call per cached batch.
        r.finishBatch();
        if (b.clip) {
            r.popClipRect();
        }
        r.popState();
    }
}

void SplitScreenSprite::pass(platform::Renderer& r, const platform::Matrix& parent,
                             const platform::Matrix& transform, const platform::Rectangle& clip, Backdrop* backdrop) {
    r.pushStageClipRect(clip);
    r.pushState();
    // The parent's matrix followed by the half's transform replaces the container's own matrix.
    r.setMatrix(platform::Matrix(transform).concat(parent));
    if (_compiled) {
        drawCached(r);
    } else if (backdrop) {
        drawThroughBackdrop(r, *backdrop);
    } else {
        platform::Sprite::render(r);
    }
    r.popState();
    r.popClipRect();
    ++_passes;
}

void SplitScreenSprite::render(platform::Renderer& r) {
    if (_flattenRequested) {
        compile();
    }
    // The current matrix holds this container's own matrix applied before the parent's.
    const platform::Matrix parent = platform::Matrix(transformationMatrix().inverted()).concat(r.matrix());
    const bool cached = !_compiled && cacheUsable(r);
    if (cached) {
        collectPieces();
    } else {
        for (auto& b : _backdrops) {
            b->copied = 0;
        }
    }
    pass(r, parent, _left, leftClipRect, cached ? _backdrops[0].get() : nullptr);
    pass(r, parent, _right, rightClipRect, cached ? _backdrops[1].get() : nullptr);
}

} // namespace rinkmash
