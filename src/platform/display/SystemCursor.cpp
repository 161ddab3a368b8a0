#include "platform/display/SystemCursor.hpp"

#include <SDL.h>

namespace platform {

SystemCursor::SystemCursor() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        _arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    }
}

SystemCursor::~SystemCursor() {
    if (_hand) {
        SDL_FreeCursor(static_cast<SDL_Cursor*>(_hand));
    }
    if (_arrow) {
        SDL_FreeCursor(static_cast<SDL_Cursor*>(_arrow));
    }
}

void SystemCursor::apply(Stage::Cursor cursor) {
    void* c = cursor == Stage::Cursor::Hand ? _hand : _arrow;
    if (c) {
        SDL_SetCursor(static_cast<SDL_Cursor*>(c));
    }
}

void SystemCursor::follow(Stage& stage) {
    _connection = stage.onCursorChanged.add([this](Stage::Cursor c) { apply(c); });
    apply(stage.cursor());
}

} // namespace platform
