/*
 * Turns drawing calls in local coordinates into batches of pixel-space triangles for a back end. A
 * draw call applies the current state and view matrix and appends to the open batch, which is
 * closed when texture, blend, smoothing or clip changes. Closed batches are either submitted at
 * once or, when hidden parts are skipped, held back until a flush drops covered triangles and
 * joins neighbours. Changing the target, clearing, reading pixels and ending a frame flush first,
 * so that pending work lands where it was meant to. Render targets nest, each with its own states,
 * clips and view.
 */
#include "platform/display/Renderer.hpp"

#include "platform/display/RenderTexture.hpp"
#include "platform/display/Texture.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"

#include <SDL_log.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The list belongs to the current run state. Renderers append themselves on construction, so the
// newest one still alive is at the back.
std::vector<Renderer*>& liveRenderers() {
    struct Block {
        std::vector<Renderer*> value;
    };
    return platform::RunState::current().get<Block>().value;
}

std::uint8_t channel(std::uint32_t c, int shift) { return std::uint8_t((c >> shift) & 0xff); }

// Indices in a full batch end at 65535, the highest 16-bit value. The limit decides when to start
// a new batch; a single larger call still goes out whole.
constexpr std::size_t MAX_BATCH_VERTICES = 65536;
// Below this many pixels an opaque picture stays blended.
constexpr double MIN_UNBLENDED_PIXELS = 64 * 64;

PixelRect texelRect(const TextureData& data, double u0, double v0, double u1, double v1) {
    // Mirrored coordinates are put in order first. Rounding absorbs small errors of the division:
    // u from 0.25 to 0.5 on 256 pixels gives texels 64 to 128.
    int x0 = int(std::lround(std::min(u0, u1) * data.pixelWidth()));
    int x1 = int(std::lround(std::max(u0, u1) * data.pixelWidth()));
    int y0 = int(std::lround(std::min(v0, v1) * data.pixelHeight()));
    int y1 = int(std::lround(std::max(v0, v1) * data.pixelHeight()));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool nearWhole(double v) {
    return std::abs(v - std::round(v)) < 1e-3;
}

// Whether the quad shows one texel per pixel on whole pixels: every pixel centre then falls on a
// texel centre, so smoothing changes nothing and no pixel mixes in the transparent padding around
// the region (a smoothed picture elsewhere does, at its edges, and must stay blended there).
bool texelAligned(const Matrix& m, const Rectangle& content, const TextureData& data, double u0, double v0,
                  double u1, double v1) {
    if (m.b != 0 || m.c != 0) {
        return false;
    }
    double texW = std::abs(u1 - u0) * data.pixelWidth();
    double texH = std::abs(v1 - v0) * data.pixelHeight();
    Point corner = m.transformPoint(content.x, content.y);
    // A mirrored picture passes, since sizes are compared without sign. A 32-texel region drawn 64
    // pixels wide does not. With equal sizes and a whole first corner, the opposite corner is
    // whole too.
    return std::abs(std::abs(m.a) * content.width - texW) < 1e-3 &&
           std::abs(std::abs(m.d) * content.height - texH) < 1e-3 && nearWhole(corner.x) &&
           nearWhole(corner.y);
}
} // namespace

Renderer::Renderer() {
    // The bottom state stays for the renderer's life, so drawing can read the top of the stack
    // without checking for an empty one.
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
    // A frame left open is finished first, so its pending batches are still sent and its counters
    // stored.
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
    // Maps stage units to output pixels. A stage 800 wide shown in a view port at x = 100, 1600
    // wide, gets scale 2, so stage x = 10 lands on pixel 120.
    _view = Matrix::scaling(vp.width / _setup.stageWidth, vp.height / _setup.stageHeight);
    _view.translate(vp.x, vp.y);
    _states.assign(1, State{});
    _clips.clear();
    _targets.clear();
    _currentTarget = nullptr;
    bindTarget(nullptr);
    // Read again after binding the screen, because the reported size can depend on the bound
    // target.
    outputSize(_targetW, _targetH);
    _drawCalls = 0;
    _hiddenTriangles = 0;
    _filled = _blended = 0;
    _inFrame = true;
    onBeginFrame();
    // Counts the clips owned by the frame itself. popClipRect will not remove them and endFrame
    // does not report them as left over.
    _frameClips = 0;
    const bool letterboxed = vp.x > 0 || vp.y > 0 || vp.right() < w || vp.bottom() < h;
    if (!letterboxed) {
        if (setup.clearColor) {
            clearCurrent(0xFF000000u | *setup.clearColor);
        }
        return;
    }
    // The stage covers part of the output: the bars stay black and nothing reaches into them.
    clearCurrent(0xFF000000u);
    const Rectangle stageRect{0, 0, _setup.stageWidth, _setup.stageHeight};
    pushStageClipRect(stageRect);
    _frameClips = 1;
    if (setup.clearColor) {
        // The stage colour is drawn as a quad because a clear would also paint the bars.
        drawQuad(stageRect, *setup.clearColor);
    }
}

void Renderer::endFrame() {
    // Targets still open are closed one by one, which restores the screen's own states and clips
    // before they are checked below.
    while (!_targets.empty()) {
        ++_unbalancedFrames;
        endTarget();
    }
    finishBatch();
    if (_states.size() != 1 || _clips.size() != _frameClips) {
        ++_unbalancedFrames;
        // The first state is the permanent one, hence the minus one. Taking the minimum keeps the
        // unsigned clip difference from wrapping when fewer clips than expected remain.
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "display list: frame ended with %zu states and %zu clips pushed",
                    _states.size() - 1, _clips.size() - std::min(_clips.size(), _frameClips));
        _states.assign(1, State{});
    }
    _clips.clear();
    _lastFrameDrawCalls = _drawCalls;
    _lastFrameHiddenTriangles = _hiddenTriangles;
    _lastFrameFilled = _filled;
    _lastFrameBlended = _blended;
    _inFrame = false;
    onEndFrame();
}

void Renderer::pushState() { _states.push_back(_states.back()); }

void Renderer::popState() {
    // Surplus pops are ignored, so the base state survives.
    if (_states.size() > 1) {
        _states.pop_back();
    }
}

void Renderer::setBlendMode(BlendMode m) {
    // Auto leaves the mode inherited from the enclosing state in place.
    if (m != BlendMode::Auto) {
        _states.back().blend = m;
    }
}

void Renderer::concatColorMatrix(const ColorMatrix& m) {
    // The result is a new matrix, because states copied by pushState share the old one and
    // changing it in place would alter them too.
    auto total = std::make_shared<ColorMatrix>(m);
    if (auto& outer = _states.back().colorMatrix) {
        total->concat(*outer);
    }
    _states.back().colorMatrix = std::move(total);
}

// The rectangle becomes its bounds on the stage, so a rotated clip covers more than the rotated
// shape.
void Renderer::pushClipRect(const Rectangle& local) { pushStageClipRect(matrix().transformRect(local)); }

void Renderer::pushStageClipRect(const Rectangle& r) {
    Rectangle c = r;
    if (!_clips.empty()) {
        // Nested clips can only shrink. Without overlap the result is empty, and the state-based
        // draw calls then return early.
        c = c.intersection(_clips.back());
    }
    _clips.push_back(c);
}

void Renderer::popClipRect() {
    // On the screen the frame's own clip must stay. Inside a render target the list started empty,
    // so it may be emptied again.
    if (_clips.size() > (_targets.empty() ? _frameClips : 0)) {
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
    // Edges are rounded rather than the size, so adjoining clips still meet: 0..10.4 and
    // 10.4..20.8 become 0..10 and 10..21.
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.right())), y1 = int(std::lround(r.bottom()));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Returns the open batch prepared for the given settings, closing the previous one when they
// differ or it would grow too large. The caller must append its geometry right away, with indices
// offset by the vertices already there.
Renderer::Batch& Renderer::batchFor(const TextureData* texture, bool smoothing, std::size_t vertexCount,
                                    bool opaque, bool aligned) {
    BlendMode blend = _states.back().blend == BlendMode::Auto ? BlendMode::Normal : _states.back().blend;
    if (opaque && blend == BlendMode::Normal) {
        // Blending an opaque picture gives the picture: the same pixels without reading what is below.
        blend = BlendMode::None;
    }
    if (!texture) {
        // Smoothing means nothing without a texture; one fixed value lets solid shapes share a
        // batch.
        smoothing = true;
    }
    auto clip = pixelClip();
    if (!_batch.vertices.empty() &&
        (_batch.texture != texture || _batch.blend != blend || _batch.smoothing != smoothing || _batch.clip != clip ||
         _batch.vertices.size() + vertexCount > MAX_BATCH_VERTICES)) {
        closeBatch();
    }
    _batch.texture = texture;
    _batch.blend = blend;
    // A batch counts as aligned only while each draw in it is; an empty batch takes the value of
    // the new draw alone.
    _batch.aligned = (_batch.vertices.empty() || _batch.aligned) && aligned && skipHidden();
    _batch.smoothing = smoothing;
    _batch.clip = clip;
    return _batch;
}

void Renderer::closeBatch() {
    if (_batch.vertices.empty()) {
        return;
    }
    // Without hidden-surface skipping there is nothing to wait for, so the batch goes straight to
    // the back end.
    if (!skipHidden()) {
        noteSent(_batch);
        submit(_batch);
        ++_drawCalls;
        _batch.vertices.clear();
        _batch.indices.clear();
        return;
    }
    // Slots are reused from frame to frame; _pendingCount, not the vector's size, tells how many
    // hold live batches.
    if (_pendingCount == _pending.size()) {
        _pending.emplace_back();
    }
    // Swapping keeps every slot's capacity: a steady frame allocates nothing here.
    std::swap(_pending[_pendingCount++], _batch);
    _batch.vertices.clear();
    _batch.indices.clear();
}

void Renderer::finishBatch() {
    closeBatch();
    flushPending();
}

namespace {
// An axis-aligned rectangle drawn by the quad a, b, c, d (in either winding): its pixel rows and
// columns that any rasteriser fills, whatever its rule for pixels on an edge.
bool filledRect(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                int& x0, int& y0, int& x1, int& y1) {
    bool horizontalFirst = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
    bool verticalFirst = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
    if (!horizontalFirst && !verticalFirst) {
        return false;
    }
    // The first and third corners are opposite each other, whichever direction the quad runs.
    float left = std::min(a.x, c.x), right = std::max(a.x, c.x);
    float top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    // Rounds inwards to pixels that are covered completely: left 2.3 and right 10 give columns 3
    // to 9. A quad too thin to fill a pixel fails the final test.
    x0 = int(std::ceil(left));
    y0 = int(std::ceil(top));
    x1 = int(std::floor(right)) - 1;
    y1 = int(std::floor(bottom)) - 1;
    return x0 <= x1 && y0 <= y1;
}
} // namespace

// Drops triangles that later opaque quads cover completely. It walks batches and their indices
// from last drawn to first, so the covers collected so far are those drawn on top of the primitive
// in hand. Each primitive is tested before it may become a cover itself.
void Renderer::removeHidden() {
    // Bounds the work per primitive, as each one is compared with the covers found so far. Further
    // quads are still drawn; they just hide nothing.
    constexpr std::size_t MAX_COVERS = 64;
    _covers.clear();
    for (std::size_t bi = _pendingCount; bi-- > 0;) {
        Batch& b = _pending[bi];
        // The limits are inclusive pixel numbers, so a target 100 wide runs from 0 to 99.
        int cx0 = 0, cy0 = 0, cx1 = _targetW - 1, cy1 = _targetH - 1;
        if (b.clip) {
            cx0 = std::max(cx0, b.clip->x);
            cy0 = std::max(cy0, b.clip->y);
            cx1 = std::min(cx1, b.clip->x + b.clip->w - 1);
            cy1 = std::min(cy1, b.clip->y + b.clip->h - 1);
        }
        const bool unblended = b.blend == BlendMode::None;
        _keptRanges.clear();
        std::size_t end = b.indices.size();
        int dropped = 0;
        while (end >= 3) {
            const int* ix = b.indices.data();
            // Quads are pushed as (0 1 2 0 2 3); anything else goes triangle by triangle.
            bool quad = end >= 6 && ix[end - 6] == ix[end - 3] && ix[end - 4] == ix[end - 2];
            std::size_t start = end - (quad ? 6 : 3);
            float minX = b.vertices[ix[start]].x, maxX = minX;
            float minY = b.vertices[ix[start]].y, maxY = minY;
            for (std::size_t k = start + 1; k < end; ++k) {
                const RenderVertex& v = b.vertices[ix[k]];
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
            // Every pixel whose square the primitive's bounds touch, within the target and clip.
            int px0 = std::max(cx0, int(std::floor(minX))), px1 = std::min(cx1, int(std::ceil(maxX)) - 1);
            // Bounds round outwards, the opposite of covers, so doubt keeps a primitive: y from
            // 3.2 to 7 touches rows 3 to 6.
            int py0 = std::max(cy0, int(std::floor(minY))), py1 = std::min(cy1, int(std::ceil(maxY)) - 1);
            // An empty range means that the primitive lies outside the target or clip and can be
            // dropped without a cover.
            bool hidden = px0 > px1 || py0 > py1;
            for (std::size_t c = 0; !hidden && c < _covers.size(); ++c) {
                const Cover& cv = _covers[c];
                // One cover has to contain the whole range; two that hide it only together do not
                // count.
                hidden = px0 >= cv.x0 && px1 <= cv.x1 && py0 >= cv.y0 && py1 <= cv.y1;
            }
            if (hidden) {
                dropped += int(end - start) / 3;
            } else {
                _keptRanges.emplace_back(start, end);
                int x0, y0, x1, y1;
                // Blended batches never hide what is below. Offsets 0, 1, 2 and 5 pick the four
                // distinct corners out of the pattern 0 1 2 0 2 3.
                if (unblended && quad && _covers.size() < MAX_COVERS &&
                    filledRect(b.vertices[ix[start]], b.vertices[ix[start + 1]], b.vertices[ix[start + 2]],
                               b.vertices[ix[start + 5]], x0, y0, x1, y1)) {
                    // A cover hides only what it really paints, so the part cut off by the clip or
                    // target is removed.
                    x0 = std::max(x0, cx0);
                    y0 = std::max(y0, cy0);
                    x1 = std::min(x1, cx1);
                    y1 = std::min(y1, cy1);
                    if (x0 <= x1 && y0 <= y1) {
                        _covers.push_back({x0, y0, x1, y1});
                    }
                }
            }
            end = start;
        }
        if (dropped == 0) {
            continue;
        }
        _hiddenTriangles += dropped;
        _kept.clear();
        // The ranges were collected from back to front; reading them in reverse restores the
        // drawing order, which blending depends on. Vertices stay where they are, so the kept
        // indices remain valid.
        for (std::size_t r = _keptRanges.size(); r-- > 0;) {
            _kept.insert(_kept.end(), b.indices.begin() + std::ptrdiff_t(_keptRanges[r].first),
                         b.indices.begin() + std::ptrdiff_t(_keptRanges[r].second));
        }
        std::swap(b.indices, _kept);
    }
}

void Renderer::noteSent(const Batch& b) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
        const RenderVertex& p = b.vertices[std::size_t(b.indices[i])];
        const RenderVertex& q = b.vertices[std::size_t(b.indices[i + 1])];
        const RenderVertex& r = b.vertices[std::size_t(b.indices[i + 2])];
        // Half the cross product of two edges is the triangle's area: a 10 x 4 quad adds 20 twice.
        // Overlaps count each time, and parts outside the clip are included.
        area += std::abs(double(q.x - p.x) * double(r.y - p.y) - double(r.x - p.x) * double(q.y - p.y)) / 2;
    }
    _filled += area;
    if (b.blend != BlendMode::None) {
        _blended += area;
    }
}

// Sends the held batches in drawing order after removing hidden triangles. The variable open names
// the batch still collecting geometry, and equals _pendingCount while there is none.
void Renderer::flushPending() {
    if (_pendingCount > 0) {
        removeHidden();
        // Batches that only hidden ones kept apart join again.
        std::size_t open = _pendingCount;
        // Alignment is left out of the comparison, since a joined batch can simply lose the flag.
        auto sameState = [](const Batch& a, const Batch& b) {
            return a.texture == b.texture && a.blend == b.blend && a.smoothing == b.smoothing &&
                   a.clip == b.clip;
        };
        auto send = [this](Batch& b) {
            noteSent(b);
            submit(b);
            ++_drawCalls;
        };
        for (std::size_t i = 0; i < _pendingCount; ++i) {
            Batch& b = _pending[i];
            // Batches hidden entirely are stepped over, so their neighbours on either side can
            // meet.
            if (b.indices.empty()) {
                continue;
            }
            if (open < _pendingCount && sameState(_pending[open], b) &&
                _pending[open].vertices.size() + b.vertices.size() <= MAX_BATCH_VERTICES) {
                Batch& into = _pending[open];
                int base = int(into.vertices.size());
                into.vertices.insert(into.vertices.end(), b.vertices.begin(), b.vertices.end());
                into.aligned = into.aligned && b.aligned;
                for (int index : b.indices) {
                    // Indices shift by the vertices already present: with 8 of them, index 2
                    // becomes 10.
                    into.indices.push_back(base + index);
                }
                continue;
            }
            if (open < _pendingCount) {
                send(_pending[open]);
            }
            open = i;
        }
        if (open < _pendingCount) {
            send(_pending[open]);
        }
        // Cleared only after the loop, because an open batch is sent later than the step that
        // found it. Clearing keeps the buffers' capacity.
        for (std::size_t i = 0; i < _pendingCount; ++i) {
            _pending[i].vertices.clear();
            _pending[i].indices.clear();
        }
        _pendingCount = 0;
    }
    // Batches hold plain pointers to recoloured textures, so the owning references can go only
    // once the batches are submitted.
    _keepFiltered.clear();
}

void Renderer::drawQuad(const Rectangle& rect, std::uint32_t rgb) {
    if (!_clips.empty() && _clips.back().isEmpty()) {
        return;
    }
    const State& s = _states.back();
    std::uint32_t c = 0xFF000000u | rgb;
    if (s.colorMatrix) {
        // The matrix may change alpha as well as colour, so opacity is judged from the transformed
        // value.
        c = s.colorMatrix->transform(c);
    }
    double a = s.alpha * (channel(c, 24) / 255.0);
    std::uint8_t alpha8 = std::uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    // Local coordinates go through the object's matrix first and the view second, ending in target
    // pixels.
    Matrix m = s.matrix * _view;
    // The determinant is the area scale: a 32 x 32 quad at scale 2 covers 4 * 1024 = 4096 pixels
    // and just reaches the limit.
    bool opaque = alpha8 == 255 && skipHidden() &&
                  std::abs(m.determinant() * rect.width * rect.height) >= MIN_UNBLENDED_PIXELS;
    Batch& b = batchFor(nullptr, true, 4, opaque, true);
    int base = int(b.vertices.size());
    double xs[4] = {rect.x, rect.right(), rect.right(), rect.x};
    double ys[4] = {rect.y, rect.y, rect.bottom(), rect.bottom()};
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

// Appends one textured quad. Colour matrices are handled by a recoloured copy of the texture data
// where one is available, and opaque regions are detected so that they can replace blending and
// hide what lies below.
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
            // Without a recoloured copy the matrix is applied to the tint alone, and the alpha it
            // yields is masked away.
            tint = s.colorMatrix->transform(0xFF000000u | tint) & 0xFFFFFF;
        }
    }
    // The picture may fill just part of the requested rectangle, so the quad uses the content
    // area, moved to the rectangle's origin.
    Rectangle content = texture.contentRect(rect.width, rect.height);
    content.x += rect.x;
    content.y += rect.y;
    double u0, v0, u1, v1;
    texture.uv(u0, v0, u1, v1);
    Matrix m = s.matrix * _view;
    std::uint8_t alpha8 = std::uint8_t(std::lround(std::clamp(s.alpha, 0.0, 1.0) * 255));
    bool opaque = false;
    bool aligned = false;
    if (skipHidden()) {
        aligned = texelAligned(m, content, *data, u0, v0, u1, v1);
        // Unsmoothed or aligned, every pixel samples its own region only, so an opaque region
        // covers what is below; a small one stays blended, since a change of blend mode may cost
        // a draw call.
        if (alpha8 == 255 && (!smoothing || aligned) &&
            std::abs(m.determinant() * content.width * content.height) >= MIN_UNBLENDED_PIXELS) {
            PixelRect texels = texelRect(*data, u0, v0, u1, v1);
            opaque = texels.w > 0 && texels.h > 0 && regionOpaque(*data, texels);
        }
    }
    Batch& b = batchFor(data, smoothing, 4, opaque, aligned);
    if (filtered) {
        // The batch stores a bare pointer; this reference keeps the recoloured data alive until
        // the flush.
        _keepFiltered.push_back(filtered);
    }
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
    // Indices are checked before the batch is touched, so a throw leaves nothing half appended.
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
            // The recoloured texture already contains the matrix's effect; clearing cm keeps it
            // from being applied to the vertex colours as well.
            cm = nullptr;
        }
    }
    Batch& b = batchFor(data, smoothing, vertexCount);
    if (filtered) {
        _keepFiltered.push_back(filtered);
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
        // Vertex coordinates run over the texture's own region: u = 0.5 in a region from 0.25 to
        // 0.5 becomes 0.375.
        b.vertices.push_back({float(p.x), float(p.y), channel(c, 16), channel(c, 8), channel(c, 0),
                              std::uint8_t(std::lround(a * 255)), float(u0 + v.u * (u1 - u0)),
                              float(v0 + v.v * (v1 - v0))});
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        b.indices.push_back(base + indices[i]);
    }
}

// Takes geometry already in target pixels, so neither the state stack nor the view matrix applies;
// blend, clip and alignment come from the caller. It is closed as a batch of its own, though a
// flush may still join it to an equal neighbour.
void Renderer::drawPixelTriangles(const TextureData* texture, BlendMode blend, bool smoothing, bool aligned,
                                  const std::optional<PixelRect>& clip, const RenderVertex* vertices,
                                  std::size_t vertexCount, const int* indices, std::size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0 || (clip && (clip->w <= 0 || clip->h <= 0))) {
        return;
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || std::size_t(indices[i]) >= vertexCount) {
            throw RangeError("Vertex index out of range", 2006);
        }
    }
    // The assignments below overwrite the open batch, so what it holds must be closed first.
    closeBatch();
    _batch.texture = texture;
    _batch.blend = blend == BlendMode::Auto ? BlendMode::Normal : blend;
    _batch.smoothing = texture == nullptr || smoothing;
    _batch.aligned = aligned && skipHidden();
    _batch.clip = clip;
    _batch.vertices.assign(vertices, vertices + vertexCount);
    _batch.indices.assign(indices, indices + indexCount);
    closeBatch();
}

// Redirects drawing to a texture, saving the present states, clips and view for endTarget. Drawing
// inside starts from default state and no clip.
void Renderer::beginTarget(RenderTexture& target, bool clear, std::uint32_t argb) {
    // Pending batches belong to the old target, and hidden triangles are judged by its size, so
    // they go out before anything changes.
    finishBatch();
    _targets.push_back(TargetFrame{_currentTarget, std::move(_states), std::move(_clips), _view});
    _states.assign(1, State{});
    _clips.clear();
    // Local units are scaled to the texture's pixels: at scale 2, x = 10 lands on pixel 20.
    _view = Matrix::scaling(target.scale(), target.scale());
    _currentTarget = &target;
    _targetW = target.root()->pixelWidth();
    _targetH = target.root()->pixelHeight();
    bindTarget(&target);
    if (clear) {
        clearCurrent(argb);
    }
}

void Renderer::endTarget() {
    // Flushed while the texture is still bound; after rebinding, its batches would land in the
    // outer target.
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
    // After binding: SDL reports the bound target's size as the output's.
    if (_currentTarget) {
        _targetW = _currentTarget->root()->pixelWidth();
        _targetH = _currentTarget->root()->pixelHeight();
    } else {
        outputSize(_targetW, _targetH);
    }
}

void Renderer::clearTarget(std::uint32_t argb) {
    // Earlier draws go out first, otherwise they would appear on top of the clear.
    finishBatch();
    clearCurrent(argb);
}

Bitmap Renderer::readPixels(RenderTexture& target) {
    // Pending draws must reach the back end before pixels are read, or the result would lack them.
    finishBatch();
    return readTargetPixels(target);
}

double Renderer::focalLength() const {
    double w = _setup.stageWidth > 0 ? _setup.stageWidth : 1000.0; // before any frame: a plain default
    // The distance at which the field of view spans the stage width: 800 units at a right angle
    // give 400. The lower bound on the angle avoids dividing by zero.
    return w / (2.0 * std::tan(std::max(0.01, _setup.fieldOfView) / 2.0));
}

} // namespace platform
