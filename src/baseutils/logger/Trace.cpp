/*
 * Passes each trace line to a sink function held in the current RunState, or to standard error
 * when that function is empty.
 */
#include "baseutils/logger/Trace.hpp"

#include "platform/state/RunState.hpp"

#include <cstdio>

namespace baseutils {

namespace {
// Returns a reference so that setSink can assign through it.
std::function<void(const std::string&)>& sink() {
    struct Block {
        std::function<void(const std::string&)> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

void Trace::write(const std::string& line) {
    if (auto& fn = sink()) {
        fn(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Trace::setSink(std::function<void(const std::string&)> fn) {
    sink() = std::move(fn);
}

} // namespace baseutils
