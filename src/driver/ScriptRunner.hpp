#pragma once

#include "platform/app/App.hpp"

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rinkmash::driver {

// Runs a script of steps against a headless App: one step per line (or separated by ';'),
// words separated by spaces, '#' starts a comment. Steps can be added by the game.
class ScriptRunner {
public:
    // Exit codes of run().
    static constexpr int passed = 0;
    static constexpr int stepFailed = 1;
    static constexpr int malformedScript = 2;
    // Scripts are a few lines; a larger input is a mistake (a folder, /dev/zero, an endless pipe).
    static constexpr std::size_t maxScriptBytes = 1 << 20;

    using Args = std::vector<std::string>;
    // Runs the step: an empty string on success, otherwise the reason it failed.
    using Action = std::function<std::string()>;
    // What a step makes of its words: the action to run, or why the words are malformed.
    struct Prepared {
        Action action;
        std::string malformed;
    };
    using Step = std::function<Prepared(const Args&)>;
    static Prepared malformed(std::string why) { return Prepared{{}, std::move(why)}; }

    ScriptRunner(platform::App& app, std::ostream& out, std::ostream& err);

    void registerStep(const std::string& name, std::string usage, Step step);
    // Checks every step, then runs them in order and stops at the first failure. Returns passed,
    // stepFailed, malformedScript (before the first frame), or 128 + the signal that stopped the app.
    int run(const std::string& script);
    std::string usage() const;

    static std::vector<Args> parse(const std::string& script);
    // Reads a whole script of at most maxScriptBytes; false with the reason otherwise.
    static bool readScript(std::istream& in, std::string& script, std::string& error);

private:
    struct Entry {
        std::string usage;
        Step step;
    };
    platform::App& _app;
    std::ostream& _out;
    std::ostream& _err;
    std::map<std::string, Entry> _steps;
};

} // namespace rinkmash::driver
