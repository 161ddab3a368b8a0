#include "game/main/GamePictures.hpp"

#include "platform/display/TextEngine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rinkmash {

namespace {

constexpr std::uint32_t kInk = 0x1E2240;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto c = [&](int s) {
        double va = (a >> s) & 0xFF;
        double vb = (b >> s) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(va + (vb - va) * t)) & 0xFF;
    };
    return (c(16) << 16) | (c(8) << 8) | c(0);
}

// The length of (dx, dy). Along an axis it is exactly the other side's magnitude, as hypot gives
// it, without the call: most pixels of a picture are level with a straight edge.
double length(double dx, double dy) {
    if (dy == 0) {
        return std::fabs(dx);
    }
    if (dx == 0) {
        return std::fabs(dy);
    }
    return std::hypot(dx, dy);
}

// Coverage of a rounded rectangle at a pixel centre, anti-aliased over one pixel.
double roundRectCoverage(double px, double py, double x, double y, double w, double h, double r) {
    double cx = std::clamp(px, x + r, x + w - r);
    double cy = std::clamp(py, y + r, y + h - r);
    double d = length(px - cx, py - cy) - r;
    return std::clamp(0.5 - d, 0.0, 1.0);
}

void blend(platform::Bitmap& b, int x, int y, std::uint32_t rgb, double coverage) {
    if (coverage <= 0) {
        return;
    }
    std::uint8_t* p = b.data() + (static_cast<std::size_t>(y) * b.width() + x) * 4;
    platform::blendPixel(p, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF,
                         static_cast<int>(std::lround(coverage * 255)));
}

// A plate in the game's look: ink outline, a lip below, a face lit from the top with a gloss band.
void plate(platform::Bitmap& b, double x, double y, double w, double h, double r, std::uint32_t base) {
    const std::uint32_t lip = mix(base, kInk, 0.35);
    for (int py = 0; py < b.height(); ++py) {
        double cy = py + 0.5;
        double t = std::clamp((cy - y) / h, 0.0, 1.0);
        const std::uint32_t face = mix(mix(base, 0xFFFFFF, 0.32), mix(base, kInk, 0.08), t);
        for (int px = 0; px < b.width(); ++px) {
            double cx = px + 0.5;
            blend(b, px, py, kInk, roundRectCoverage(cx, cy, x - 3, y - 3, w + 6, h + 12, r + 3));
            blend(b, px, py, lip, roundRectCoverage(cx, cy, x, y + 6, w, h, r));
            blend(b, px, py, face, roundRectCoverage(cx, cy, x, y, w, h, r));
            if (cy < y + h * 0.4) {
                blend(b, px, py, 0xFFFFFF,
                      0.22 * roundRectCoverage(cx, cy, x + 4, y + 3, w - 8, h * 0.4, r - 3));
            }
        }
    }
}

void text(platform::Bitmap& b, const char* s, double size, std::uint32_t color, double y) {
    platform::TextFormat f;
    f.size = size;
    f.bold = true;
    f.color = color;
    f.align = platform::HAlign::Center;
    platform::LayoutOptions o;
    o.width = b.width();
    auto layout = platform::TextEngine::layout(s, f, o);
    platform::TextEngine::draw(layout, b, 0, y);
}

} // namespace

platform::Bitmap GamePictures::title(int width, int height) {
    platform::Bitmap b(width, height, 0x00000000);
    plate(b, 6, 6, width - 12, height - 24, 26, 0xE8413C);
    double size = height * 0.42;
    double y = (height - 18 - size * 1.2) / 2;
    // Ink shadow, then the letters.
    platform::Bitmap shadow(width, height, 0x00000000);
    text(shadow, "RINKMASH", size, kInk, y + 4);
    b.draw(shadow, 3, 0);
    text(b, "RINKMASH", size, 0xFFFFFF, y);
    return b;
}

platform::Bitmap GamePictures::makerLogo(int size) {
    platform::Bitmap b(size, size, 0x00000000);
    double c = size / 2.0;
    double r = size / 2.0 - 6;
    for (int py = 0; py < size; ++py) {
        double t = std::clamp((py + 0.5 - (c - r)) / (2 * r), 0.0, 1.0);
        const std::uint32_t face = mix(0xFFE08A, 0xFFC02E, t);
        double ey = (py + 0.5 - c * 1.25) / (r * 0.2);
        for (int px = 0; px < size; ++px) {
            // Well inside the ring both layers cover the pixel whole, and well outside neither
            // does: only the band around the edge needs the distance itself.
            double dx = px + 0.5 - c, dy = py + 0.5 - c;
            double squared = dx * dx + dy * dy;
            if (squared < (r - 2) * (r - 2)) {
                blend(b, px, py, kInk, 1.0);
                blend(b, px, py, face, 1.0);
            } else if (squared < (r + 5) * (r + 5)) {
                double d = length(dx, dy);
                blend(b, px, py, kInk, std::clamp(r + 4 - d, 0.0, 1.0));
                blend(b, px, py, face, std::clamp(r - d, 0.0, 1.0));
            }
            // The puck: an ink ellipse in the lower half. Outside its box (either side's share at
            // least 1) it covers nothing, so the length is not needed there.
            double ex = (px + 0.5 - c) / (r * 0.55);
            if (std::fabs(ex) < 1.0 && std::fabs(ey) < 1.0) {
                blend(b, px, py, kInk, std::clamp((1.0 - length(ex, ey)) * r * 0.2, 0.0, 1.0));
            }
        }
    }
    text(b, "VESK", size * 0.2, kInk, size * 0.24);
    return b;
}

} // namespace rinkmash
