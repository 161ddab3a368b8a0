#include "game/gameSetup/ModelReport.hpp"

#include <iostream>
#include <utility>

namespace rinkmash {

namespace {

ModelReport::Sink& sink() {
    static ModelReport::Sink s;
    return s;
}

unsigned long& reportCount() {
    static unsigned long n = 0;
    return n;
}

} // namespace

void ModelReport::setSink(Sink s) {
    sink() = std::move(s);
}

unsigned long ModelReport::count() {
    return reportCount();
}

void ModelReport::report(const std::string& where, const std::string& message) {
    ++reportCount();
    if (sink()) {
        sink()(where, message);
        return;
    }
    std::cerr << "[" << where << "] " << message << '\n';
}

} // namespace rinkmash
