#pragma once

#include <memory>

// SDL's handles are opaque, as SDL declares them itself; only the files that call SDL include it.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Cursor;

namespace platform {

// One owner for each SDL handle.
struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const;
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const;
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const;
};
struct SdlCursorDeleter {
    void operator()(SDL_Cursor* c) const;
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlCursorDeleter>;

} // namespace platform
