#include "game/splitscreen/SplitScreenSprite.hpp"

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/TextureData.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <typeinfo>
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

// A layer whose children can be drawn from part way through: a plain container with no clip,
// filter or depth of its own.
bool drawnPieceByPiece(const platform::DisplayObject& layer) {
    const std::type_info& type = typeid(layer);
    if (type == typeid(platform::Sprite)) {
        if (static_cast<const platform::Sprite&>(layer).clipRect()) {
            return false;
        }
    } else if (type != typeid(platform::DisplayObjectContainer)) {
        return false;
    }
    return layer.filter() == nullptr && !layer.is3D();
}

} // namespace

struct SplitScreenSprite::Piece {
    platform::DisplayObjectContainer* layer = nullptr;
    platform::DisplayObject* object = nullptr;
};

struct SplitScreenSprite::PieceRecord {
    const platform::DisplayObject* object = nullptr;
    std::vector<SentBatch> batches;
    bool operator==(const PieceRecord&) const = default;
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
    for (; _firstWholeLayer < numChildren(); ++_firstWholeLayer) {
        auto* layer = dynamic_cast<platform::DisplayObjectContainer*>(children()[std::size_t(_firstWholeLayer)].get());
        if (layer == nullptr || !drawnPieceByPiece(*layer)) {
            break;
        }
        for (const auto& child : layer->children()) {
            _pieces.push_back({layer, child.get()});
        }
    }
}

void SplitScreenSprite::drawPieces(platform::Renderer& r, std::size_t from, std::size_t to,
                                   std::vector<PieceRecord>* record) const {
    auto* recorder = record ? static_cast<PieceRecorder*>(&r) : nullptr;
    std::size_t i = from;
    while (i < to) {
        platform::DisplayObjectContainer* layer = _pieces[i].layer;
        if (!layer->hasVisibleArea()) {
            for (; i < to && _pieces[i].layer == layer; ++i) {
                if (record) {
                    record->push_back({_pieces[i].object, {}});
                }
            }
            continue;
        }
        // As the container draws the layer (renderChild), then the layer its children.
        r.pushState();
        r.prependMatrix(layer->transformationMatrix());
        r.multiplyAlpha(layer->alpha());
        r.setBlendMode(layer->blendMode());
        for (; i < to && _pieces[i].layer == layer; ++i) {
            if (record) {
                record->push_back({_pieces[i].object, {}});
                recorder->into = &record->back().batches;
            }
            platform::DisplayObjectContainer::renderChild(r, *_pieces[i].object);
            if (record) {
                r.finishBatch();
                recorder->into = nullptr;
            }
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
    // Each piece that matched so far, and the one after them (which may have come to rest).
    for (std::size_t i = 0; i < _pieces.size() && i <= std::max(matchHeld, matchLast); ++i) {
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
        } else {
            b.held.clear();
        }
    } else {
        b.held.clear();
    }
    std::swap(b.last, b.now);
    b.copied = copied;
    if (copied > 0) {
        r.pushState();
        r.setMatrix(platform::Matrix());
        // Copied as it is: the picture began as the cleared screen, so it holds what the screen would.
        r.setBlendMode(platform::BlendMode::None);
        r.drawTexture(*b.picture, {0, 0, setup.stageWidth, setup.stageHeight}, 0xFFFFFF, false);
        r.popState();
    }
    drawPieces(r, copied, _pieces.size(), nullptr);
    for (int i = _firstWholeLayer; i < numChildren(); ++i) {
        platform::DisplayObjectContainer::renderChild(r, *children()[std::size_t(i)]);
    }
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
