#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/events/GameEvent.hpp"

#include <memory>
#include <string>

namespace veske {

// A small yes/no choice: two icon buttons side by side over a practically invisible barrier that
// covers the stage. The yes button, the no button or a tap on the barrier answers it, once: the
// buttons are disabled, onAnswerChosen_Sig(yes, params) fires while the dialog is still shown, and
// a dialog that has a parent then removes and disposes itself. Keys never answer.
//
// Make dialogs with ConfirmationDialog::create<T>(...): the set-up calls initialize() and
// updateGraphic(), which subclasses override. The constructors take a key that only create() can
// make, so a dialog without its set-up (no buttons, no barrier) cannot be built.
class ConfirmationDialog : public platform::Sprite {
protected:
    class Key {
        friend class ConfirmationDialog;
        Key() = default;
    };

public:
    static constexpr int ACTION_YES = 0;
    static constexpr int ACTION_NO = 1;
    static constexpr int ACTION_NONE = 2;

    using AnswerSignal = platform::Signal<bool, const platform::Value&>;

    ConfirmationDialog(Key, platform::Point position, platform::DisplayObjectPtr confirmIcon,
                       platform::DisplayObjectPtr rejectIcon, bool yesEnabled = true,
                       platform::Value params = {});
    ~ConfirmationDialog() override;

    template <class T = ConfirmationDialog, class... A> static std::shared_ptr<T> create(A&&... args) {
        auto dialog = std::make_shared<T>(Key{}, std::forward<A>(args)...);
        dialog->build();
        return dialog;
    }

    virtual void updateGraphic();
    // Another response of the yes button; its release event is set up but stays off.
    void changeYesBtnResponse(int action, const std::string& eventID,
                              const std::string& releaseEvent = GameEvent::GAME_EVENT);
    void dispose() override;

    const ButtonPtr& noBtn() const { return _noBtn; }
    const ButtonPtr& yesBtn() const { return _yesBtn; }
    bool answered() const { return _answered; }
    const platform::SpritePtr& graphicLayer() const { return graphic; }
    const platform::QuadPtr& barrierQuad() const { return barrier; }

    AnswerSignal onAnswerChosen_Sig;
    int btnSpacing = 60;

protected:
    // Empty: pressing a key of the phone answers nothing.
    virtual void onKeyDown(const platform::KeyInput&) {}
    // Builds a subclass's content; the buttons exist but are not in `graphic` yet.
    virtual void initialize() {}
    void answer(bool yes);

    platform::QuadPtr barrier;
    platform::SpritePtr graphic;
    platform::DisplayObjectPtr confirmIcon;
    platform::DisplayObjectPtr rejectIcon;
    platform::Value params;
    platform::Point position;

private:
    void build();
    void onBarrierTouch(platform::Event& event);

    ButtonPtr _noBtn;
    ButtonPtr _yesBtn;
    bool _yesEnabled = true;
    bool _answered = false;
    platform::ScopedConnection _keyDown;
};

using ConfirmationDialogPtr = std::shared_ptr<ConfirmationDialog>;

} // namespace veske
