/*
 * Looks up the texture and display name of a bonus by its ID in one fixed table, so both getters
 * know the same set of bonuses.
 */
#include "game/powerups/Bonuses.hpp"

#include <array>

namespace rinkmash {

namespace {

struct Row {
    const char* id;
    const char* texture;
    const char* name;
};

constexpr std::array<Row, 5> ROWS{{
    {Bonuses::ANTIALL, "store_ico_antiall", "Anti all bonus"},
    {Bonuses::ANTIBUBBLE, "store_ico_antibubblegum", "Anti Bubblegum bonus"},
    {Bonuses::ANTIFREEZE, "store_ico_antifreeze", "Anti Freeze bonus"},
    {Bonuses::ANTISLIME, "store_ico_antisliz", "Anti Slime bonus"},
    {Bonuses::ANTIGYPSUM, "store_ico_antigypsum", "Anti Gypsum bonus"},
}};

// Compares the text exactly, including case. The returned pointer stays valid because the table
// lasts for the whole program.
const Row* find(const std::string& id) {
    for (const Row& r : ROWS) {
        if (id == r.id) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace

// An unknown ID gives nullopt rather than an empty string, so callers must test the result before
// using it.
std::optional<std::string> Bonuses::getTextureName(const std::string& bonusID) {
    const Row* r = find(bonusID);
    return r ? std::optional<std::string>(r->texture) : std::nullopt;
}

std::optional<std::string> Bonuses::getBonusName(const std::string& bonusID) {
    const Row* r = find(bonusID);
    return r ? std::optional<std::string>(r->name) : std::nullopt;
}

} // namespace rinkmash
