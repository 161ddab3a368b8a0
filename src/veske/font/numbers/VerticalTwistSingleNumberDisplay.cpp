/*
 * Draws one rolling wheel as two clipped images that hold neighbouring glyphs. setTo turns a
 * position from 0 to 12 into a pair of table entries, and the fraction sets how far the wheel has
 * rolled. setToCharCode and setDetailed take character codes instead and reset digit1 and digit2,
 * by which setTo knows what it drew last. The glyph table is one static array shared by every
 * wheel.
 */
#include "veske/font/numbers/VerticalTwistSingleNumberDisplay.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

std::array<std::string, 13>& VerticalTwistSingleNumberDisplay::table() {
    // Entries 0 to 9 are the digits, 10 the space, 11 "k" and 12 "m", as the decimal character
    // codes that name atlas regions.
    static std::array<std::string, 13> t{"48", "49", "50", "51", "52",  "53", "54",
                                         "55", "56", "57", "32", "107", "109"};
    return t;
}

const std::array<std::string, 13>& VerticalTwistSingleNumberDisplay::glyphTable() {
    return table();
}

VerticalTwistSingleNumberDisplay::VerticalTwistSingleNumberDisplay(
    std::shared_ptr<platform::TextureAtlas> atlas)
    : m_atlas(std::move(atlas)) {
    auto zero = m_atlas ? m_atlas->getTexture("48") : nullptr;
    _blank = platform::Texture::empty(zero ? zero->width() : 1, zero ? zero->height() : 1);
    m_image1 = std::make_shared<ClippedImage>(zero ? zero : _blank);
    m_image2 = std::make_shared<ClippedImage>(zero ? zero : _blank);
    addChild(m_image1);
    addChild(m_image2);
    m_image2->setVerticalPosition(2);
    setTouchable(false);
}

platform::TexturePtr VerticalTwistSingleNumberDisplay::glyphNamed(const std::string& name) const {
    auto t = m_atlas ? m_atlas->getTexture(name) : nullptr;
    return t ? t : _blank;
}

void VerticalTwistSingleNumberDisplay::setTo(double value, bool zeroEnabled) {
    value = std::clamp(value, 0.0, 12.0);
    int i = static_cast<int>(std::trunc(value));
    double f = value - i;
    int j = i + 1;
    // f and j were taken before i becomes BLANK, so with zeroEnabled false 0.5 rolls from blank to
    // 1.
    if (i == 0 && !zeroEnabled) {
        i = BLANK;
    }
    if (j > 9) {
        // With zeroEnabled, 9 is followed by 0. Otherwise the wheel goes on to 10, 11 and 12, and
        // min keeps position 12 from asking for entry 13.
        j = zeroEnabled ? 0 : std::min(j, MILLIONS);
    }
    const auto& names = table();
    if (digit1 != i) {
        m_image1->setTexture(glyphNamed(names[static_cast<std::size_t>(i)]));
        m_image1->readjustSize();
        digit1 = i;
    }
    if (digit2 != j) {
        m_image2->setTexture(glyphNamed(names[static_cast<std::size_t>(j)]));
        m_image2->readjustSize();
        digit2 = j;
    }
    // This image is clipped first because its height places the other one beneath it. At 3.25 the
    // glyph 4 gets 1.75 here and the glyph 3 gets 0.75.
    m_image2->setVerticalPosition(2 - f);
    m_image2->setY(0);
    m_image2->setVisible(true);
    m_image1->setVerticalPosition(1 - f);
    m_image1->setY(m_image2->scaledHeight());
    _currentValue = value;
    // Cleared so that a later setToCharCode draws even if it repeats the code it was last given.
    _currentCharCode = -1;
}

void VerticalTwistSingleNumberDisplay::setToCharCode(int charCode) {
    if (charCode == _currentCharCode) {
        return;
    }
    m_image1->setTexture(glyphNamed(std::to_string(charCode)));
    m_image1->setVerticalPosition(1);
    m_image1->setY(0);
    m_image2->setVisible(false);
    // The next setTo sets both glyphs anew.
    digit1 = -1;
    digit2 = -1;
    _currentValue = charCode;
    _currentCharCode = charCode;
}

void VerticalTwistSingleNumberDisplay::setDetailed(int firstCharCode, int secondCharCode, double ratio) {
    // A finished roll becomes the second glyph alone; a ratio below 0 counts as 0.
    if (ratio >= 1) {
        setToCharCode(secondCharCode);
        return;
    }
    double f = std::max(0.0, ratio);
    m_image1->setTexture(glyphNamed(std::to_string(firstCharCode)));
    m_image2->setTexture(glyphNamed(std::to_string(secondCharCode)));
    m_image2->setVerticalPosition(2 - f);
    m_image2->setY(0);
    m_image2->setVisible(true);
    m_image1->setVerticalPosition(1 - f);
    m_image1->setY(m_image2->scaledHeight());
    digit1 = -1;
    digit2 = -1;
    _currentValue = firstCharCode;
    _currentCharCode = -1;
}

void VerticalTwistSingleNumberDisplay::setUseUpperCase(bool value) {
    if (value == _useUpperCase) {
        return;
    }
    _useUpperCase = value;
    auto& names = table();
    // "75" and "77" are "K" and "M". They go into the shared table, so the choice reaches other
    // wheels as well.
    names[THOUSANDS] = value ? "75" : "107";
    names[MILLIONS] = value ? "77" : "109";
}

} // namespace veske
