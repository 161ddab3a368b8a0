#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The debug console: commands registered by name, run from a typed line. Disabled by default;
// while disabled, run() does nothing and trace() is silent.
class Console {
public:
    using Command = std::function<void(const std::vector<std::string>& args)>;

    bool enabled() const { return _enabled; }
    void setEnabled(bool e) { _enabled = e; }

    void addCommand(const std::string& name, Command command);
    bool hasCommand(const std::string& name) const { return _commands.count(name) != 0; }
    // Runs "name arg1 arg2"; false when disabled or the command is unknown.
    bool run(const std::string& line);
    // Calls a command directly, enabled or not (tests and tools).
    bool call(const std::string& name, const std::vector<std::string>& args = {});

    void trace(const std::string& text);
    const std::vector<std::string>& lines() const { return _lines; }

private:
    bool _enabled = false;
    std::map<std::string, Command> _commands;
    std::vector<std::string> _lines;
};

} // namespace platform
