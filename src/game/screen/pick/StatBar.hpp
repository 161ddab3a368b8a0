#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"

namespace rinkmash {

// One stat as a bar: the basic value takes `main2UpgradedRatio` of the length, the upgrade section
// the rest, split into what was bought and what is still missing, so the section keeps one length
// whatever the bonus.
class StatBar : public platform::Sprite {
public:
    static constexpr const char* BG = "stats_bg";
    static constexpr const char* BASIC = "stats_progress";
    static constexpr const char* BOUGHT = "stats_progress2";
    static constexpr const char* MISSING = "stats_progress3";

    explicit StatBar(double ratio = 0.9);

    // Both from 0 to 100.
    void setDisplay(int mainPart, int upgradedPart);

    double main2UpgradedRatio;
    // Lengths in pixels after the last setDisplay (for tests).
    double basicWidth() const { return _basic ? _basic->width() : 0; }
    double boughtWidth() const { return _bought ? _bought->width() : 0; }
    double missingWidth() const { return _missing ? _missing->width() : 0; }
    double boughtX() const { return _bought ? _bought->x() : 0; }
    double missingX() const { return _missing ? _missing->x() : 0; }

private:
    platform::ImagePtr _bg;
    platform::ImagePtr _basic;
    platform::ImagePtr _bought;
    platform::ImagePtr _missing;
    double _left = 0;
};

} // namespace rinkmash
