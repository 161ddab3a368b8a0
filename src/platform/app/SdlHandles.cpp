/*
 * Gives each SDL handle's unique_ptr the SDL call that releases it. The bodies stay here so that
 * holders of these pointers need only forward declarations, not SDL's headers.
 */
#include "platform/app/SdlHandles.hpp"

#include <SDL_mouse.h>
#include <SDL_render.h>
#include <SDL_surface.h>
#include <SDL_video.h>

namespace platform {

void SdlWindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlRendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlSurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void SdlTextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void SdlCursorDeleter::operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }

} // namespace platform
