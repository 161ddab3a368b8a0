#pragma once

#include "platform/display/BlendMode.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Texture.hpp"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace rinkmash {

// The container of the split screen's layers: it draws its whole content twice, in the left half
// with the left transform and clip, then in the right half with the right ones. Both passes draw
// the same children; nothing is copied.
//
// Flattened, the first render after the request compiles the content into cached batches, which
// both passes then draw in place of the children until it is unflattened: the content stands still
// as it was at that render.
//
// Otherwise each half keeps what stands still at the bottom of its picture (the sky, the stands) in
// a picture of its own: the layers' children are pieces in drawing order, and the longest run of
// leading pieces that drew exactly the same as in the frame before is drawn once into that half's
// render texture, which later frames copy in its place while those pieces keep drawing the same (a
// piece that moves, or a camera that moves them, draws them again). Turned a quarter turn, every
// piece costs the software renderer a triangle fill; the copy costs a plain blit, and gives the
// same pixels. Pieces are the children of the layers, and of the plain containers in them.
//
// Where the back end lays vertices on whole pixels (the software renderer), a piece after the copied
// ones that touches only pixels of the picture and of tiles looks there the same whenever it draws
// the same on whole pixels over the same tiles: a piece that stood still a frame is drawn once over
// that part of the picture and those tiles into a tile of its own, which later frames copy in its
// place while it draws that way again (a bobbing crowd comes back to the same few places, the
// banner and the boards over them stand still). A tile is made once the piece stood still over the
// same tiles for a frame, and a piece whose tiles are hardly copied again gets none for a while.
// Tiles follow the picture: redrawn, it drops them; a tile unused for a while goes, and a half keeps
// at most a screen's worth.
class SplitScreenSprite : public platform::Sprite {
public:
    SplitScreenSprite();
    ~SplitScreenSprite() override;
    SplitScreenSprite(const SplitScreenSprite&) = delete;
    SplitScreenSprite& operator=(const SplitScreenSprite&) = delete;

    // Frames a tile may go unused before it goes; tiles any piece may have made before its tiles must
    // be copied as often as made; frames between the halvings of those counts.
    static constexpr int TILE_UNUSED_FRAMES = 600;
    static constexpr int FREE_TILES_PER_PIECE = 4;
    static constexpr int TILE_USES_HALVED_EVERY = 240;

    // Sent to every descendant when a flatten is requested.
    static constexpr const char* FLATTEN = "flatten";

    const platform::Matrix& leftTransformMatrix() const { return _left; }
    void setLeftTransformMatrix(const platform::Matrix& m) { _left = m; }
    const platform::Matrix& rightTransformMatrix() const { return _right; }
    void setRightTransformMatrix(const platform::Matrix& m) { _right = m; }

    // Stage coordinates.
    platform::Rectangle leftClipRect;
    platform::Rectangle rightClipRect;

    void flatten();
    // Drops the cached batches: the children are drawn again.
    void unflatten();
    bool isFlattened() const { return _compiled || _flattenRequested; }
    std::size_t cachedBatches() const { return _batches.size(); }

    void render(platform::Renderer& renderer) override;

    // Passes drawn since the sprite was made (one frame draws two).
    int passesDrawn() const { return _passes; }

    // The backdrop cache (on unless switched off; off, every piece is drawn every pass).
    void setBackdropCacheEnabled(bool on);
    bool backdropCacheEnabled() const { return _backdropCache; }
    // Pieces the last frame's pass copied from its half's cache (0: the left half, 1: the right).
    std::size_t piecesFromCache(int half) const;
    // Pieces the last frame's pass copied from tiles of their own (0: the left half, 1: the right),
    // and the tiles a half holds.
    std::size_t piecesFromTiles(int half) const;
    std::size_t tilesHeld(int half) const;
    // Times a half's cache was drawn afresh.
    int backdropRedraws() const { return _backdropRedraws; }

    // One cached batch: its triangles in this container's space, with their picture and looks.
    struct CachedBatch {
        platform::TexturePtr texture; // none for solid colour
        platform::BlendMode blend = platform::BlendMode::Auto;
        bool smoothing = true;
        std::optional<platform::Rectangle> clip; // an inner clip, in this container's space
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
    };

private:
    struct Piece;
    struct PieceRecord;
    struct Backdrop;
    struct Tile;

    void pass(platform::Renderer& renderer, const platform::Matrix& parent, const platform::Matrix& transform,
              const platform::Rectangle& clip, Backdrop* backdrop);
    // Whether this frame can copy cached pieces: the halves draw straight onto the cleared screen.
    bool cacheUsable(const platform::Renderer& renderer) const;
    void collectPieces();
    void collectFrom(platform::DisplayObjectContainer& container,
                     std::vector<platform::DisplayObjectContainer*>& chain);
    void drawPieces(platform::Renderer& renderer, std::size_t from, std::size_t to,
                    std::vector<PieceRecord>* record) const;
    void drawThroughBackdrop(platform::Renderer& renderer, Backdrop& backdrop);
    // The pieces from `from` on, over the half's copied picture: each from its tile where it can be.
    void drawOverPicture(platform::Renderer& renderer, Backdrop& backdrop, std::size_t from);
    static const Tile* findTile(Backdrop& backdrop, const PieceRecord& piece, const std::vector<int>& under);
    static const Tile* makeTile(platform::Renderer& renderer, Backdrop& backdrop, const PieceRecord& piece,
                                std::vector<int> under, const platform::PixelRect& area);
    // The tile where it lies on the screen, moved by the origin given.
    static void copyTile(platform::Renderer& renderer, const Tile& tile, int originX, int originY);
    static void dropTiles(Backdrop& backdrop);
    void compile();
    void drawCached(platform::Renderer& renderer) const;

    platform::Matrix _left;
    platform::Matrix _right;
    int _passes = 0;
    std::vector<CachedBatch> _batches;
    bool _flattenRequested = false;
    bool _compiled = false;
    bool _backdropCache = true;
    int _backdropRedraws = 0;
    // This frame's pieces, and the first layer whose children cannot be drawn on their own.
    std::vector<Piece> _pieces;
    int _firstWholeLayer = 0;
    std::array<std::unique_ptr<Backdrop>, 2> _backdrops;
};

} // namespace rinkmash
