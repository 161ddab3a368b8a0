#pragma once

#include "veske/display/button/Button.hpp"

namespace rinkmash {

// A button that lives in a scrolling list: it follows the one touch that began on it and releases only
// when that touch ends with the finger over it, uncovered. "Over it" is what the stage finds topmost at
// the finger (the button or one of its parts), not the button's bounds, so a drag the list turned into
// a scroll (the list then covers its rows) never releases a row.
class ScrollSafeButton : public veske::Button {
public:
    using veske::Button::Button;

    void setEnabled(bool value) override;

    // The followed touch, -1 for none.
    int touchPointID = -1;
    // The followed touch keeps the pressed look even outside the button.
    bool keepDownStateOnRollOut = false;

protected:
    void onTouch(platform::Event& event) override;

private:
    bool touchInside(double stageX, double stageY);
    void showPressedLook();
};

} // namespace rinkmash
