#include "platform/app/GlProbe.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

using platform::GlProbe;

namespace {
// The GL libraries and drivers mapped into this process.
std::set<std::string> glLibrariesMapped() {
    std::set<std::string> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(slash);
        for (const char* gl : {"libEGL", "libGL", "_dri.so", "gallium", "libLLVM"}) {
            if (path.find(gl) != std::string::npos) {
                found.insert(path);
            }
        }
    }
    return found;
}

// What this process finds when it makes SDL's GL renderer itself (on the test's video driver).
struct InProcess {
    bool made = false;
    std::string rasteriser;
};
InProcess askHere() {
    InProcess here;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return here;
    }
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
        for (const char* driver : {"opengles2", "opengl"}) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
            if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
                here.made = true;
                here.rasteriser = GlProbe::cpuRasteriser(renderer);
                SDL_DestroyRenderer(renderer);
                break;
            }
        }
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return here;
}
} // namespace

// The child answers what this process would find, and this process never loads GL for it.
TEST(GlProbe, AnswersInAChildWhatGlHereDrawsWithWithoutLoadingGlHere) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    const auto before = glLibrariesMapped();
    GlProbe probe;
    const GlProbe::Answer answer = probe.answer();
    EXPECT_EQ(probe.answer(), answer) << "a second call gives the same answer";
    EXPECT_EQ(glLibrariesMapped(), before);

    const InProcess here = askHere();
    if (!here.made) {
        EXPECT_EQ(answer, GlProbe::Answer::NoAnswer);
    } else if (here.rasteriser.empty()) {
        EXPECT_EQ(answer, GlProbe::Answer::Gpu);
    } else {
        EXPECT_EQ(answer, GlProbe::Answer::Cpu);
        EXPECT_EQ(probe.rasteriser(), here.rasteriser);
    }
}

// A child that cannot answer in time is given up and killed: the caller goes on without an answer.
TEST(GlProbe, NoTimeLeftMeansNoAnswer) {
    GlProbe probe;
    EXPECT_EQ(probe.answer(0), GlProbe::Answer::NoAnswer);
    EXPECT_EQ(probe.rasteriser(), "");
}
