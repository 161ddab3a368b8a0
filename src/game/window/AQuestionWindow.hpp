#pragma once

#include "platform/display/TextField.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <string>

namespace rinkmash {

// A question with a round No and a round Yes button straddling the bottom edge of its panel; each
// button sends its game event, which the window lets bubble to its owner unless it is "close_WND".
class AQuestionWindow : public veske::ExternalWindow {
public:
    struct Look {
        const char* textKey;
        double textWidth;
        double textHeight;
        double fontSize;
        // Panel height beyond the text field and the 20 units of margin.
        double extraHeight;
        const char* noEvent;
        const char* yesEvent;
    };
    // The buttons' distance from the panel's centre line.
    static constexpr double BUTTON_GAP = 40;

    void dispose() override;

    const veske::ButtonPtr& yesButton() const { return yesBtn; }
    const veske::ButtonPtr& noButton() const { return noBtn; }
    const platform::TextFieldPtr& question() const { return textField; }
    const platform::Scale9ImagePtr& panel() const { return _bkgImage; }

protected:
    explicit AQuestionWindow(const Look& look, platform::Value params = {});
    void initialize() override;
    void setBackground(platform::Scale9ImagePtr background);

    Look _look;
    platform::TextFieldPtr textField;
    veske::ButtonPtr yesBtn;
    veske::ButtonPtr noBtn;
    platform::Scale9ImagePtr _bkgImage;
};

} // namespace rinkmash
