#pragma once

#include "platform/display/BlendMode.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class RenderTexture;
class Texture;
class TextureData;

// A vertex of a custom display object, in its local coordinates: colour 0xAARRGGBB (straight
// alpha) and texture coordinates 0..1 over the texture's region.
struct Vertex {
    float x = 0, y = 0;
    std::uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};

// A vertex as the back end receives it: target pixels, 8-bit colour, root texture coordinates.
// The layout matches SDL_Vertex.
struct RenderVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// What a frame draws: the stage's size in points, the rectangle of the output it fills (empty:
// the whole output) and an optional clear colour (0xRRGGBB).
struct FrameSetup {
    double stageWidth = 0;
    double stageHeight = 0;
    Rectangle viewPort;
    std::optional<std::uint32_t> clearColor;
    double fieldOfView = 1.0;
};

// The drawing interface of the display list, with two back ends (SdlRenderer, NullRenderer).
//
// State: a stack of (matrix: local to stage points, alpha, blend mode, colour matrix). A
// container pushes, applies a child's transform, draws it and pops; a custom container may replace
// the matrix outright. Clip rectangles form a second stack, intersected as they nest, and apply to
// everything drawn while they are pushed, custom geometry included.
//
// Drawing is batched: consecutive primitives with the same texture, blend mode, smoothing and clip
// go to the back end as one draw call. Where the back end allows it, a frame's batches wait until
// the target changes or the frame ends, so that what a later opaque rectangle covers, and what lies
// outside the target, is left out, and neighbouring batches that then share their state merge.
// Pictures without transparent pixels drawn 1:1 (or unsmoothed) go without blending: the same
// pixels at a fraction of the fill cost.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer made last that is still alive (render textures draw with it).
    static Renderer* current();

    void beginFrame(const FrameSetup& setup);
    void endFrame();
    bool inFrame() const { return _inFrame; }

    // State stack.
    void pushState();
    void popState();
    std::size_t stateDepth() const { return _states.size(); }
    const Matrix& matrix() const { return _states.back().matrix; }
    // The current local space to the current target's pixels.
    Matrix pixelMatrix() const { return _states.back().matrix * _view; }
    void setMatrix(const Matrix& m) { _states.back().matrix = m; }
    // Applies `m` before the current matrix (a child's transform).
    void prependMatrix(const Matrix& m) { _states.back().matrix.prepend(m); }
    double alpha() const { return _states.back().alpha; }
    void setAlpha(double a) { _states.back().alpha = a; }
    void multiplyAlpha(double a) { _states.back().alpha *= a; }
    BlendMode blendMode() const { return _states.back().blend; }
    // Auto keeps the current mode.
    void setBlendMode(BlendMode m);
    const ColorMatrix* colorMatrix() const { return _states.back().colorMatrix.get(); }
    void concatColorMatrix(const ColorMatrix& m);

    // Clip stack: a rectangle in the current local space (its bounds after the matrix) or in stage
    // points. Nested clips intersect.
    void pushClipRect(const Rectangle& local);
    void pushStageClipRect(const Rectangle& stageRect);
    void popClipRect();
    std::size_t clipDepth() const { return _clips.size(); }
    std::optional<Rectangle> clipRect() const;

    // Primitives, in the current local space.
    void drawQuad(const Rectangle& rect, std::uint32_t rgb);
    // Shows the whole texture (frame included) stretched over `rect`, tinted by `tint` (0xRRGGBB).
    void drawTexture(const Texture& texture, const Rectangle& rect, std::uint32_t tint = 0xFFFFFF,
                     bool smoothing = true);
    // Custom geometry: triangles by index; uv over the texture's region. texture may be null.
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
                       std::size_t indexCount, bool smoothing = true);
    // Triangles already in the current target's pixels, drawn as given with the given looks and clip
    // (in the target's pixels; none: the whole target), whatever the state stack holds: for drawing
    // again what a recorder kept. `aligned`: every primitive shows one texel per pixel on whole pixels.
    void drawPixelTriangles(const TextureData* texture, BlendMode blend, bool smoothing, bool aligned,
                            const std::optional<PixelRect>& clip, const RenderVertex* vertices,
                            std::size_t vertexCount, const int* indices, std::size_t indexCount);
    // Where the back end lays every vertex on a whole pixel (SDL's software renderer truncates them),
    // moves the vertices of a batch of `texture` there, so that the batch drawn from them gives the
    // same pixels as drawn as it was, and moved by whole pixels gives them moved by as much. False
    // (nothing changed) where the back end places vertices between pixels, or would not draw the
    // batch as its triangles alone.
    virtual bool snapToPixels(const TextureData* /*texture*/, std::vector<RenderVertex>& /*vertices*/,
                              const std::vector<int>& /*indices*/) const {
        return false;
    }
    // Sends the pending batches to the back end ("finish the batch") so that direct drawing can follow.
    void finishBatch();
    // Leaving out hidden primitives and blending only where it shows; on by default where the back
    // end supports it. Off, every primitive is drawn as asked (for comparisons).
    void setSkipHidden(bool skip) { _skipHidden = skip; }
    bool skipHidden() const { return _skipHidden && cullsHidden(); }
    // Triangles left out as hidden in the frame being drawn, and in the last complete frame.
    int hiddenTriangles() const { return _hiddenTriangles; }
    int lastFrameHiddenTriangles() const { return _lastFrameHiddenTriangles; }
    // Pixels covered by what was sent in the last complete frame (the fill, overdraw included), in
    // total and blended.
    double lastFrameFilledPixels() const { return _lastFrameFilled; }
    double lastFrameBlendedPixels() const { return _lastFrameBlended; }

    // Render targets: what is drawn between begin and end goes into the texture, with a fresh
    // state and clip stack (matrix: the texture's points). They nest.
    void beginTarget(RenderTexture& target, bool clear, std::uint32_t argb = 0);
    void endTarget();
    bool drawingToTarget() const { return !_targets.empty(); }
    void clearTarget(std::uint32_t argb);

    // Puts the pixels on the device now, where the back end keeps textures there, rather than on
    // their first draw (a picture loaded ahead of the frame that shows it). Returns whether the
    // device holds them.
    virtual bool prepareTexture(const TextureData& /*data*/) { return false; }

    // Pixels of the current target (the screen between frames); an empty bitmap when the back end
    // has none.
    virtual Bitmap readPixels() = 0;
    // Pixels of a render texture.
    Bitmap readPixels(RenderTexture& target);

    // Draw calls of the frame being drawn, and of the last complete frame.
    int drawCalls() const { return _drawCalls; }
    int lastFrameDrawCalls() const { return _lastFrameDrawCalls; }
    // Frames that ended with an unbalanced state or clip stack (and were reset).
    int unbalancedFrames() const { return _unbalancedFrames; }

    // The frame's stage and projection (for drawing 3D containers).
    double stageWidth() const { return _setup.stageWidth; }
    double stageHeight() const { return _setup.stageHeight; }
    double fieldOfView() const { return _setup.fieldOfView; }
    // Distance of the eye from the stage plane, in stage points.
    double focalLength() const;
    // Output pixels per stage point in the current target.
    double contentScale() const { return _view.a; }
    // The set-up of the frame being drawn, and the size in pixels of the current target.
    const FrameSetup& frameSetup() const { return _setup; }
    int targetPixelWidth() const { return _targetW; }
    int targetPixelHeight() const { return _targetH; }
    // Nothing but the clear has been drawn in the frame so far (neither sent nor waiting).
    bool nothingDrawnYet() const { return _drawCalls == 0 && _pendingCount == 0 && _batch.vertices.empty(); }

protected:
    struct Batch {
        const TextureData* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool smoothing = true;
        // Every primitive shows one texel per pixel on whole pixels: smoothing changes nothing,
        // so the back end may sample without it (cheaper, the same pixels).
        bool aligned = false;
        std::optional<PixelRect> clip;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };

    // Back-end hooks.
    virtual void submit(const Batch& batch) = 0;
    // Output size in pixels of the screen.
    virtual void outputSize(int& w, int& h) = 0;
    virtual void bindTarget(RenderTexture* target) = 0;
    virtual void clearCurrent(std::uint32_t argb) = 0;
    virtual Bitmap readTargetPixels(RenderTexture& target) = 0;
    virtual void onBeginFrame() {}
    virtual void onEndFrame() {}
    // True when every pixel of `texels` (a rectangle of the picture's pixels) is fully opaque; a
    // back end that cannot tell says false, and the picture is blended.
    virtual bool regionOpaque(const TextureData& /*data*/, const PixelRect& /*texels*/) { return false; }
    // Whether the back end draws what it is sent exactly as the pixels demand (a real device), so that
    // hidden primitives may be left out and opaque ones drawn unblended; a recorder says false.
    virtual bool cullsHidden() const { return false; }

private:
    struct State {
        Matrix matrix;
        double alpha = 1.0;
        BlendMode blend = BlendMode::Normal;
        std::shared_ptr<const ColorMatrix> colorMatrix;
    };
    struct TargetFrame {
        RenderTexture* texture = nullptr;
        std::vector<State> states;
        std::vector<Rectangle> clips;
        Matrix view;
    };

    // Resolves texture and colour-matrix state into a batch key; starts a new batch when it differs.
    // `opaque`: the primitive covers what is below, so blending can be left out.
    Batch& batchFor(const TextureData* texture, bool smoothing, std::size_t vertexCount, bool opaque = false,
                    bool aligned = false);
    // Closes the open batch (it waits with the frame's others) and sends what waits.
    void closeBatch();
    void flushPending();
    // Drops the triangles of waiting batches that later unblended rectangles cover or that lie
    // outside the target.
    void removeHidden();
    std::optional<PixelRect> pixelClip() const;

    std::vector<State> _states;
    std::vector<Rectangle> _clips; // in the current target's points
    std::size_t _frameClips = 0;   // the frame's own clip at the bottom of the screen's stack
    std::vector<TargetFrame> _targets;
    RenderTexture* _currentTarget = nullptr;
    Matrix _view; // target points to target pixels
    FrameSetup _setup;
    Batch _batch;
    std::vector<Batch> _pending; // closed batches waiting; the first _pendingCount are in use
    std::size_t _pendingCount = 0;
    struct Cover {
        int x0, y0, x1, y1; // pixel columns and rows, inclusive
    };
    std::vector<Cover> _covers;
    std::vector<int> _kept;
    std::vector<std::pair<std::size_t, std::size_t>> _keptRanges;
    int _targetW = 0; // pixels of the current target
    int _targetH = 0;
    bool _skipHidden = true;
    bool _inFrame = false;
    int _drawCalls = 0;
    int _lastFrameDrawCalls = 0;
    int _hiddenTriangles = 0;
    int _lastFrameHiddenTriangles = 0;
    int _unbalancedFrames = 0;
    double _filled = 0, _blended = 0, _lastFrameFilled = 0, _lastFrameBlended = 0;
    void noteSent(const Batch& b);
    std::vector<std::shared_ptr<TextureData>> _keepFiltered; // colour-filtered copies the waiting batches use
};

} // namespace platform
