/*
 * Carries a match request through the parameters of a screen change: a sender packs settings and
 * two character ids, the host screen unpacks them. A result of read always has non-null settings.
 */
#include "game/level/LevelRequest.hpp"

#include "veske/events/ScreenNavID.hpp"

namespace rinkmash {

LevelRequest LevelRequest::read(const platform::Value& params) {
    LevelRequest r;
    r.settings = LevelSettings::fromValue(params.get(SETTINGS));
    // Only a non-object lands here. An empty object keeps the plain field defaults instead, so
    // isCupMatch is then false, not true.
    if (!r.settings) {
        r.settings = LevelSettings::getLevelSettings();
    }
    for (auto [key, field] :
         {std::pair{PLAYER1_PRESET, &r.player1preset}, std::pair{PLAYER2_PRESET, &r.player2preset}}) {
        if (auto id = params.get(key).asString(); !id.empty()) {
            *field = id;
        }
    }
    return r;
}

platform::Value LevelRequest::toParams(const std::string& screen, const LevelSettings& settings,
                                       const std::string& player1preset, const std::string& player2preset) {
    return platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, screen},
                                    {SETTINGS, settings.toValue()},
                                    {PLAYER1_PRESET, player1preset},
                                    {PLAYER2_PRESET, player2preset}});
}

} // namespace rinkmash
