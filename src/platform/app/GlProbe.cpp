/*
 * Forks a child that creates a GL renderer and writes one short reply into a pipe, which the
 * parent reads with a deadline. The constructor starts the child, answer() collects and classifies
 * the reply once, and reap() releases the pipe and the process. A reply counts only when the pipe
 * reached its end and the child exited with status 0; everything else becomes NoAnswer.
 */
#include "platform/app/GlProbe.hpp"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr const char* GPU_REPLY = "gpu";
constexpr const char* CPU_REPLY = "cpu ";
// Bounds both sides: the child cuts its reply to this length, and the parent stops reading once it
// holds more.
constexpr std::size_t LONGEST_REPLY = 512;

// The child's whole life: nothing of the parent's state is touched, and it ends with _exit, so no
// handler or buffer of the parent runs or is flushed twice.
[[noreturn]] void probeAndExit(int fd) {
    std::string reply;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        if (SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                                                  64, SDL_WINDOW_HIDDEN)) {
            for (const char* driver : {"opengles2", "opengl"}) {
                // SDL reads this hint while creating a renderer, so it has to be set before each
                // attempt.
                SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
                if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
                    const std::string cpu = GlProbe::cpuRasteriser(renderer);
                    reply = cpu.empty() ? GPU_REPLY : CPU_REPLY + cpu;
                    break;
                }
            }
        }
    }
    // With no renderer the reply is still empty, which the parent takes as NoAnswer.
    reply = reply.substr(0, LONGEST_REPLY);
    std::size_t written = 0;
    while (written < reply.size()) {
        // A pipe may accept only part of the data, so writing resumes after the bytes already
        // taken.
        const ssize_t n = ::write(fd, reply.data() + written, reply.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += std::size_t(n);
    }
    _exit(0);
}
} // namespace

GlProbe::GlProbe() {
    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    _child = ::fork();
    if (_child == 0) {
        ::close(fds[0]);
        probeAndExit(fds[1]);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now; while it stayed open, read() would never report the
    // end of the reply.
    if (_child < 0) {
        ::close(fds[0]);
        return;
    }
    _fd = fds[0];
}

GlProbe::~GlProbe() {
    reap(true);
}

// Sets both members back to -1, so a second call, such as the destructor's after answer(), does
// nothing.
void GlProbe::reap(bool kill) {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
    if (_child > 0) {
        if (kill) {
            ::kill(_child, SIGKILL);
        }
        while (::waitpid(_child, nullptr, 0) < 0 && errno == EINTR) {
        }
        _child = -1;
    }
}

GlProbe::Answer GlProbe::answer(int timeoutMs) {
    if (_answered) {
        return _answer;
    }
    _answered = true;
    std::string reply;
    bool whole = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (_fd >= 0 && reply.size() <= LONGEST_REPLY) {
        // Worked out anew on each pass, so signals and partial replies don't extend the total
        // wait. It is clamped to 0 below because poll() takes a negative timeout as no limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break; // too long: the child is killed below
        }
        char buffer[256];
        const ssize_t n = ::read(_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            whole = n == 0; // the child closed its end: the reply is complete
            break;
        }
        reply.append(buffer, std::size_t(n));
    }
    int status = 0;
    bool exited = false;
    // A crashing child closes the pipe too, so its exit status is needed as well. It is collected
    // before reap(true), whose SIGKILL could otherwise replace it.
    if (whole && _child > 0) {
        while (::waitpid(_child, &status, 0) < 0 && errno == EINTR) {
        }
        exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        _child = -1;
    }
    reap(true);
    if (!exited) {
        _answer = Answer::NoAnswer;
    } else if (reply == GPU_REPLY) {
        // "cpu llvmpipe" gives Cpu with the rasteriser "llvmpipe"; "cpu " with no name after it
        // falls through to NoAnswer.
        _answer = Answer::Gpu;
    } else if (reply.rfind(CPU_REPLY, 0) == 0 && reply.size() > std::strlen(CPU_REPLY)) {
        _answer = Answer::Cpu;
        _rasteriser = reply.substr(std::strlen(CPU_REPLY));
    } else {
        _answer = Answer::NoAnswer;
    }
    return _answer;
}

std::string GlProbe::cpuRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        (std::strcmp(info.name, "opengl") != 0 && std::strcmp(info.name, "opengles2") != 0)) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, so this code needs no link to a GL library; the renderer's context
    // must be current for the call.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (text.find(cpu) != std::string::npos) {
            return text;
        }
    }
    return {};
}

} // namespace platform
