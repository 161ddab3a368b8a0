#include "platform/display/Renderer.hpp"

#include "platform/display/RenderTexture.hpp"
#include "platform/display/Texture.hpp"
#include "platform/error/Error.hpp"

#include <SDL_log.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> list;
    return list;
}

std::uint8_t channel(std::uint32_t c, int shift) { return std::uint8_t((c >> shift) & 0xff); }

constexpr std::size_t MAX_BATCH_VERTICES = 65536;
} // namespace

Renderer::Renderer() {
    _states.push_back(State{});
    liveRenderers().push_back(this);
}

Renderer::~Renderer() {
    auto& l = liveRenderers();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Renderer* Renderer::current() {
    auto& l = liveRenderers();
    return l.empty() ? nullptr : l.back();
}

void Renderer::beginFrame(const FrameSetup& setup) {
    if (_inFrame) {
        endFrame();
    }
    _setup = setup;
    int w = 0, h = 0;
    outputSize(w, h);
    if (_setup.stageWidth <= 0 || _setup.stageHeight <= 0) {
        _setup.stageWidth = w;
        _setup.stageHeight = h;
    }
    Rectangle vp = setup.viewPort.isEmpty() ? Rectangle{0, 0, double(w), double(h)} : setup.viewPort;
    _view = Matrix::scaling(vp.width / _setup.stageWidth, vp.height / _setup.stageHeight);
    _view.translate(vp.x, vp.y);
    _states.assign(1, State{});
    _clips.clear();
    _targets.clear();
    _currentTarget = nullptr;
    bindTarget(nullptr);
    _drawCalls = 0;
    _inFrame = true;
    onBeginFrame();
    if (setup.clearColor) {
        clearCurrent(0xFF000000u | *setup.clearColor);
    }
}

void Renderer::endFrame() {
    while (!_targets.empty()) {
        ++_unbalancedFrames;
        endTarget();
    }
    finishBatch();
    if (_states.size() != 1 || !_clips.empty()) {
        ++_unbalancedFrames;
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "display list: frame ended with %zu states and %zu clips pushed",
                    _states.size() - 1, _clips.size());
        _states.assign(1, State{});
        _clips.clear();
    }
    _lastFrameDrawCalls = _drawCalls;
    _inFrame = false;
    onEndFrame();
}

void Renderer::pushState() { _states.push_back(_states.back()); }

void Renderer::popState() {
    if (_states.size() > 1) {
        _states.pop_back();
    }
}

void Renderer::setBlendMode(BlendMode m) {
    if (m != BlendMode::Auto) {
        _states.back().blend = m;
    }
}

void Renderer::concatColorMatrix(const ColorMatrix& m) {
    auto total = std::make_shared<ColorMatrix>(m);
    if (auto& outer = _states.back().colorMatrix) {
        total->concat(*outer);
    }
    _states.back().colorMatrix = std::move(total);
}

void Renderer::pushClipRect(const Rectangle& local) { pushStageClipRect(matrix().transformRect(local)); }

void Renderer::pushStageClipRect(const Rectangle& r) {
    Rectangle c = r;
    if (!_clips.empty()) {
        c = c.intersection(_clips.back());
    }
    _clips.push_back(c);
}

void Renderer::popClipRect() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
}

std::optional<Rectangle> Renderer::clipRect() const {
    if (_clips.empty()) {
        return std::nullopt;
    }
    return _clips.back();
}

std::optional<PixelRect> Renderer::pixelClip() const {
    if (_clips.empty()) {
        return std::nullopt;
    }
    Rectangle r = _view.transformRect(_clips.back());
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.right())), y1 = int(std::lround(r.bottom()));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Renderer::Batch& Renderer::batchFor(const TextureData* texture, bool smoothing, std::size_t vertexCount) {
    BlendMode blend = _states.back().blend == BlendMode::Auto ? BlendMode::Normal : _states.back().blend;
    if (!texture) {
        smoothing = true;
    }
    auto clip = pixelClip();
    if (!_batch.vertices.empty() &&
        (_batch.texture != texture || _batch.blend != blend || _batch.smoothing != smoothing || _batch.clip != clip ||
         _batch.vertices.size() + vertexCount > MAX_BATCH_VERTICES)) {
        finishBatch();
    }
    _batch.texture = texture;
    _batch.blend = blend;
    _batch.smoothing = smoothing;
    _batch.clip = clip;
    return _batch;
}

void Renderer::finishBatch() {
    if (_batch.vertices.empty()) {
        return;
    }
    submit(_batch);
    ++_drawCalls;
    _batch.vertices.clear();
    _batch.indices.clear();
}

void Renderer::drawQuad(const Rectangle& rect, std::uint32_t rgb) {
    if (!_clips.empty() && _clips.back().isEmpty()) {
        return;
    }
    const State& s = _states.back();
    std::uint32_t c = 0xFF000000u | rgb;
    if (s.colorMatrix) {
        c = s.colorMatrix->transform(c);
    }
    double a = s.alpha * (channel(c, 24) / 255.0);
    Batch& b = batchFor(nullptr, true, 4);
    Matrix m = s.matrix * _view;
    int base = int(b.vertices.size());
    double xs[4] = {rect.x, rect.right(), rect.right(), rect.x};
    double ys[4] = {rect.y, rect.y, rect.bottom(), rect.bottom()};
    std::uint8_t alpha8 = std::uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    // Texture coordinates over the whole (white) texture a back end may draw solid colour with.
    float us[4] = {0, 1, 1, 0};
    float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Point p = m.transformPoint(xs[i], ys[i]);
        b.vertices.push_back({float(p.x), float(p.y), channel(c, 16), channel(c, 8), channel(c, 0), alpha8, us[i], vs[i]});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) {
        b.indices.push_back(base + i);
    }
}

void Renderer::drawTexture(const Texture& texture, const Rectangle& rect, std::uint32_t tint, bool smoothing) {
    if (texture.disposed() || (!_clips.empty() && _clips.back().isEmpty())) {
        return;
    }
    const State& s = _states.back();
    const TextureData* data = texture.root().get();
    std::shared_ptr<TextureData> filtered;
    if (s.colorMatrix && !s.colorMatrix->isIdentity()) {
        filtered = texture.root()->colorFiltered(*s.colorMatrix);
        if (filtered) {
            data = filtered.get();
        } else {
            tint = s.colorMatrix->transform(0xFF000000u | tint) & 0xFFFFFF;
        }
    }
    Batch& b = batchFor(data, smoothing, 4);
    if (filtered) {
        _keepFiltered = filtered;
    }
    Rectangle content = texture.contentRect(rect.width, rect.height);
    content.x += rect.x;
    content.y += rect.y;
    double u0, v0, u1, v1;
    texture.uv(u0, v0, u1, v1);
    Matrix m = s.matrix * _view;
    std::uint8_t alpha8 = std::uint8_t(std::lround(std::clamp(s.alpha, 0.0, 1.0) * 255));
    double xs[4] = {content.x, content.right(), content.right(), content.x};
    double ys[4] = {content.y, content.y, content.bottom(), content.bottom()};
    double us[4] = {u0, u1, u1, u0};
    double vs[4] = {v0, v0, v1, v1};
    int base = int(b.vertices.size());
    for (int i = 0; i < 4; ++i) {
        Point p = m.transformPoint(xs[i], ys[i]);
        b.vertices.push_back({float(p.x), float(p.y), channel(tint, 16), channel(tint, 8), channel(tint, 0), alpha8,
                              float(us[i]), float(vs[i])});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) {
        b.indices.push_back(base + i);
    }
}

void Renderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                             const int* indices, std::size_t indexCount, bool smoothing) {
    if ((texture && texture->disposed()) || vertexCount == 0 || indexCount == 0 ||
        (!_clips.empty() && _clips.back().isEmpty())) {
        return;
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || std::size_t(indices[i]) >= vertexCount) {
            throw RangeError("Vertex index out of range", 2006);
        }
    }
    const State& s = _states.back();
    const TextureData* data = texture ? texture->root().get() : nullptr;
    std::shared_ptr<TextureData> filtered;
    const ColorMatrix* cm = (s.colorMatrix && !s.colorMatrix->isIdentity()) ? s.colorMatrix.get() : nullptr;
    if (cm && texture) {
        filtered = texture->root()->colorFiltered(*cm);
        if (filtered) {
            data = filtered.get();
            cm = nullptr;
        }
    }
    Batch& b = batchFor(data, smoothing, vertexCount);
    if (filtered) {
        _keepFiltered = filtered;
    }
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        texture->uv(u0, v0, u1, v1);
    }
    Matrix m = s.matrix * _view;
    int base = int(b.vertices.size());
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        std::uint32_t c = cm ? cm->transform(v.color) : v.color;
        Point p = m.transformPoint(v.x, v.y);
        double a = std::clamp(channel(c, 24) / 255.0 * s.alpha, 0.0, 1.0);
        b.vertices.push_back({float(p.x), float(p.y), channel(c, 16), channel(c, 8), channel(c, 0),
                              std::uint8_t(std::lround(a * 255)), float(u0 + v.u * (u1 - u0)),
                              float(v0 + v.v * (v1 - v0))});
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        b.indices.push_back(base + indices[i]);
    }
}

void Renderer::beginTarget(RenderTexture& target, bool clear, std::uint32_t argb) {
    finishBatch();
    _targets.push_back(TargetFrame{_currentTarget, std::move(_states), std::move(_clips), _view});
    _states.assign(1, State{});
    _clips.clear();
    _view = Matrix::scaling(target.scale(), target.scale());
    _currentTarget = &target;
    bindTarget(&target);
    if (clear) {
        clearCurrent(argb);
    }
}

void Renderer::endTarget() {
    finishBatch();
    if (_targets.empty()) {
        return;
    }
    TargetFrame f = std::move(_targets.back());
    _targets.pop_back();
    _states = std::move(f.states);
    _clips = std::move(f.clips);
    _view = f.view;
    _currentTarget = f.texture;
    bindTarget(_currentTarget);
}

void Renderer::clearTarget(std::uint32_t argb) {
    finishBatch();
    clearCurrent(argb);
}

Bitmap Renderer::readPixels(RenderTexture& target) {
    finishBatch();
    return readTargetPixels(target);
}

double Renderer::focalLength() const {
    double w = _setup.stageWidth > 0 ? _setup.stageWidth : 1000.0; // before any frame: a plain default
    return w / (2.0 * std::tan(std::max(0.01, _setup.fieldOfView) / 2.0));
}

} // namespace platform
