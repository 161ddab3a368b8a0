#pragma once

#include "game/window/AQuestionWindow.hpp"
#include "game/window/LocaleConstants.hpp"

namespace rinkmash {

// "Surrender?" over a cup match: Yes sends "surrender" to the level, No (and a tap outside) closes
// the question and the match goes on.
class SurrenderConfirmWindow : public AQuestionWindow {
public:
    static constexpr const char* TEXT_KEY = LocaleConstants::SURRENDER;
    static constexpr const char* SURRENDER = "surrender";

    explicit SurrenderConfirmWindow(platform::Value params = {});
};

} // namespace rinkmash
