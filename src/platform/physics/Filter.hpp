#pragma once

#include <cstdint>

namespace platform {

// Which shapes meet: two shapes touch when each one's category is in the other's mask. Box2D keeps 16
// bits; wider game values ("all bits" 0xFFFFFFFF) are cut to them.
struct Filter {
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;

    static constexpr Filter of(std::uint32_t category, std::uint32_t mask) {
        return {static_cast<std::uint16_t>(category & 0xFFFFu), static_cast<std::uint16_t>(mask & 0xFFFFu)};
    }
    constexpr bool operator==(const Filter&) const = default;
};

} // namespace platform
