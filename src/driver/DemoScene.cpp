/*
 * Draws its own small texture atlas pixel by pixel, builds a stage of text, panels, a scroll list,
 * turned and tilted containers and a moving puck from it, and hooks that stage to the
 * application's callbacks. The frame callback advances the clock and the animations, the render
 * callback draws the stage, and touch and resize input go straight to the stage. Construction sets
 * everything up before the first callback is connected, so a callback finds a finished scene. The
 * application object is held by reference and has to outlive the scene.
 */
#include "driver/DemoScene.hpp"

#include "platform/display/Fonts.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Sprite3D.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/SystemCursor.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "platform/ui/ScrollContainer.hpp"
#include "platform/ui/VerticalLayout.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

namespace rinkmash::driver {

using namespace platform;

namespace {

constexpr double STAGE_W = 720;
constexpr double STAGE_H = 480;
constexpr double PI = std::numbers::pi;

// Coverage of a pixel centre at signed distance d from an edge (inside when negative).
double cover(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// Blends one colour over the pixel, with its alpha scaled by the coverage: an opaque colour at
// coverage 0.5 gets alpha 128. Nothing checks x and y here, so the caller keeps them within the
// bitmap.
void paint(Bitmap& b, int x, int y, std::uint32_t argb, double coverage) {
    if (coverage <= 0) {
        return;
    }
    std::uint8_t* p = b.data() + (std::size_t(y) * b.width() + x) * 4;
    int a = int(std::lround(((argb >> 24) & 0xff) * coverage));
    blendPixel(p, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, a);
}

// Distance from (px, py) to a rounded rectangle's edge (negative inside).
double roundedRectDistance(double px, double py, double x, double y, double w, double h, double r) {
    // The nearest point of the rectangle shrunk by r is found first, and the distance to it less r
    // is the result. The sides must be at least 2r long, or the clamp's limits would cross. For a
    // 48 px square with r 12, the corner pixel centre (0.5, 0.5) is 16.26 from (12, 12), so it
    // lies 4.26 outside and stays unpainted. Within the shrunk rectangle the result stays at -r.
    double cx = std::clamp(px, x + r, x + w - r);
    double cy = std::clamp(py, y + r, y + h - r);
    return std::hypot(px - cx, py - cy) - r;
}

// Paints the whole shape in the edge colour, then the fill over it, moved inwards by border. The
// fill is complete from border + 0.5 inside the edge, and since the distance goes no lower than
// -r, border has to be at most r - 0.5 for a solid middle.
void roundedRect(Bitmap& b, int x, int y, int w, int h, double r, double border, std::uint32_t fill,
                 std::uint32_t edge) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            double d = roundedRectDistance(px + 0.5, py + 0.5, x, y, w, h, r);
            paint(b, px, py, edge, cover(d));
            paint(b, px, py, fill, cover(d + border));
        }
    }
}

// The loops reach one pixel beyond the radius so that the soft rim is included; the bounds check
// is needed because that margin may step off the page.
void disc(Bitmap& b, double cx, double cy, double r, std::uint32_t argb) {
    for (int py = int(cy - r - 1); py <= int(cy + r + 1); ++py) {
        for (int px = int(cx - r - 1); px <= int(cx + r + 1); ++px) {
            if (px >= 0 && py >= 0 && px < b.width() && py < b.height()) {
                paint(b, px, py, argb, cover(std::hypot(px + 0.5 - cx, py + 0.5 - cy) - r));
            }
        }
    }
}

// A bar with round ends, turned by angle about the centre of its square tile. Each pixel is
// projected onto the centre line, the projection is held 4 px short of the tile's edge, and the
// distance to that point less half gives the edge. For size 32 and half 3.5 the ends reach 12 +
// 3.5 = 15.5 of the 16 px available, which leaves room for the soft rim.
void bar(Bitmap& b, int ox, int oy, int size, double angle, double half, std::uint32_t argb) {
    double c = size / 2.0, dx = std::cos(angle), dy = std::sin(angle);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double x = px + 0.5 - c, y = py + 0.5 - c;
            double along = std::clamp(x * dx + y * dy, -c + 4, c - 4);
            double d = std::hypot(x - along * dx, y - along * dy) - half;
            paint(b, ox + px, oy + py, argb, cover(d));
        }
    }
}

// Five points, made by letting the radius vary with the angle. The angle is counted from straight
// up, and k runs from 0 to 1 between neighbouring tips, 72 degrees apart: the radius factor is 1
// at a tip (k = 0) and 0.55 midway (k = 0.5). For size 32 that is 14 px and 7.7 px. Taking the
// absolute angle is fine because the shape is mirrored about the vertical.
void star(Bitmap& b, int ox, int oy, int size, std::uint32_t argb) {
    double c = size / 2.0;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double x = px + 0.5 - c, y = py + 0.5 - c;
            double a = std::atan2(y, x) + PI / 2;
            double k = std::fmod(std::fabs(a) * 5 / (2 * PI), 1.0);
            double radius = (c - 2) * (0.55 + 0.45 * std::fabs(1 - 2 * k));
            paint(b, ox + px, oy + py, argb, cover(std::hypot(x, y) - radius));
        }
    }
}

// The demo's art, drawn here and described the way the asset pipeline describes its atlases.
TextureAtlas makeAtlas() {
    // The coordinates painted from here on and the regions in the JSON below describe the same
    // places; moving a picture means changing both.
    Bitmap page(256, 128);
    // "panel": a rounded frame with a different dot in each corner, to see that corners stay whole.
    roundedRect(page, 0, 0, 48, 48, 12, 3, 0xFFF4F8FF, 0xFF1E2240);
    disc(page, 8, 8, 3, 0xFFE8413C);
    disc(page, 40, 8, 3, 0xFF2FB35A);
    disc(page, 8, 40, 3, 0xFF2F6FE4);
    disc(page, 40, 40, 3, 0xFFF29B1D);
    roundedRect(page, 48, 0, 32, 32, 8, 2, 0xFFFFD23F, 0xFF8A5A00);
    disc(page, 100, 20, 18, 0xFF1E2240);
    disc(page, 100, 20, 12, 0xFF3A4470);
    // Flags: Czech and Greek, plainly.
    page.fillRect(120, 0, 30, 10, 0xFFFFFFFF);
    page.fillRect(120, 10, 30, 10, 0xFFD7141A);
    // The blue wedge from the left edge, in whole numbers: a row y of the upper half is filled up
    // to x = 1.5 * y, so row 0 gets one pixel and row 9 gets x = 0 to 13. The lower half mirrors
    // it through 19 - y.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 15; ++x) {
            if (x * 20 <= (y < 10 ? y : 19 - y) * 30) {
                page.setPixel(120 + x, y, 0xFF11457E);
            }
        }
    }
    // Nine stripes of 2 px fill rows 1 to 18, blue first and last, which is why the region starts
    // at y = 1 and is 18 high. The blue corner covers the first five stripes, and its cross leaves
    // 4 px above and below and 5 px on each side.
    for (int s = 0; s < 9; ++s) {
        page.fillRect(150, s * 2 + 1, 30, 2, s % 2 ? 0xFFFFFFFF : 0xFF0D5EAF);
    }
    page.fillRect(150, 1, 12, 10, 0xFF0D5EAF);
    page.fillRect(150, 5, 12, 2, 0xFFFFFFFF);
    page.fillRect(155, 1, 2, 10, 0xFFFFFFFF);
    star(page, 180, 0, 32, 0xFFFFC400);
    // Eight frames in steps of 22.5 degrees cover half a turn. The bar looks the same after 180
    // degrees, so going from the last frame back to the first is one more equal step.
    for (int i = 0; i < 8; ++i) {
        bar(page, i * 32, 64, 32, i * PI / 8, 3.5, 0xFFE8413C);
    }
    std::string json = R"({"image": "demo.png", "regions": [
        {"name": "panel", "x": 0, "y": 0, "width": 48, "height": 48},
        {"name": "row", "x": 48, "y": 0, "width": 32, "height": 32},
        {"name": "puck", "x": 80, "y": 0, "width": 40, "height": 40},
        {"name": "flag_cz", "x": 120, "y": 0, "width": 30, "height": 20},
        {"name": "flag_gr", "x": 150, "y": 1, "width": 30, "height": 18},
        {"name": "star", "x": 180, "y": 0, "width": 32, "height": 32})";
    // The list above ends without a comma or bracket, so each frame brings its own leading comma
    // and the closing brackets follow the loop.
    for (int i = 0; i < 8; ++i) {
        json += ",\n{\"name\": \"spin_" + std::to_string(i) + "\", \"x\": " + std::to_string(i * 32) +
                ", \"y\": 64, \"width\": 32, \"height\": 32}";
    }
    json += "]}";
    TextureAtlas atlas;
    atlas.addPage(Texture::fromBitmap(std::move(page)), json);
    return atlas;
}

// A font is registered when its name is still free and its file exists, so a second scene does not
// register it again and a machine without the files goes on without them.
void registerFonts() {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    if (!Fonts::isRegistered("DejaVu Sans") && std::filesystem::exists(dejavu + "DejaVuSans.ttf")) {
        Fonts::registerFont("DejaVu Sans", dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf");
    }
    const std::string bebas = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
    if (!Fonts::isRegistered("Bebas Neue") && std::filesystem::exists(bebas)) {
        Fonts::registerFont("Bebas Neue", bebas);
    }
}

TextFormat format(const std::string& font, double size, std::uint32_t color, bool bold = false,
                  HAlign align = HAlign::Left) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = align;
    return f;
}

std::shared_ptr<TextField> text(double w, double h, const std::string& s, const TextFormat& f) {
    return std::make_shared<TextField>(w, h, s, f);
}

} // namespace

struct DemoScene::Impl {
    App& app;
    SdlRenderer renderer;
    StagePtr stage = Stage::create(STAGE_W, STAGE_H, 0x8BC5EE);
    std::shared_ptr<Juggler> juggler = std::make_shared<Juggler>();
    SystemCursor cursor;
    TextureAtlas atlas;
    std::shared_ptr<Image> puck;
    std::shared_ptr<Sprite> turning;
    std::shared_ptr<Sprite3D> tilted;
    double time = 0.0;
    // Declared last, so these are destroyed first: their callbacks reach the stage, the puck and
    // the renderer above, which must still exist while a callback can run.
    ScopedConnection frame;
    ScopedConnection draw;
    ScopedConnection touch;
    ScopedConnection resize;

    explicit Impl(App& a) : app(a), renderer(a.sdlRenderer()) {}

    // Runs once, before any update, because update() uses the puck and the tilted card without a
    // check. Fonts and atlas come first since everything after them draws on them. Children added
    // later lie over earlier ones.
    void build() {
        registerFonts();
        atlas = makeAtlas();
        // The inner rectangle is the part that stretches: 14 + 20 + 14 makes the panel's 48 px.
        // The corner dots end at 11 px, inside the 14 px corners, so stretching must leave them
        // round.
        auto panelSkin = std::make_shared<Scale9Textures>(atlas.getTexture("panel"), Rectangle{14, 14, 20, 20});
        auto rowSkin = std::make_shared<Scale9Textures>(atlas.getTexture("row"), Rectangle{10, 10, 12, 12});

        // Title: Bebas Neue with a glow; the Greek word comes from the DejaVu fallback.
        auto title = text(610, 50, "Rinkmash display list · Демо · Δοκιμή", format("Bebas Neue", 44, 0xFFFFFF));
        title->setPosition(104, 6); // clear of the statistics overlay
        title->addFilter(std::make_shared<GlowFilter>(0x1E2240, 1, 4, 4, 3, 2));
        stage->addChild(title);

        // A nine-slice panel with text in two fonts and three scripts.
        auto panel = std::make_shared<Scale9Image>(panelSkin);
        panel->setSize(340, 270);
        panel->setPosition(16, 64);
        stage->addChild(panel);
        // The running top of the next text line. The helper takes it by reference and moves it
        // down by the height the text really took plus 4, so a text that wraps pushes the
        // following ones down. The height is read after auto-sizing is on, as the field starts
        // with height 0.
        double y = 82;
        auto line = [&](const std::string& s, const TextFormat& f) {
            auto t = text(306, 0, s, f);
            t->setAutoSize(TextField::AutoSize::Vertical);
            t->setPosition(33, y);
            stage->addChild(t);
            y += t->height() + 4;
        };
        line("Příliš žluťoučký kůň úpěl ďábelské ódy.", format("DejaVu Sans", 20, 0x1E2240, true));
        line("Съешь же ещё этих мягких французских булок, да выпей чаю.", format("DejaVu Sans", 16, 0x1E2240));
        line("Ξεσκεπάζω την ψυχοφθόρα βδελυγμία.", format("DejaVu Sans", 16, 0x8A1C1C));
        line("Хоккей на льду · Lední hokej", format("Bebas Neue", 30, 0x2F6FE4));
        auto fine = text(306, 40, "<b>Markup:</b> <font color='#E8413C'>red</font>, <font size='12'>small</font> &amp; "
                                  "<font face='Bebas Neue' size='20'>Bebas</font>",
                         format("DejaVu Sans", 15, 0x1E2240));
        fine->setIsHtml(true);
        fine->setPosition(33, y);
        stage->addChild(fine);

        // A scroll list of rows, scrolled a little so the clip shows.
        auto layout = std::make_shared<VerticalLayout>();
        // The negative gap makes neighbours overlap: rows 44 px high follow each other every 39
        // px, and ten of them take 10 * 44 - 9 * 5 = 395 px, more than the 262 px the list shows.
        layout->gap = -5;
        layout->horizontalAlign = HorizontalAlign::Center;
        auto rows = std::make_shared<LayoutGroup>(layout);
        for (int i = 0; i < 10; ++i) {
            auto row = std::make_shared<Sprite>();
            auto bg = std::make_shared<Scale9Image>(rowSkin);
            bg->setSize(170, 44);
            row->addChild(bg);
            auto flag = std::make_shared<Image>(atlas.getTexture(i % 2 ? "flag_gr" : "flag_cz"));
            flag->setPosition(10, 12);
            row->addChild(flag);
            auto label = text(120, 30, (i % 2 ? "Σειρά " : "Řádek ") + std::to_string(i + 1),
                              format("DejaVu Sans", 15, 0x3B2600, true));
            label->setVAlign(VAlign::Center);
            label->setPosition(46, 7);
            row->addChild(label);
            rows->addChild(row);
        }
        auto list = std::make_shared<ScrollContainer>(170, 262);
        list->setPosition(372, 68);
        list->addChild(rows);
        // The second row spans 39 to 83, so an offset of 60 cuts through it and the clipping at
        // the top edge can be seen.
        list->setVerticalScrollPosition(60);
        stage->addChild(list);

        // A rotated container: a small panel, stars and a label, all turned together.
        turning = std::make_shared<Sprite>();
        auto small = std::make_shared<Scale9Image>(panelSkin);
        small->setSize(140, 90);
        turning->addChild(small);
        for (int i = 0; i < 3; ++i) {
            auto s = std::make_shared<Image>(atlas.getTexture("star"));
            s->setPosition(12 + i * 40, 12);
            turning->addChild(s);
        }
        auto label = text(120, 30, "Otočeno · Повёрнуто", format("DejaVu Sans", 12, 0x1E2240, true, HAlign::Center));
        label->setPosition(10, 52);
        turning->addChild(label);
        // Done after the children are in place, because a pivot taken from the contents depends on
        // their bounds.
        turning->alignPivot();
        turning->setPosition(640, 140);
        turning->setRotation(0.3);
        stage->addChild(turning);

        // A container seen in 3D, as the windows open.
        tilted = std::make_shared<Sprite3D>();
        auto card = std::make_shared<Scale9Image>(rowSkin);
        card->setSize(130, 70);
        tilted->addChild(card);
        auto cardText = text(130, 70, "3D", format("Bebas Neue", 40, 0x1E2240, false, HAlign::Center));
        cardText->setVAlign(VAlign::Center);
        tilted->addChild(cardText);
        // Half of the 130 x 70 card, so it tilts about its centre. The starting turn of 0.6 equals
        // what update() computes at time 0, so the motion begins without a jump.
        tilted->setPivot(65, 35);
        tilted->setPosition(640, 280);
        tilted->setRotationY(0.6);
        tilted->setRotationX(0.2);
        stage->addChild(tilted);

        // The ice and the one thing that moves: a puck sliding and spinning, plus an animated clip.
        auto ice = std::make_shared<Quad>(STAGE_W, 110, 0xE6F3FB);
        ice->setPosition(0, 370);
        // Created late but belonging behind everything, the ice goes in at index 0 and the board
        // at 1. The board covers rows 366 to 373 and so overlaps the ice's upper edge at 370.
        stage->addChildAt(ice, 0);
        auto board = std::make_shared<Quad>(STAGE_W, 8, 0x1E2240);
        board->setPosition(0, 366);
        stage->addChildAt(board, 1);
        puck = std::make_shared<Image>(atlas.getTexture("puck"));
        puck->alignPivot();
        puck->setPosition(STAGE_W / 2, 425);
        stage->addChild(puck);
        auto spin = MovieClip::fromAtlas(atlas, "spin_", 12);
        spin->setScale(1.5);
        spin->setPosition(30, 392);
        stage->addChild(spin);
        // The clip gets its time from the juggler, which update() advances.
        juggler->add(spin);

        stage->showStats(true);
    }

    // Positions are computed from the total time and not added up step by step, so they do not
    // drift with the frame length. The puck's centre swings between 100 and 620, which keeps its
    // 40 px picture on the 720 px stage; one full swing takes about 5.2 seconds.
    void update(double dt) {
        time += dt;
        stage->advanceTime(dt);
        juggler->advanceTime(dt);
        puck->setX(STAGE_W / 2 + std::sin(time * 1.2) * 260);
        puck->setRotation(time * 4);
        tilted->setRotationY(0.6 * std::cos(time * 0.8));
    }
};

DemoScene::DemoScene(platform::App& app) : _impl(std::make_unique<Impl>(app)) {
    auto& s = *_impl;
    app.setBackgroundColor(0x8BC5EE);
    s.build();
    s.stage->fitViewPort(app.stageWidth(), app.stageHeight());
    s.cursor.follow(*s.stage);
    // The handlers hold this object and its Impl by address. Impl sits on the heap behind the
    // unique_ptr, and the view port has been fitted once already, so later resizes just repeat
    // that call.
    s.frame = app.onFrame.add([this](double dt) { update(dt); });
    s.draw = app.onRender.add([this] { render(); });
    s.touch = app.onTouch.add([&s](const platform::TouchInput& t) { s.stage->processTouch(t); });
    s.resize = app.onResize.add([&s](int w, int h) { s.stage->fitViewPort(w, h); });
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header merely
// declares.
DemoScene::~DemoScene() = default;

void DemoScene::update(double seconds) { _impl->update(seconds); }

void DemoScene::render() {
    // Handed over before drawing, so the statistics in this frame show the current rate.
    _impl->stage->setMeasuredFps(_impl->app.measuredFrameRate());
    _impl->stage->renderFrame(_impl->renderer);
}

} // namespace rinkmash::driver
