#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/tween/Tween.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// An int as text in a row of glyph cells of a font atlas (regions named by character code),
// large values shortened to thousands ("K" from 10000) or millions ("M" from 10^7), with the pop
// of NumberDisplay for the cells that change. Cell 0 shows the last character; a text longer than
// the cells shows its last characters. A character the atlas lacks is drawn blank.
class ShortenedNumberDisplay : public platform::Sprite {
public:
    static constexpr int TOP_LEFT = 0;
    static constexpr int TOP_RIGHT = 1;
    static constexpr int CENTER = 2;

    // ArgumentError "ShortenedIntDisplay - maxDigits has to be > 0", or when there is no atlas.
    ShortenedNumberDisplay(std::shared_ptr<platform::TextureAtlas> atlas, int maxDigits, int number = 0,
                           int registration = TOP_LEFT);

    int value() const { return _currentValue; }
    void setValue(int value);
    // Draws any text of atlas characters; nothing when it equals the last text given here.
    void _setText(const std::string& text);
    void valueAnimateTo(int value, double duration = 0.5);
    int letterSpacing() const { return _letterSpacing; }
    void setLetterSpacing(int value);
    int maxDigits() const { return _maxDigits; }
    platform::Point maxSize() const { return _maxSize; }
    double maxNum() const { return _maxNum; }
    double minNum() const { return _minNum; }
    double _width() const { return m_width; }
    // The text of a value: shortened, with "-" for a negative one.
    std::string getStringFromInt(int value) const;

    const std::vector<platform::ImagePtr>& cells() const { return digits; }
    const std::vector<int>& cellCodes() const { return digitValues; }
    int visibleCells() const { return visibleCount; }

    void dispose() override;

    int registration = TOP_LEFT;
    int shortenToKiloFrom = 10000;
    int shortenToMegaFrom = 10000000;
    bool useUpperCaseForShortNum = true;

protected:
    void init();
    void updateMaxNum(int maxDigits);
    void updatePositions();
    void animateDigit(int index, int charCode, double duration);
    void hideDigit(int index, double duration);
    platform::TexturePtr glyph(int charCode) const;
    // Draws a text; with `duration` > 0 the cells that change pop and the emptied ones fade.
    void drawText(const std::string& text, double duration);

    std::shared_ptr<platform::TextureAtlas> _atlas;
    int _maxDigits = 1;
    platform::Point _maxSize;
    std::vector<platform::ImagePtr> digits;
    std::vector<int> digitValues;
    std::vector<std::shared_ptr<platform::Tween>> digitAnimOut;
    std::vector<std::shared_ptr<platform::Tween>> digitAnimIn;
    int _currentValue = -1;
    int visibleCount = 1;
    double _maxNum = 0;
    double _minNum = 0;
    int _letterSpacing = 0;
    double m_width = 0;
    std::string m_text;
    bool _hasText = false;
    platform::TexturePtr _blank;
};

} // namespace veske
