/*
 * Keeps a copy of each submitted batch, clear and target binding instead of drawing. The base
 * renderer does the batching and calls in here; the target id stored by the latest binding labels
 * the draws and clears that follow.
 */
#include "platform/display/NullRenderer.hpp"

#include "platform/display/RenderTexture.hpp"

namespace platform {

NullRenderer::NullRenderer(int outputWidth, int outputHeight) : _w(outputWidth), _h(outputHeight) {}

void NullRenderer::clearRecord() {
    _calls.clear();
    _clears.clear();
    _bindings.clear();
}

void NullRenderer::submit(const Batch& b) {
    DrawCall c;
    c.target = _target;
    c.texture = b.texture ? b.texture->id() : 0;
    c.textureData = b.texture;
    c.blend = b.blend;
    c.smoothing = b.smoothing;
    c.clip = b.clip;
    // The geometry is copied, since the base renderer empties and reuses the batch's buffers after
    // submitting.
    c.vertices = b.vertices;
    c.indices = b.indices;
    _calls.push_back(std::move(c));
}

void NullRenderer::bindTarget(RenderTexture* target) {
    _target = target ? target->root()->id() : 0;
    _bindings.push_back(_target);
}

void NullRenderer::clearCurrent(std::uint32_t argb) { _clears.push_back({_target, argb}); }

Bitmap NullRenderer::readTargetPixels(RenderTexture& target) {
    // The bitmap has the target's pixel size but shows nothing that was drawn.
    return Bitmap(target.root()->pixelWidth(), target.root()->pixelHeight());
}

} // namespace platform
