/*
 * Picks an element by scaling a random fraction to an index. The three pickers differ only in what
 * they return for an empty list, and each tests for that before calling randomIndex.
 */
#include "baseutils/utils/Randomizer.hpp"

#include "baseutils/utils/Utils.hpp"

#include <limits>

namespace baseutils {

std::size_t Randomizer::randomIndex(std::size_t count) {
    auto i = static_cast<std::size_t>(static_cast<double>(count) * Utils::systemRandom());
    return i >= count ? count - 1 : i;
}

std::optional<std::string> Randomizer::randomString(const std::vector<std::string>& choices) {
    if (choices.empty()) {
        return std::nullopt;
    }
    return choices[randomIndex(choices.size())];
}

double Randomizer::randomNumber(const std::vector<double>& choices) {
    if (choices.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return choices[randomIndex(choices.size())];
}

platform::Value Randomizer::randomObject(const std::vector<platform::Value>& choices) {
    if (choices.empty()) {
        return platform::Value::undefined();
    }
    return choices[randomIndex(choices.size())];
}

} // namespace baseutils
