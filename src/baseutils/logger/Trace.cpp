#include "baseutils/logger/Trace.hpp"

#include <cstdio>

namespace baseutils {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> fn;
    return fn;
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
