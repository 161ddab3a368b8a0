#include "game/gameSetup/ModelReport.hpp"

#include <iostream>
#include <utility>

namespace rinkmash {

namespace {

ModelReport::Sink& sink() {
    static ModelReport::Sink s;
    return s;
}

} // namespace

void ModelReport::setSink(Sink s) {
    sink() = std::move(s);
}

void ModelReport::report(const std::string& where, const std::string& message) {
    if (sink()) {
        sink()(where, message);
        return;
    }
    std::cerr << "[" << where << "] " << message << '\n';
}

} // namespace rinkmash
