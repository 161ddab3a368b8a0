#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace veske {

// The coin or diamond counter: a plate, a currency icon and seven digit cells that follow a
// currency signal of the wallet, (value, difference). Animated, each new balance pops the digits
// that change (no count-up) and floats a gain label with the difference out from under the
// counter: fade in 0.3 s, wait 1.2 s, slide up 0.3 s, gone at 1.8 s.
class CashDisplay : public platform::Sprite {
public:
    using CashSignal = platform::Signal<int, int>;
    // The digits' offset from the plate's right edge on the plate that carries a plus button at
    // its right end (the screens' and the cup match's counters): the digits end left of the plus.
    static constexpr double PLUS_PLATE_NUMBERS_OFFSET = 48;

    CashDisplay(const std::string& iconTextureName, CashSignal& cashUpdateSignal, int number = 0,
                bool animate = false, double numbersOffset = 8);

    // Another plate texture at the present plate size.
    void setBackground(platform::TexturePtr texture);
    void setIconTextureName(const std::string& name);
    const std::string& iconTextureName() const { return _iconTextureName; }
    int number() const;
    void setNumber(int value);
    void showAddition(int value);
    void dispose() override;

    const platform::ImagePtr& plate() const { return _background; }
    const platform::ImagePtr& icon() const { return _icon; }
    const NumberDisplayPtr& digitRow() const { return _digits; }

    bool animate = false;

    static constexpr double LABEL_FADE_TIME = 0.3;
    static constexpr double LABEL_WAIT_TIME = 1.2;
    static constexpr double LABEL_SLIDE_TIME = 0.3;

private:
    void onCashUpdate(int value, int difference);

    platform::ImagePtr _icon;
    platform::ImagePtr _background;
    NumberDisplayPtr _digits;
    std::string _iconTextureName;
    platform::ScopedConnection _update;
};

using CashDisplayPtr = std::shared_ptr<CashDisplay>;

} // namespace veske
