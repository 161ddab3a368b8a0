#include "game/splitscreen/SplitScreenSprite.hpp"

#include "platform/display/TextureData.hpp"

#include <memory>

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

} // namespace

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
                             const platform::Matrix& transform, const platform::Rectangle& clip) {
    r.pushStageClipRect(clip);
    r.pushState();
    // The parent's matrix followed by the half's transform replaces the container's own matrix.
    r.setMatrix(platform::Matrix(transform).concat(parent));
    if (_compiled) {
        drawCached(r);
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
    pass(r, parent, _left, leftClipRect);
    pass(r, parent, _right, rightClipRect);
}

} // namespace rinkmash
