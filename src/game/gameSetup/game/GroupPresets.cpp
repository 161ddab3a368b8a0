/*
 * Builds the two groups with their countries and matches, and finds them by group id or by
 * country. The groups are kept in the current run state and not in a plain static. They are built
 * on the first lookup, or anew whenever initGroups is called. The other lookups go through
 * getGroup, so callers need no set-up step of their own.
 */
#include "game/gameSetup/game/GroupPresets.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>
#include <map>

namespace rinkmash {

namespace {

// The run state is asked by type, so the local Block gives this map an entry that no other code
// can name.
std::map<std::string, std::shared_ptr<Group>>& groups() {
    struct Block {
        std::map<std::string, std::shared_ptr<Group>> value;
    };
    return platform::RunState::current().get<Block>().value;
}

} // namespace

void GroupPresets::initGroups() {
    CountryPresets::initCountries();
    using C = CountryPresets;
    // Both groups are completed in a separate map and moved in at the end, so the stored map does
    // not hold a group without matches. Pointers taken before a rebuild keep the old groups alive,
    // but those are no longer the ones looked up here.
    std::map<std::string, std::shared_ptr<Group>> fresh;
    fresh[GROUP_A] =
        std::make_shared<Group>(GROUP_A, GROUP_A, C::defaultFlagTextureName,
                                std::vector<std::string>{C::CANADA, C::SWEDEN, C::CZECH, C::FRANCE,
                                                         C::SLOVAKIA, C::NORWAY, C::DENMARK, C::ITALY});
    fresh[GROUP_B] = std::make_shared<Group>(GROUP_B, GROUP_B, C::defaultFlagTextureName,
                                             std::vector<std::string>{C::RUSSIA, C::USA, C::BELARUS,
                                                                      C::FINLAND, C::SWITZERLAND, C::LATVIA,
                                                                      C::GERMANY, C::KAZAKHSTAN});
    for (auto& [id, g] : fresh) {
        g->generateMatches();
    }
    groups() = std::move(fresh);
}

const std::vector<std::string>& GroupPresets::list() {
    static const std::vector<std::string> ids = {GROUP_A, GROUP_B};
    return ids;
}

int GroupPresets::indexOf(const std::string& groupID) {
    const auto& ids = list();
    auto it = std::find(ids.begin(), ids.end(), groupID);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

std::shared_ptr<Group> GroupPresets::getGroup(const std::string& groupID) {
    // An empty map means not built yet. An unknown id does not cause a rebuild, because the map is
    // filled by then.
    if (groups().empty()) {
        initGroups();
    }
    auto it = groups().find(groupID);
    return it == groups().end() ? nullptr : it->second;
}

std::string GroupPresets::getGroupName(const std::string& groupID) {
    auto g = getGroup(groupID);
    return g ? g->name() : std::string();
}

// Groups are tried in list order and the first one holding the country wins.
std::string GroupPresets::getTeamsGroupID(const std::string& teamID) {
    for (const std::string& id : list()) {
        auto g = getGroup(id);
        if (g && g->indexOf(teamID) >= 0) {
            return id;
        }
    }
    return {};
}

} // namespace rinkmash
