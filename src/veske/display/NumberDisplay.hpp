#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/tween/Tween.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// A whole number drawn as a row of digit images of the game's atlas, one cell per decimal place,
// with an optional minus sign and a short pop for the digits that change.
//
// - `number` is the logical value: exactly the last value given, never clamped, also while the
//   drawing is clamped (to 10^n - 1) or still animating.
// - Glyphs are "0".."9" and "minus" followed by the style suffix ("b" or ""). Every cell keeps the
//   size of the constructor's "0" glyph for its life; later glyphs are drawn into that box.
// - A negative value with negative numbers off draws minus glyphs where the digits were (the
//   results tables show an unplayed score of -1 that way).
// - Cell 0 is the ones digit; its x is its centre (the pivot), its top lies at y = 0.
class NumberDisplay : public platform::Sprite {
public:
    static constexpr int TOP_LEFT = 0;
    static constexpr int TOP_RIGHT = 1;
    static constexpr int CENTER = 2;
    static constexpr int MAX_DIGITS = 9;
    // The size of a placeholder digit where the package lacks the glyph, in points.
    static constexpr double GLYPH_PLACEHOLDER_WIDTH = 20;
    static constexpr double GLYPH_PLACEHOLDER_HEIGHT = 28;

    // ArgumentError when maxDigits is outside 1..9 or a glyph of the suffix does not resolve.
    NumberDisplay(int maxDigits, int number = 0, int registration = TOP_LEFT, std::string suffix = "",
                  bool showNegativeNumber = false);

    int number() const { return _number; }
    // Draws the value at once; running pops are not stopped.
    void setNumber(int value);
    void updatePositions();
    // Shown cells times the present width of cell 0.
    double visibleDigitsWidth() const;
    void stopAnimations();
    // Stores the value and pops the cells that change (duration in seconds).
    void numberAnimateTo(int value, double duration = 0.5);

    const std::string& numberSuffix() const { return _numberSuffix; }
    void setNumberSuffix(std::string suffix);
    bool showNegativeNumber() const { return _showNegativeNumber; }
    void setShowNegativeNumber(bool value);

    int maxDigits() const { return _maxDigits; }
    int maxInt() const { return _maxInt; }
    int minInt() const { return _minInt; }
    // (total width of the n cells, cell height).
    platform::Point maxSize() const { return _maxSize; }

    // For tests and tools: the cells, the value each was last given (-1: minus) and how many count.
    const std::vector<platform::ImagePtr>& cells() const { return digits; }
    const std::vector<int>& cellValues() const { return digitValues; }
    int visibleCells() const { return visibleCount; }

    void dispose() override;

    int registration = TOP_LEFT;

protected:
    virtual void animateDigit(int index, int newValue, double duration);
    virtual void hideDigit(int index, double duration);
    // "-" stands for "minus"; ArgumentError with the name when it does not resolve.
    platform::TexturePtr getCharTexture(const std::string& character) const;
    // The texture of a cell value: 0..9, or the minus for a negative one.
    platform::TexturePtr glyphFor(int value) const;
    void drawFrom(int start, int magnitude);

    int _maxDigits;
    int _maxInt;
    int _minInt;
    platform::Point _maxSize;
    std::vector<platform::ImagePtr> digits;
    std::vector<int> digitValues;
    std::vector<std::shared_ptr<platform::Tween>> digitAnimOut;
    std::vector<std::shared_ptr<platform::Tween>> digitAnimIn;
    int _number = 0;
    int visibleCount = 1;
    std::string _numberSuffix;
    bool _showNegativeNumber = false;
};

using NumberDisplayPtr = std::shared_ptr<NumberDisplay>;

} // namespace veske
