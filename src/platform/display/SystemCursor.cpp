/*
 * Mirrors the stage's cursor choice to SDL; without SDL video both handles stay null and applying
 * a cursor does nothing.
 */
#include "platform/display/SystemCursor.hpp"

#include <SDL.h>

namespace platform {

SystemCursor::SystemCursor() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        _hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
        _arrow.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    }
}

void SystemCursor::apply(Stage::Cursor cursor) {
    if (SDL_Cursor* c = cursor == Stage::Cursor::Hand ? _hand.get() : _arrow.get()) {
        SDL_SetCursor(c);
    }
}

void SystemCursor::follow(Stage& stage) {
    _connection = stage.onCursorChanged.add([this](Stage::Cursor c) { apply(c); });
    // The signal reports changes only, so the current cursor has to be applied here.
    apply(stage.cursor());
}

} // namespace platform
