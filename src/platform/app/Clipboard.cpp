/*
 * Passes text to SDL's clipboard, turning SDL's zero for success into true.
 */
#include "platform/app/Clipboard.hpp"

#include <SDL_clipboard.h>

namespace platform {

bool Clipboard::setText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace platform
