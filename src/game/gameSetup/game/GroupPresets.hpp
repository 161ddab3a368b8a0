#pragma once

#include "game/gameSetup/game/Group.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The two fixed groups of the cup.
class GroupPresets {
public:
    static constexpr const char* GROUP_A = "A";
    static constexpr const char* GROUP_B = "B";
    static constexpr int NUM_GROUPS = 2;

    // Builds the countries and characters (CountryPresets::initCountries), then both groups and their
    // matches, anew.
    static void initGroups();
    // ["A", "B"]; also the index of the per-group cup-win counters.
    static const std::vector<std::string>& list();
    static int indexOf(const std::string& groupID);
    // Null for an unknown id.
    static std::shared_ptr<Group> getGroup(const std::string& groupID);
    static std::string getGroupName(const std::string& groupID);
    // The id of the group holding the country; "" when none does.
    static std::string getTeamsGroupID(const std::string& teamID);
};

} // namespace rinkmash
