#pragma once

#include "platform/value/Value.hpp"

#include <optional>
#include <string>
#include <vector>

namespace baseutils {

// Picks one of its arguments with equal chances, drawn from the system source (not the shared
// fast stream). With no choices: no text, NaN, undefined.
class Randomizer {
public:
    static std::optional<std::string> randomString(const std::vector<std::string>& choices);
    static double randomNumber(const std::vector<double>& choices);
    static platform::Value randomObject(const std::vector<platform::Value>& choices);

    // The index int(count * r), r from the system source, kept below count.
    static std::size_t randomIndex(std::size_t count);
};

} // namespace baseutils
