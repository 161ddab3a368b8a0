/*
 * Builds a snapshot of the running game for debugging and finds display objects by name.
 * gameStateReport() goes from the screen manager to the active screen and its level, then to the
 * saves, the cup and the frame counters. Most parts may not exist yet, so missing ones are
 * reported as null and the keys stay the same in every state. findTouchableByName() is independent
 * of the report and walks the display tree it is given.
 */
#include "game/debug/GameStateReport.hpp"

#include "game/debug/IMatchStateView.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "veske/engine/Game.hpp"
#include "veske/window/ExternalWindow.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "baseutils/locale/LocaleManager.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace rinkmash {

using platform::Value;

std::string shortClassName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a buffer from malloc, so the pointer must release it with std::free,
    // not delete. When demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // Cuts after the last "::": in "rinkmash::CupLevel" it is found at 8, and the text from 10 on
    // is "CupLevel". A name without a namespace is kept whole.
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

namespace {
// A value outside the three known states is reported as NONE_STATE too.
const char* cupStateName(int state) {
    switch (state) {
    case Cup::GROUP_STATE:
        return "GROUP_STATE";
    case Cup::KO_STATE:
        return "KO_STATE";
    case Cup::ENDED_STATE:
        return "ENDED_STATE";
    default:
        return "NONE_STATE";
    }
}

// The window a person sees on top: the top layer's, then the screen's, then its level's.
Value openWindow(const veske::ScreenManager& manager, const veske::ALevel* level) {
    // The order of the list is the priority: the first owner with an open window gives the answer,
    // so a window on the top layer hides one of the level from the report. The owners are borrowed
    // pointers, used only within this call.
    std::vector<const veske::AWindowOwner*> owners;
    if (manager.topLayer()) {
        owners.push_back(manager.topLayer().get());
    }
    if (manager.activeScreen()) {
        owners.push_back(manager.activeScreen().get());
    }
    if (level != nullptr) {
        owners.push_back(level);
    }
    for (const auto* owner : owners) {
        if (const auto& w = owner->openedExtWindow()) {
            // typeid on the dereferenced window gives its real class, not the declared base type.
            return Value(shortClassName(typeid(*w)));
        }
    }
    return Value(nullptr);
}
} // namespace

Value gameStateReport(const platform::App& app) {
    Value report = Value::object();
    const auto& manager = veske::Game::screenManager();
    // Stays null without a manager, without an active screen, or on a screen that is not a level
    // screen; the level and match entries below rely on this.
    const veske::ALevel* level = nullptr;
    if (manager) {
        const auto& name = manager->activeScreenName();
        report.set("screen", name ? Value(*name) : Value(nullptr));
        // A dynamic_cast of a null pointer gives null, so having no active screen needs no check
        // of its own.
        if (auto* levelScreen = dynamic_cast<const veske::ALevelScreen*>(manager->activeScreen().get())) {
            level = levelScreen->currentLevel().get();
        }
        report.set("window", openWindow(*manager, level));
    } else {
        report.set("screen", nullptr);
        report.set("window", nullptr);
    }
    report.set("level", level ? Value(shortClassName(typeid(*level))) : Value(nullptr));
    report.set("levelRunning", level != nullptr);
    // Only levels that implement the match view have a clock and scores. A null level fails the
    // cast as well and ends up in the else branch.
    if (const auto* match = dynamic_cast<const IMatchStateView*>(level)) {
        report.set("match", Value::object({{"clock", match->matchClock()},
                                           {"scoreLeft", match->scoreLeft()},
                                           {"scoreRight", match->scoreRight()}}));
    } else {
        report.set("match", nullptr);
    }
    // A missing wallet is reported as null, which a reader can tell from a balance of 0.
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        report.set("coins", stats->currency_Coin());
        report.set("diamonds", stats->currency_Diamond());
    } else {
        report.set("coins", nullptr);
        report.set("diamonds", nullptr);
    }
    // The touch layout saved for the single-player controls.
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    report.set("controls", user ? Value(user->getSPControls()) : Value(nullptr));
    // The cup's values come from static functions, so they need no null check; an empty match or
    // player id becomes null.
    report.set("cupState", cupStateName(Cup::cupState()));
    report.set("cupLevel", Cup::currentCupLevel());
    report.set("matchId", Cup::currentMatchID().empty() ? Value(nullptr) : Value(Cup::currentMatchID()));
    report.set("character", Cup::currentPlayerID().empty() ? Value(nullptr) : Value(Cup::currentPlayerID()));
    const auto& achievements = veske::Game::achievementsManager();
    // Unlike the other entries, this one is 0 and not null when there is no achievement manager.
    report.set("achievements", achievements ? static_cast<double>(achievements->unlockedAchievements().size()) : 0.0);
    const auto& locales = veske::Game::localeManager();
    // Only the first locale of the chain is reported; an empty chain gives null, and the check
    // also keeps front() off an empty list.
    report.set("language", locales && !locales->localeChain().empty() ? Value(locales->localeChain().front())
                                                                      : Value(nullptr));
    report.set("frame", static_cast<double>(app.frameCount()));
    report.set("fps", app.measuredFrameRate());
    return report;
}

// Checks the object itself before its children, so a parent that matches wins over a match inside
// it.
platform::DisplayObject* findTouchableByName(platform::DisplayObject& root, const std::string& name) {
    // A hidden or untouchable object rules out its whole subtree, even when a child in it has the
    // right name.
    if (!root.visible() || !root.touchable()) {
        return nullptr;
    }
    // The button id needs no bounds check, while a match by plain name below counts only if the
    // object has a non-empty area.
    if (auto* button = dynamic_cast<veske::IGameButton*>(&root); button && button->buttonID() == name) {
        return &root;
    }
    if (root.name() == name && !root.getBounds(nullptr).isEmpty()) {
        return &root;
    }
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&root)) {
        // Topmost first, as a finger would find it.
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (auto* found = findTouchableByName(**it, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace rinkmash
