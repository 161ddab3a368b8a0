#pragma once

#include "platform/app/App.hpp"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rinkmash::driver {

// Runs a script of steps against a headless App: one step per line (or separated by ';'),
// words separated by spaces, '#' starts a comment. Steps can be added by the game.
class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    // A step returns an empty string on success, otherwise the reason it failed.
    using Step = std::function<std::string(const Args&)>;

    ScriptRunner(platform::App& app, std::ostream& out, std::ostream& err);

    void registerStep(const std::string& name, std::string usage, Step step);
    // Runs every step in order; stops at the first failure. Returns 0, or 1 for a failed step,
    // 2 for a malformed script.
    int run(const std::string& script);
    std::string usage() const;

    static std::vector<Args> parse(const std::string& script);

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
