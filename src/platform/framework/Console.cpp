/*
 * Looks up commands by name and splits typed lines on whitespace, without quoting, into a name and
 * arguments. Traced text goes into a list that drops its oldest line beyond 200.
 */
#include "platform/framework/Console.hpp"

#include <sstream>

namespace platform {

void Console::addCommand(const std::string& name, Command command) { _commands[name] = std::move(command); }

bool Console::call(const std::string& name, const std::vector<std::string>& args) {
    auto it = _commands.find(name);
    if (it == _commands.end()) {
        return false;
    }
    // Runs a copy, so a command may register a new one under its own name while it runs.
    Command c = it->second;
    c(args);
    return true;
}

bool Console::run(const std::string& line) {
    if (!_enabled) {
        return false;
    }
    std::istringstream in(line);
    std::string name;
    in >> name;
    std::vector<std::string> args;
    std::string a;
    while (in >> a) {
        args.push_back(a);
    }
    return call(name, args);
}

void Console::trace(const std::string& text) {
    if (!_enabled) {
        return;
    }
    constexpr std::size_t kKeep = 200;
    _lines.push_back(text);
    if (_lines.size() > kKeep) {
        _lines.erase(_lines.begin());
    }
}

} // namespace platform
