#pragma once

#include "game/window/AQuestionWindow.hpp"
#include "game/window/LocaleConstants.hpp"

namespace rinkmash {

// Guards a change of team while a cup is under way: Yes sends "CH_T_CONFIRM", No "CH_T_REJECT",
// both for the pick screen to handle. A tap outside counts as No, so the screen always hears an
// answer and never keeps a pending change that it neither applied nor undid.
class ChangeTeamConfirmWindow : public AQuestionWindow {
public:
    static constexpr const char* TEXT_KEY = LocaleConstants::RESET_CUP;
    static constexpr const char* DIALOG = "CH_T_DIALOG";
    static constexpr const char* CONFIRM = "CH_T_CONFIRM";
    static constexpr const char* REJECT = "CH_T_REJECT";

    explicit ChangeTeamConfirmWindow(platform::Value params = {});

protected:
    void initialize() override;

private:
    platform::ScopedConnection _barrierTap;
};

} // namespace rinkmash
