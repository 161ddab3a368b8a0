#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "veske/display/ClippedImage.hpp"

#include <array>
#include <memory>
#include <string>

namespace veske {

// One wheel of the odometer: two clipped glyph images, the present glyph sliding down and out
// while the next comes down from above. A position v shows glyph trunc(v) rolled by its
// fraction towards the next. The glyph table (digits, blank, thousands and millions letters) is
// shared by every wheel of the app.
class VerticalTwistSingleNumberDisplay : public platform::Sprite {
public:
    static constexpr int BLANK = 10;
    static constexpr int THOUSANDS = 11;
    static constexpr int MILLIONS = 12;

    explicit VerticalTwistSingleNumberDisplay(std::shared_ptr<platform::TextureAtlas> atlas);

    // Positions are held to 0..12 (the table has no minus).
    void setTo(double value, bool zeroEnabled = true);
    void setToCharCode(int charCode);
    void setDetailed(int firstCharCode, int secondCharCode, double ratio);
    double currentValue() const { return _currentValue; }
    int currentCharCode() const { return _currentCharCode; }
    bool useUpperCase() const { return _useUpperCase; }
    // Rewrites the letters of the shared table; every wheel uses them from its next change on.
    void setUseUpperCase(bool value);

    // The glyph names of the shared table.
    static const std::array<std::string, 13>& glyphTable();

    const std::shared_ptr<ClippedImage>& image1() const { return m_image1; }
    const std::shared_ptr<ClippedImage>& image2() const { return m_image2; }

private:
    platform::TexturePtr glyphNamed(const std::string& name) const;
    static std::array<std::string, 13>& table();

    std::shared_ptr<platform::TextureAtlas> m_atlas;
    int digit1 = 0;
    int digit2 = 0;
    std::shared_ptr<ClippedImage> m_image1;
    std::shared_ptr<ClippedImage> m_image2;
    double _currentValue = 0;
    int _currentCharCode = 48;
    bool _useUpperCase = false;
    platform::TexturePtr _blank;
};

} // namespace veske
