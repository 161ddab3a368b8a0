#pragma once

#include "game/window/ABasicExternalWindow.hpp"
#include "platform/display/Image.hpp"

namespace rinkmash {

// The offline notice: a title, the offline picture, a line of explanation and an OK button that
// closes it (as do the close button and a tap outside). It sends no game event.
class NoInternetWindow : public ABasicExternalWindow {
public:
    static constexpr int WINDOW_WIDTH = 350;
    static constexpr int WINDOW_MARGIN = 20;
    static constexpr int SPACING_Y = 20;

    explicit NoInternetWindow(platform::Value params = {});
    void dispose() override;

    const veske::ButtonPtr& okButton() const { return okBtn; }
    const veske::RTextFieldPtr& title() const { return titleText; }
    const veske::RTextFieldPtr& description() const { return descriptionText; }
    const platform::ImagePtr& picture() const { return offlinePicture; }

protected:
    void initialize() override;

private:
    veske::RTextFieldPtr titleText;
    platform::ImagePtr offlinePicture;
    veske::RTextFieldPtr descriptionText;
    veske::ButtonPtr okBtn;
};

} // namespace rinkmash
