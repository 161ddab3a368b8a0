#include "game/screen/ResultsScreen.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelRequest.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <algorithm>

namespace rinkmash {

ResultsScreen::ResultsScreen()
    : StandInLevelScreen("RES_SCR", veske::ScreenNavID::SCREEN_LEVEL, "Group and results", 0x4FA8F2) {}

platform::Value ResultsScreen::nextMatchParams() {
    const auto& next = Cup::nextMatch();
    if (!next || (Cup::cupState() != Cup::GROUP_STATE && Cup::cupState() != Cup::KO_STATE)) {
        return {};
    }
    std::string opponent = LevelRequest::DEFAULT_PRESET;
    if (auto country = CountryPresets::getCountry(next->getOpponent(Cup::currentTeamID()));
        country && !country->players().empty()) {
        // fastRandom may return 1 itself: the index is held to the last character.
        const auto n = country->players().size();
        const auto i = std::min(n - 1, static_cast<std::size_t>(baseutils::Utils::fastRandom() * double(n)));
        opponent = country->players()[i];
    }
    const int preset =
        Cup::cupState() == Cup::GROUP_STATE ? LevelSettings::GROUP_STAGE : LevelSettings::KO_STAGE;
    const auto settings = LevelSettings::getLevelSettings(preset, LevelSettings::CONTROLS_AI);
    const std::string user =
        Cup::currentPlayerID().empty() ? LevelRequest::DEFAULT_PRESET : Cup::currentPlayerID();
    return LevelRequest::toParams(veske::ScreenNavID::SCREEN_LEVEL, *settings, opponent, user);
}

platform::Value ResultsScreen::nextScreenParams() const {
    if (auto params = nextMatchParams(); params.isObject()) {
        return params;
    }
    // The stand-in pick screen chooses no country, so without a cup the way on is a plain match.
    const auto plain = LevelSettings::getLevelSettings(LevelSettings::DEFAULT, LevelSettings::CONTROLS_AI);
    return LevelRequest::toParams(veske::ScreenNavID::SCREEN_LEVEL, *plain, LevelRequest::DEFAULT_PRESET,
                                  LevelRequest::DEFAULT_PRESET);
}

} // namespace rinkmash
