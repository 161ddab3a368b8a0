/*
 * Gives the shared question window its text key and the two events its answers send.
 */
#include "game/window/SurrenderConfirmWindow.hpp"

#include "veske/events/GameEvent.hpp"

namespace rinkmash {

SurrenderConfirmWindow::SurrenderConfirmWindow(platform::Value params)
    : AQuestionWindow({TEXT_KEY, 250, 80, 20, 0, veske::GameEvent::CLOSE_WINDOW, SURRENDER},
                      std::move(params)) {}

} // namespace rinkmash
