/*
 * Lets a driver script jump straight into a match or act on the one being played.
 * registerMatchRoutes adds three steps to the runner; each checks its words at once and hands back
 * an action that touches the game only when the script reaches it. The two match steps get their
 * parameters from the game's own classes and pass them to the screen manager, while the power-up
 * step looks for a Level on the active screen. None of the actions calls App::step, so a script
 * needs a step such as wait afterwards to let frames pass.
 */
#include "driver/MatchRoutes.hpp"

#include "game/effects/EffectType.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/Level.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/effects/EffectReceiver.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <charconv>

namespace rinkmash::driver {

platform::Value cupMatchParams() {
    return ResultsScreen::nextMatchParams();
}

platform::Value twoPlayerMatchParams(const std::string& left, const std::string& right) {
    const auto settings =
        LevelSettings::getLevelSettings(LevelSettings::MULTIPLAYER_LEVEL, LevelSettings::CONTROLS_WASD);
    return LevelRequest::toParams(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN, *settings, left,
                                  right);
}

std::string applyPowerUp(bool left, int type) {
    const auto& manager = veske::Game::screenManager();
    // Casting null gives null, so a missing manager, a screen of another kind and a level that is
    // not a Level all end in the one message below.
    auto* screen = manager ? dynamic_cast<veske::ALevelScreen*>(manager->activeScreen().get()) : nullptr;
    auto* level = screen ? dynamic_cast<Level*>(screen->currentLevel().get()) : nullptr;
    if (level == nullptr) {
        return "no match is running";
    }
    const auto& character = left ? level->player_1() : level->player_2();
    if (!character || character->effectReceiver() == nullptr) {
        return "the character takes no power-ups";
    }
    // The number is looked up first as an effect on oneself and, failing that, as one on the
    // opponent; either way it lands on the character chosen by left.
    auto effect = EffectType::getDefaultEffectOfType(type, EffectType::SELF);
    if (!effect) {
        effect = EffectType::getDefaultEffectOfType(type, EffectType::OPPONENT);
    }
    if (!effect) {
        return "no power-up " + std::to_string(type);
    }
    // As the puck hands one over: what ran on the character ends first.
    character->turnOffAllPowerUps();
    character->effectReceiver()->applyEffect(*effect);
    return "";
}

void registerMatchRoutes(ScriptRunner& runner) {
    using Prepared = ScriptRunner::Prepared;
    runner.registerStep("powerup", "powerup left|right EFFECT", [](const ScriptRunner::Args& a) -> Prepared {
        // The -1 matters for a number too big for an int: from_chars then passes over all the
        // digits but leaves type untouched, so the pointer test succeeds and type < 0 does the
        // rejecting.
        int type = -1;
        if (a.size() != 3 || (a[1] != "left" && a[1] != "right") ||
            std::from_chars(a[2].data(), a[2].data() + a[2].size(), type).ptr != a[2].data() + a[2].size() ||
            type < 0 || type >= EffectType::NUM_OF_EFFECTS) {
            return ScriptRunner::malformed("expects left or right and a power-up number from 0 to " +
                                           std::to_string(EffectType::NUM_OF_EFFECTS - 1));
        }
        // The action keeps copies of what it needs, because run() has dropped the words by the
        // time it starts executing steps.
        return {[left = a[1] == "left", type] { return applyPowerUp(left, type); }, {}};
    });
    runner.registerStep(
        "twoplayermatch", "twoplayermatch [LEFT RIGHT]", [](const ScriptRunner::Args& a) -> Prepared {
            if (a.size() != 1 && a.size() != 3) {
                return ScriptRunner::malformed("expects no characters or two");
            }
            const std::string left = a.size() == 3 ? a[1] : "DEFAULT";
            const std::string right = a.size() == 3 ? a[2] : "DEFAULT";
            return {[left, right]() -> std::string {
                        const auto& manager = veske::Game::screenManager();
                        if (!manager) {
                            return "the game has no screens yet";
                        }
                        manager->changeScreenTo(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN,
                                                twoPlayerMatchParams(left, right));
                        return "";
                    },
                    {}};
        });
    runner.registerStep("cupmatch", "cupmatch [CHARACTER]", [](const ScriptRunner::Args& a) -> Prepared {
        if (a.size() > 2) {
            return ScriptRunner::malformed("expects at most one character id");
        }
        const std::string character = a.size() == 2 ? a[1] : "CANADA";
        return {[character]() -> std::string {
                    const auto& manager = veske::Game::screenManager();
                    if (!manager) {
                        return "the game has no screens yet";
                    }
                    // A cup that has a player and a next match simply goes on, and the character
                    // given in the script is then ignored. It counts only when a new cup has to be
                    // started.
                    if (Cup::currentPlayerID().empty() || !Cup::nextMatch()) {
                        // The player is chosen before anything is reset, so an unknown id returns
                        // with neither Cup::reset nor the statistics reset having run.
                        if (!Cup::choosePlayer(character)) {
                            return "no such character '" + character + "'";
                        }
                        Cup::reset();
                        if (auto stats = veske::Game::statsAs<GameStats>()) {
                            stats->resetStatsForNewCup();
                        }
                        if (const auto& user = veske::Game::userData()) {
                            user->flushData();
                        }
                    }
                    const auto params = cupMatchParams();
                    if (!params.isObject()) {
                        return "the cup has no next match of the user's country";
                    }
                    manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL, params);
                    return "";
                },
                {}};
    });
}

} // namespace rinkmash::driver
