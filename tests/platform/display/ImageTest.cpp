/*
 * Tests the way from picture files to drawn images: loading bitmaps, cutting an atlas page into
 * named textures, mapping them onto an image's quad and stepping through them as a clip. Tests
 * that need files write them into a temporary directory first and read them back through the
 * loaders. Geometry is checked on the vertices and texture coordinates that a recording renderer
 * keeps, so no window is needed.
 */
#include "platform/display/Image.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"

#include "DisplayTestSupport.hpp"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;
using platform::test::expectPointNear;

namespace {

// Puts the object on a fresh stage and renders one frame, expecting a single draw call. The result
// refers into the renderer's record, which the next call with the same renderer clears, so finish
// with one result before asking for another.
const NullRenderer::DrawCall& drawOne(NullRenderer& r, const std::shared_ptr<DisplayObject>& o) {
    auto stage = Stage::create(200, 200);
    stage->addChild(o);
    r.clearRecord();
    stage->renderFrame(r);
    EXPECT_EQ(r.calls().size(), 1u);
    return r.calls().front();
}

// A page of four 8 x 8 cells in different colours and its description.
std::string writeAtlas(const std::filesystem::path& dir) {
    Bitmap page(16, 16);
    page.fillRect(0, 0, 8, 8, 0xFFFF0000);
    page.fillRect(8, 0, 8, 8, 0xFF00FF00);
    page.fillRect(0, 8, 8, 8, 0xFF0000FF);
    page.fillRect(8, 8, 8, 8, 0xFFFFFFFF);
    page.savePng((dir / "page.png").string());
    // The run regions are listed out of order so that sorted queries have something to sort. The
    // negative frame offsets of "puck" mean its 8 x 8 pixels sit 2 right and 4 down inside a 12 x
    // 16 frame. The temporary stream closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir / "page.json") << R"({"image": "page.png", "regions": [
        {"name": "run_2", "x": 8, "y": 0, "width": 8, "height": 8},
        {"name": "run_1", "x": 0, "y": 0, "width": 8, "height": 8},
        {"name": "run_3", "x": 0, "y": 8, "width": 8, "height": 8},
        {"name": "puck", "x": 8, "y": 8, "width": 8, "height": 8,
         "frameX": -2, "frameY": -4, "frameWidth": 12, "frameHeight": 16}]})";
    return (dir / "page.json").string();
}

// The process id keeps test programs running side by side apart. Within one process the path is
// the same each time, so two of these must not be alive together: the first to go would delete the
// other's files.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("rinkmash-display-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(Image, TextureSetterKeepsTheSizeAndReadjustAdoptsTheNewOne) {
    auto small = Texture::empty(20, 10);
    auto big = Texture::empty(64, 32);
    auto img = std::make_shared<Image>(small);
    img->setScale(2);
    // The quad keeps its 20 x 10 base, shown as 40 x 20 at scale 2. After readjustSize the base is
    // 64 x 32, hence 128 x 64, and a width of 32 then means scale 32 / 64 = 0.5.
    img->setTexture(big);
    EXPECT_DOUBLE_EQ(img->width(), 40);
    EXPECT_DOUBLE_EQ(img->height(), 20);
    img->readjustSize();
    EXPECT_DOUBLE_EQ(img->width(), 128);
    EXPECT_DOUBLE_EQ(img->height(), 64);
    img->setWidth(32);
    EXPECT_DOUBLE_EQ(img->scaleX(), 0.5);
}

TEST(Image, TrimmedRegionsAndSourceRectanglesMapOntoTheQuad) {
    TempDir dir;
    auto atlas = TextureAtlas::fromJsonFile(writeAtlas(dir.path));
    auto puck = atlas.getTexture("puck");
    ASSERT_TRUE(puck);
    EXPECT_DOUBLE_EQ(puck->width(), 12);
    EXPECT_DOUBLE_EQ(puck->height(), 16);
    NullRenderer r(200, 200);
    auto img = std::make_shared<Image>(puck);
    const auto& c = drawOne(r, img);
    // The 8 x 8 region sits at (2, 4) in its 12 x 16 frame.
    expectPointNear({c.vertices[0].x, c.vertices[0].y}, {2, 4});
    // Vertex 2 is the corner opposite vertex 0: (2 + 8, 4 + 8). The region starts at x 8 of the
    // 16-pixel page, so u is 0.5 there, and it ends at the page's bottom, so v is 1.
    expectPointNear({c.vertices[2].x, c.vertices[2].y}, {10, 12});
    EXPECT_FLOAT_EQ(c.vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(c.vertices[2].v, 1.0f);

    // The top half of the frame: padding 4, then half of the region's rows.
    img->setSourceRect(Rectangle{0, 0, 12, 8});
    img->readjustSize();
    EXPECT_DOUBLE_EQ(img->height(), 8);
    const auto& half = drawOne(r, img);
    expectPointNear({half.vertices[0].x, half.vertices[0].y}, {2, 4});
    expectPointNear({half.vertices[2].x, half.vertices[2].y}, {10, 8});
    // Four of the region's eight rows remain, so v ends at (8 + 4) / 16.
    EXPECT_FLOAT_EQ(half.vertices[2].v, 0.75f);
}

// Pictures come in two ways: a PNG straight into the bitmap, anything else through the image
// library's surfaces, converted to RGBA. Both give the same pixels, and a file that is no picture
// is an IOError naming it.
TEST(Bitmap, PicturesLoadAsPngOrThroughTheImageLibrary) {
    TempDir dir;
    Bitmap picture(3, 2);
    picture.fillRect(0, 0, 1, 2, 0xFFFF0000);
    picture.fillRect(1, 0, 1, 2, 0xFF00FF00);
    picture.fillRect(2, 0, 1, 2, 0xFF0000FF);
    const std::string png = (dir.path / "p.png").string();
    picture.savePng(png);

    // The surface borrows the bitmap's pixels instead of copying them, so the picture must outlive
    // it, and freeing the surface leaves the pixels alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.data()), picture.width(),
                                           picture.height(), 32, picture.pitch(), SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string bmp = (dir.path / "p.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0);
    SDL_FreeSurface(surface);

    for (const std::string& path : {png, bmp}) {
        SCOPED_TRACE(path);
        Bitmap loaded = Bitmap::loadPng(path);
        ASSERT_EQ(loaded.width(), 3);
        ASSERT_EQ(loaded.height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(loaded.getPixel(x, y), picture.getPixel(x, y)) << x << "," << y;
            }
        }
    }

    const std::string text = (dir.path / "p.txt").string();
    std::ofstream(text) << "no picture";
    try {
        Bitmap::loadPng(text);
        FAIL() << "a text file loaded as a picture";
    } catch (const IOError& e) {
        EXPECT_EQ(e.errorID(), 2035);
        EXPECT_NE(std::string(e.what()).find(text), std::string::npos);
    }
}

// A damaged header that declares a huge picture is refused before any pixel memory is taken.
TEST(Bitmap, APngDeclaringAHugePictureIsRefusedBeforeItsPixelsAreAllocated) {
    TempDir dir;
    const std::string path = (dir.path / "huge.png").string();
    Bitmap(2, 2, 0xFF336699).savePng(path);
    std::string bytes;
    {
        // The inner scope closes the input before the same path is rewritten below.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The IHDR chunk: length at 8, type at 12, width and height at 16 and 20, its CRC at 29.
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    // PNG stores its integers with the highest byte first.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + std::size_t(i)] = static_cast<char>(v >> (24 - 8 * i));
        }
    };
    constexpr std::uint32_t side = 60000; // 14 GB of RGBA
    put32(16, side);
    put32(20, side);
    // CRC-32 over the chunk's type and its 13 data bytes, 12 to 28. With a stale checksum the file
    // could be rejected as corrupt, and the size check would go untested.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int k = 0; k < 8; ++k) {
            // The mask is all ones when the low bit is set and zero otherwise, so the polynomial
            // is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    put32(29, ~crc);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    try {
        Bitmap::loadPng(path);
        FAIL() << "a 60000x60000 picture loaded";
    } catch (const IOError& e) {
        EXPECT_EQ(e.errorID(), 2035);
        // The text file above fails with the same error ID, so the message has to show that size
        // was the reason.
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

TEST(TextureAtlas, PrefixQueriesAreSortedAndScaleApplies) {
    TempDir dir;
    std::string json = writeAtlas(dir.path);
    // Scale 2 halves sizes and positions: run_2, at x 8 and 8 pixels wide on the page, becomes x 4
    // and width 4. The bitmap itself stays unscaled, so its green cell is still read at (9, 1).
    auto atlas = TextureAtlas::fromJsonFile(json, 2.0);
    EXPECT_EQ(atlas.getNames("run_"), (std::vector<std::string>{"run_1", "run_2", "run_3"}));
    auto frames = atlas.getTextures("run_");
    ASSERT_EQ(frames.size(), 3u);
    // Compares pointers: both queries must hand out the same texture object.
    EXPECT_EQ(frames[0], atlas.getTexture("run_1"));
    EXPECT_DOUBLE_EQ(frames[1]->width(), 4); // 8 pixels at scale 2
    EXPECT_EQ(*atlas.getRegion("run_2"), (Rectangle{4, 0, 4, 4}));
    EXPECT_EQ(atlas.getTexture("nope"), nullptr);
    EXPECT_TRUE(atlas.getTextures("zzz").empty());
    // Pixels came through the PNG.
    ASSERT_NE(atlas.page(0)->root()->bitmap(), nullptr);
    EXPECT_EQ(atlas.page(0)->root()->bitmap()->getPixel(9, 1), 0xFF00FF00u);

    std::ofstream(dir.path / "bad.json") << "{\"image\": \"page.png\", \"regions\": [{\"name\": 3}]}";
    EXPECT_THROW(TextureAtlas::fromJsonFile((dir.path / "bad.json").string()), ArgumentError);
    EXPECT_THROW(TextureAtlas::fromJsonFile((dir.path / "missing.json").string()), IOError);
    // A second page adds its regions.
    atlas.addPage(Texture::empty(10, 10), R"({"regions": [{"name": "extra", "x": 0, "y": 0, "width": 5, "height": 5}]})");
    EXPECT_EQ(atlas.numPages(), 2);
    EXPECT_DOUBLE_EQ(atlas.getTexture("extra")->width(), 5);
}

TEST(MovieClip, StepsThroughFramesAndCompletesOnce) {
    std::vector<TexturePtr> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(Texture::empty(10, 10));
    }
    // Four frames at 10 per second last 0.4 s. After 0.25 s the clip shows frame 2. Another 0.2 s
    // passes the end, so without looping it holds frame 3 and completes, and further time must not
    // complete it again.
    auto clip = std::make_shared<MovieClip>(frames, 10);
    clip->setLoop(false);
    int completions = 0;
    clip->onComplete.add([&] { ++completions; });
    Juggler juggler;
    juggler.add(clip);
    juggler.advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->texture(), frames[2]);
    juggler.advanceTime(0.2);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    juggler.advanceTime(1);
    EXPECT_EQ(completions, 1);

    clip->setLoop(true);
    // Stopping rewinds the clip, so 0.45 s from the start wraps once, adding one completion, and
    // ends 0.05 s into frame 0. The clip is still in the juggler, so it needs no second add.
    clip->stop();
    clip->play();
    juggler.advanceTime(0.45);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_THROW(MovieClip({}, 10), ArgumentError);
}
