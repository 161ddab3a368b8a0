#pragma once

#include "platform/display/FontFace.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/Point.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace platform::test {

// A face with simple metrics: every glyph is `advance` wide, ascent 8, descent 2, and its
// picture a solid box. Characters at or above `firstMissing` are missing.
class FixedFace : public FontFace {
public:
    explicit FixedFace(double advance = 10, char32_t firstMissing = 0x110000, double size = 10)
        : _advance(advance), _missing(firstMissing), _scale(size / 10.0) {
        _box.width = int(advance * _scale) - 2;
        _box.height = int(8 * _scale);
        _box.left = 1;
        _box.top = -int(8 * _scale);
        _box.coverage.assign(std::size_t(_box.width) * _box.height, 255);
    }
    double ascent() const override { return 8 * _scale; }
    double descent() const override { return 2 * _scale; }
    bool hasGlyph(char32_t c) const override { return c < _missing; }
    double advance(char32_t) const override { return _advance * _scale; }
    const GlyphImage* glyph(char32_t c) override { return c == U' ' ? nullptr : &_box; }

private:
    double _advance;
    char32_t _missing;
    double _scale;
    GlyphImage _box;
};

// A family of FixedFace: size 10 gives 10-pixel advances; other sizes scale with it.
class FixedFont : public FontSource {
public:
    explicit FixedFont(double advance = 10, char32_t firstMissing = 0x110000)
        : _advance(advance), _missing(firstMissing) {}
    std::shared_ptr<FontFace> open(int sizePx, bool) override {
        return std::make_shared<FixedFace>(_advance, _missing, sizePx);
    }

private:
    double _advance;
    char32_t _missing;
};

inline void expectPointNear(const Point& a, const Point& b, double eps = 1e-6) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

} // namespace platform::test
