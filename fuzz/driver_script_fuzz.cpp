// Driver scripts from anywhere: splitting them into steps and checking every step's words (the
// driver's own steps and the game's) must neither crash nor hang, and a script is always refused or
// taken whole before anything runs.
#include "FuzzTempFolder.hpp"

#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "platform/app/App.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

using rinkmash::driver::ScriptRunner;

namespace {

// No step has this name, so a script that ends with it is checked whole and then refused: the
// runner reads every step before the first one runs, and none of the input's steps ever runs.
constexpr const char* kStop = "fuzz-no-such-step";

platform::App& app() {
    static std::unique_ptr<platform::App> a;
    if (!a) {
        platform::AppOptions options;
        options.headless = true;
        a = std::make_unique<platform::App>(options);
    }
    return *a;
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    (void)app();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);

    // What the splitter promises: words without blanks, separators or comments, no empty step.
    for (const auto& step : ScriptRunner::parse(script)) {
        fuzz::require(!step.empty());
        for (const auto& word : step) {
            fuzz::require(!word.empty());
            for (char c : word) {
                fuzz::require(!blank(c) && c != ';' && c != '#');
            }
        }
    }

    // The script as the driver reads it from a file or a pipe.
    std::istringstream in(script);
    std::string read;
    std::string error;
    const bool taken = ScriptRunner::readScript(in, read, error);
    fuzz::require(taken == (script.size() <= ScriptRunner::maxScriptBytes));
    fuzz::require(!taken || read == script);

    std::ostringstream out;
    std::ostringstream err;
    const std::uint64_t frames = app().frameCount();
    {
        ScriptRunner runner(app(), out, err);
        rinkmash::driver::registerGameSteps(runner, app(), out);
        const int rc = runner.run(script + "\n" + kStop + "\n");
        fuzz::require(rc == ScriptRunner::malformedScript);
    }
    // Nothing ran: no frame, no output.
    fuzz::require(app().frameCount() == frames);
    fuzz::require(out.str().empty());
    fuzz::require(err.str().rfind("rinkmash-driver: ", 0) == 0);
    return 0;
}
