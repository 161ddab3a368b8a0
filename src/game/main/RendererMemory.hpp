#pragma once

#include <string>

namespace platform {
class App;
struct AppOptions;
} // namespace platform

namespace rinkmash {

// Remembers between starts what the machine's GL turned out to be. Where it draws on the CPU the
// window is drawn in software; finding that out costs a GL context made only to be thrown away
// (about a tenth of a second, in a child process), so the answer is kept in a small store and
// later starts go straight to software, or where it draws on a GPU straight to GL. Deleting the
// store (or naming a renderer in SDL_RENDER_DRIVER) asks GL again.
class RendererMemory {
public:
    static constexpr const char* STORE_ID = "__display";
    static constexpr const char* CPU_GL_PROP = "glDrawsOnCpu";
    static constexpr const char* GPU_GL_PROP = "glDrawsOnGpu";

    // Sets what an earlier start found into the options of a windowed app.
    static void applyTo(platform::AppOptions& options);
    // Keeps what this start found, where it found something new.
    static void remember(const platform::App& app);
};

} // namespace rinkmash
