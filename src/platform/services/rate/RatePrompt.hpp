#pragma once

#include "platform/signals/Signal.hpp"

#include <optional>
#include <string>

namespace platform {

// The phone's rate-prompt extension, as the game uses it: a support test, whether its rating
// conditions are met (it keeps its own record of when the user may be asked), opening the store's
// rating page now, and recording a "later" answer. onPermanentlyOff reports that the user rated
// the game or chose never to be asked, in the extension's own dialog or found out at start-up.
class RatePrompt {
public:
    RatePrompt() = default;
    virtual ~RatePrompt() = default;
    RatePrompt(const RatePrompt&) = delete;
    RatePrompt& operator=(const RatePrompt&) = delete;

    // What the extension's own dialog says: the store's id of the app, the title, the message, the
    // three answers and the extension's trailing setting.
    struct Dialog {
        std::string appId;
        std::string title;
        std::string message;
        std::string rateLabel;
        std::string laterLabel;
        std::string neverLabel;
        int last = 0;
    };

    virtual bool isSupported() const = 0;
    // Makes the extension's dialog; the game does it once, at start-up, where it is supported.
    virtual void create(Dialog dialog) { _dialog = std::move(dialog); }
    const std::optional<Dialog>& dialog() const { return _dialog; }
    // Whether the version that runs was rated already.
    virtual bool isCurrentVersionRated() const { return false; }
    virtual bool ratingConditionsMet() const = 0;
    // False when the page could not be opened.
    virtual bool openRatePageNow() = 0;
    virtual void recordLater() = 0;

    Signal<> onPermanentlyOff;

private:
    std::optional<Dialog> _dialog;
};

} // namespace platform
