#pragma once

#include <optional>
#include <string>

namespace rinkmash {

// The five protection items a user spends against harmful power-ups in a cup match: their ids, store
// icons and names. The counts live in the user data.
class Bonuses {
public:
    Bonuses() = delete;

    static constexpr const char* ANTIALL = "antiall";
    static constexpr const char* ANTIBUBBLE = "antibubble";
    static constexpr const char* ANTIFREEZE = "antifreeze";
    static constexpr const char* ANTISLIME = "antislime";
    static constexpr const char* ANTIGYPSUM = "antigypsum";

    // None for any other id.
    static std::optional<std::string> getTextureName(const std::string& bonusID);
    static std::optional<std::string> getBonusName(const std::string& bonusID);
};

} // namespace rinkmash
