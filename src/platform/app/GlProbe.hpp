#pragma once

#include <string>

#include <sys/types.h>

struct SDL_Renderer;

namespace platform {

// Finds out what GL on this machine draws with, in a child process of its own. A GL driver that
// was loaded and given a context keeps its pages resident after the context is gone (Mesa's
// llvmpipe about 60 MB), so a process that may end up not drawing with GL at all is better off
// never loading it: the child makes a hidden window with SDL's GLES2 renderer (else its desktop GL
// one), reads the GL renderer's name, reports it through a pipe and exits.
class GlProbe {
public:
    // How long the answer may take before the child is given up (and killed).
    static constexpr int TIMEOUT_MS = 10000;

    enum class Answer {
        Gpu,      // GL draws on a GPU
        Cpu,      // GL is a CPU rasteriser (rasteriser() names it)
        NoAnswer, // no GL renderer could be made, or the child failed, crashed or took too long
    };

    // Starts the child. Call it before SDL's video is initialised in this process: the child must
    // open its own connection to the display.
    GlProbe();
    // Kills and reaps a child still running.
    ~GlProbe();
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    // Waits for the child's answer, at most `timeoutMs` in all; later calls give the same answer.
    Answer answer(int timeoutMs = TIMEOUT_MS);
    // The CPU rasteriser's name when the answer is Cpu, else "".
    const std::string& rasteriser() const { return _rasteriser; }

    // The name of the CPU rasteriser behind a GL renderer (Mesa's llvmpipe or softpipe, or another
    // software GL), or "" for a real GPU and for renderers that aren't GL.
    static std::string cpuRasteriser(SDL_Renderer* renderer);

private:
    void reap(bool kill);

    pid_t _child = -1;
    int _fd = -1;
    bool _answered = false;
    Answer _answer = Answer::NoAnswer;
    std::string _rasteriser;
};

} // namespace platform
