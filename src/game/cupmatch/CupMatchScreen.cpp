/*
 * Chooses the level for an activation: cup settings get a CupLevel whose missing characters are
 * filled in from the cup's state, and other settings go to the parent class unchanged.
 */
#include "game/cupmatch/CupMatchScreen.hpp"

#include "game/cupmatch/CupLevel.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"

namespace rinkmash {

veske::ALevelPtr CupMatchScreen::createLevel(const platform::Value& params) {
    const int levelNum = params.get("levelNum").asInt(1);
    auto settings = LevelSettings::getLevelSettings(
        levelNum, params.get("player1Controls").asInt(LevelSettings::CONTROLS_AI),
        params.get("player2Controls").asInt(LevelSettings::CONTROLS_ARROWS));
    if (!settings->isCupMatch) {
        return MatchLevelScreen::createLevel(params);
    }
    // Calls the common base directly and drops its result, since the level is built below; going
    // through MatchLevelScreen would take the plain match's path.
    veske::ALevelScreen::createLevel(params);
    // The opponent is the other side of the cup's next match.
    std::string opponent = params.get("player1").asString("");
    // An opponent given in the parameters wins. Without one, and without a next match or a country
    // with players, the name stays empty and becomes "DEFAULT".
    if (opponent.empty() && Cup::nextMatch()) {
        // That country's first character.
        auto country = CountryPresets::getCountry(Cup::nextMatch()->getOpponent(Cup::currentTeamID()));
        if (country && !country->players().empty()) {
            opponent = country->players().front();
        }
    }
    const std::string user =
        params.get("player2").asString(Cup::currentPlayerID().empty() ? "DEFAULT" : Cup::currentPlayerID());
    return std::make_shared<CupLevel>(this, settings, opponent.empty() ? "DEFAULT" : opponent, user);
}

} // namespace rinkmash
