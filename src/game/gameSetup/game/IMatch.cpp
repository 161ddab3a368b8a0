/*
 * Resolves a place name through the virtual winner and looser; other names give an empty id.
 */
#include "game/gameSetup/game/IMatch.hpp"

namespace rinkmash {

std::string IMatch::place(const std::string& placeName) const {
    if (placeName == "winner") {
        return winner();
    }
    if (placeName == "looser") {
        return looser();
    }
    return {};
}

} // namespace rinkmash
