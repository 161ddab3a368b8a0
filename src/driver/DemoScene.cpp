#include "driver/DemoScene.hpp"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace rinkmash::driver {

struct DemoScene::Impl {
    platform::App& app;
    double time = 0.0;
    platform::ScopedConnection frame;
    platform::ScopedConnection draw;

    explicit Impl(platform::App& a) : app(a) {}

    void quad(float cx, float cy, float w, float h, float angle, SDL_Color c) {
        float cs = std::cos(angle);
        float sn = std::sin(angle);
        float hx[4] = {-w / 2, w / 2, w / 2, -w / 2};
        float hy[4] = {-h / 2, -h / 2, h / 2, h / 2};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = {cx + hx[i] * cs - hy[i] * sn, cy + hx[i] * sn + hy[i] * cs};
            v[i].color = c;
            v[i].tex_coord = {0, 0};
        }
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(app.sdlRenderer(), nullptr, v, 4, idx, 6);
    }
};

DemoScene::DemoScene(platform::App& app) : _impl(std::make_unique<Impl>(app)) {
    app.setBackgroundColor(0x3A9CF0);
    _impl->frame = app.onFrame.add([this](double dt) { update(dt); });
    _impl->draw = app.onRender.add([this] { render(); });
}

DemoScene::~DemoScene() = default;

void DemoScene::update(double seconds) { _impl->time += seconds; }

void DemoScene::render() {
    auto& s = *_impl;
    float w = static_cast<float>(s.app.stageWidth());
    float h = static_cast<float>(s.app.stageHeight());
    // Ice, boards and two goals, then a puck gliding between them.
    s.quad(w / 2, h * 0.82f, w, h * 0.36f, 0, {0xC9, 0xE6, 0xF7, 0xff});
    s.quad(w / 2, h * 0.64f, w, h * 0.03f, 0, {0x1E, 0x22, 0x40, 0xff});
    s.quad(w * 0.06f, h * 0.55f, w * 0.05f, h * 0.22f, 0, {0xE8, 0x41, 0x3C, 0xff});
    s.quad(w * 0.94f, h * 0.55f, w * 0.05f, h * 0.22f, 0, {0x2F, 0x6F, 0xE4, 0xff});
    float t = static_cast<float>(s.time);
    float px = w / 2 + std::sin(t * 1.5f) * w * 0.35f;
    s.quad(px, h * 0.7f, 40, 14, t * 3.0f, {0x1E, 0x22, 0x40, 0xff});
    s.quad(w / 2, h * 0.2f, 120, 120, t, {0xFF, 0xD2, 0x3F, 0xff});
}

} // namespace rinkmash::driver
