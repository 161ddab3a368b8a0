// Frame cost of the display list on SDL's software renderer at 1280 x 720 (no window), and on the
// null renderer (the display list's own CPU cost without rasterising).
#include "platform/display/Image.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextureAtlas.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

// The members are initialised in the order they are declared, and each needs the one before it:
// surface, SDL renderer, wrapper.
struct SoftwareOutput {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(sdl);
    ~SoftwareOutput() {
        // Reset by hand because members are destroyed only after this body, when the SDL renderer
        // under the wrapper would already be gone.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// An offscreen window with SDL's OpenGL ES 2 renderer (Mesa over EGL), when the machine has one.
struct GlOutput {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    // Stays null unless every step of the constructor succeeds, so callers must test it before
    // drawing or calling finish().
    std::unique_ptr<SdlRenderer> renderer;
    GlOutput() {
        // SDL reads this hint while it starts the video subsystem, so it has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        SDL_RendererInfo info{};
        // The driver hint is only a preference and SDL may create another renderer, so the name is
        // checked before the wrapper is made.
        if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 && std::string(info.name) == "opengles2") {
            renderer = std::make_unique<SdlRenderer>(sdl);
        }
    }
    ~GlOutput() {
        renderer.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Waits for the GPU: reads one pixel back.
    void finish() {
        std::uint32_t px = 0;
        SDL_Rect r{0, 0, 1, 1};
        // The read comes before the present, because the back buffer's content is undefined after
        // it. The pitch of 4 is one pixel of four bytes.
        SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_RGBA32, &px, 4);
        SDL_RenderPresent(sdl);
    }
};

// One page with eight 32 x 32 pictures.
TextureAtlas makeAtlas() {
    Bitmap page(256, 32);
    std::string json = R"({"regions": [)";
    for (int i = 0; i < 8; ++i) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // 15.5 is the middle of the pixel indices 0 to 31, so the disc is centred in its
                // cell.
                double d = std::hypot(x - 15.5, y - 15.5);
                // Opaque disc with a half-transparent rim: pixel (16, 16) is 0.7 from the centre
                // and gets 0xFF, (1, 15) is 14.5 away and gets 0x80, (0, 0) is 21.9 away and gets
                // 0.
                std::uint32_t a = d < 14 ? 0xFF : (d < 15.5 ? 0x80 : 0);
                // The part that varies by picture runs from 40 to 215 (40 + 7 * 25), so it stays
                // inside its byte and does not spill into the alpha.
                page.setPixel(i * 32 + x, y, (a << 24) | (std::uint32_t(40 + i * 25) << 16) | 0x3080u);
            }
        }
        // The comma goes before every entry but the first. For i = 3 the entry is named ball_3
        // with x 96, matching the cell drawn above.
        json += (i ? "," : "") + std::string(R"({"name": "ball_)") + std::to_string(i) + R"(", "x": )" +
                std::to_string(i * 32) + R"(, "y": 0, "width": 32, "height": 32})";
    }
    json += "]}";
    TextureAtlas atlas;
    atlas.addPage(Texture::fromBitmap(std::move(page)), json);
    return atlas;
}

// The stage, its pictures and their clock. Callers alternate step() and a render of the stage; the
// vector keeps typed pointers so that step() can move the pictures without walking the display
// list.
struct ImageScene {
    StagePtr stage = Stage::create(W, H, 0x203040);
    TextureAtlas atlas = makeAtlas();
    std::vector<std::shared_ptr<Image>> images;
    double t = 0;
    explicit ImageScene(int n) {
        auto frames = atlas.getTextures("ball_");
        for (int i = 0; i < n; ++i) {
            // Pictures take the frames in turn, so with eight frames picture 10 shows frame 2. All
            // frames lie on the one atlas page.
            auto img = std::make_shared<Image>(frames[std::size_t(i) % frames.size()]);
            img->alignPivot();
            stage->addChild(img);
            images.push_back(img);
        }
        // Places the pictures once, so the scene is spread out even before the caller's first
        // step.
        step();
    }
    void step() {
        // Time moves by a fixed sixtieth of a second and not by the wall clock, so the nth frame
        // is the same on a slow and a fast machine.
        t += 1.0 / 60;
        for (std::size_t i = 0; i < images.size(); ++i) {
            double k = double(i);
            // Speeds run from 40 to 129 pixels a second, and fmod wraps a picture back to the left
            // edge. Picture 100 after the first step: 3700 + 50 / 60 = 3700.83, which wraps to x =
            // 1140.83.
            images[i]->setPosition(std::fmod(k * 37.0 + t * (40 + std::fmod(k, 90)), W),
                                   std::fmod(k * 19.0 + t * 25, H));
            images[i]->setRotation(t * 2 + k);
        }
    }
};

// Times the move and the render together. The counter is read after the loop and so holds the last
// frame's draw calls, not a sum.
void moving(benchmark::State& state, Renderer& r, ImageScene& scene) {
    for (auto _ : state) {
        scene.step();
        scene.stage->renderFrame(r);
    }
    state.counters["draw_calls"] = r.lastFrameDrawCalls();
}

void BM_Images2000Software(benchmark::State& state) {
    SoftwareOutput out;
    ImageScene scene(2000);
    moving(state, *out.renderer, scene);
}
BENCHMARK(BM_Images2000Software)->Unit(benchmark::kMillisecond);

void BM_Images2000Gles2(benchmark::State& state) {
    GlOutput out;
    if (!out.renderer) {
        state.SkipWithError("no OpenGL ES 2 renderer here");
        return;
    }
    ImageScene scene(2000);
    // Has its own loop instead of moving(), because each frame must also wait for the device
    // inside the timed part.
    for (auto _ : state) {
        scene.step();
        scene.stage->renderFrame(*out.renderer);
        out.finish();
    }
    state.counters["draw_calls"] = out.renderer->lastFrameDrawCalls();
}
BENCHMARK(BM_Images2000Gles2)->Unit(benchmark::kMillisecond);

void BM_Images2000Null(benchmark::State& state) {
    NullRenderer r(W, H);
    ImageScene scene(2000);
    moving(state, r, scene);
    r.clearRecord();
}
BENCHMARK(BM_Images2000Null)->Unit(benchmark::kMillisecond);

struct TextScene {
    StagePtr stage = Stage::create(W, H, 0x203040);
    std::vector<std::shared_ptr<TextField>> fields;
    TextScene() {
        TextFormat f;
        f.size = 16;
        f.color = 0xFFFFFF;
        for (int i = 0; i < 200; ++i) {
            auto tf = std::make_shared<TextField>(150, 30, "Hráč " + std::to_string(i) + " · Игрок", f);
            // Eight columns by 25 rows. Field 199 lands in column 7, row 24, at (1120, 672), and
            // ends at (1270, 702), still inside the stage.
            tf->setPosition((i % 8) * 160, (i / 8) * 28);
            stage->addChild(tf);
            fields.push_back(tf);
        }
    }
};

// Text that stays: the fields' textures are drawn each frame.
void BM_TextFields200Software(benchmark::State& state) {
    SoftwareOutput out;
    TextScene scene;
    // Draws one frame before the timing, so that first-time work on the fields is left out of the
    // measured loop.
    scene.stage->renderFrame(*out.renderer);
    for (auto _ : state) {
        scene.stage->renderFrame(*out.renderer);
    }
    state.counters["draw_calls"] = out.renderer->lastFrameDrawCalls();
}
BENCHMARK(BM_TextFields200Software)->Unit(benchmark::kMillisecond);

// Every field gets a new text every frame: layout, glyphs, upload and draw.
void BM_TextFields200ChangingSoftware(benchmark::State& state) {
    SoftwareOutput out;
    TextScene scene;
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (std::size_t i = 0; i < scene.fields.size(); ++i) {
            // The number rises by one each frame, so no field is given the text it already has.
            // Neighbours do repeat each other: field 5 shows 7 in frame 2, as field 6 did in frame
            // 1.
            scene.fields[i]->setText("Skóre " + std::to_string(n + int(i)) + " · Счёт");
        }
        scene.stage->renderFrame(*out.renderer);
    }
    state.counters["draw_calls"] = out.renderer->lastFrameDrawCalls();
}
BENCHMARK(BM_TextFields200ChangingSoftware)->Unit(benchmark::kMillisecond);

} // namespace
