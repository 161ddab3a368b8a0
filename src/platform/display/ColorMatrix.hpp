#pragma once

#include <array>
#include <cstdint>

namespace platform {

// A 4 x 5 colour matrix over 0..1 channels: row i gives channel i (r, g, b, a) as
// m[i][0] r + m[i][1] g + m[i][2] b + m[i][3] a + m[i][4].
class ColorMatrix {
public:
    ColorMatrix() { reset(); }
    explicit ColorMatrix(const std::array<double, 20>& values) : _m(values) {}

    void reset();
    bool isIdentity() const;
    const std::array<double, 20>& values() const { return _m; }
    double& at(int row, int col) { return _m[std::size_t(row * 5 + col)]; }
    double at(int row, int col) const { return _m[std::size_t(row * 5 + col)]; }

    // Applies `other` after this matrix.
    ColorMatrix& concat(const ColorMatrix& other);
    // Values from -1 to 1; 0 changes nothing.
    ColorMatrix& adjustBrightness(double v);
    ColorMatrix& adjustSaturation(double v);
    ColorMatrix& adjustContrast(double v);
    ColorMatrix& adjustHue(double v);
    ColorMatrix& invert();
    // Mixes each pixel toward `rgb` by `amount` (0..1).
    ColorMatrix& tint(std::uint32_t rgb, double amount = 1.0);

    // Straight-alpha colour through the matrix (0xAARRGGBB in and out).
    std::uint32_t transform(std::uint32_t argb) const;
    void transformRgba(std::uint8_t* px) const;

    bool operator==(const ColorMatrix& o) const = default;

private:
    std::array<double, 20> _m{};
};

} // namespace platform
