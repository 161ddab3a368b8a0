/*
 * Joins the shared title, caption and buttons with a StandInLevel backdrop to make a working
 * screen. The constructor builds and registers the buttons once, then leaves the screen inactive
 * and hidden until it is activated.
 */
#include "game/screen/StandInLevelScreen.hpp"

#include "game/screen/StandInContent.hpp"
#include "game/screen/StandInLevel.hpp"
#include "veske/events/ScreenNavID.hpp"

namespace rinkmash {

StandInLevelScreen::StandInLevelScreen(const std::string& screenID, const std::string& nextScreenID,
                                       const std::string& caption, std::uint32_t skyColor)
    : _skyColor(skyColor), _nextScreenID(nextScreenID) {
    const auto buttons = StandInContent::build(*this, screenID, nextScreenID, caption);
    for (const auto& button : buttons) {
        registerActiveObject(button);
    }
    if (!buttons.empty()) {
        // Stays null if the cast fails, which activateScreen() checks for.
        _next = std::dynamic_pointer_cast<StandInButton>(buttons.front());
    }
    deactivateScreen();
    hideScreen();
}

platform::Signal<>* StandInLevelScreen::activateScreen(const platform::Value& params) {
    if (_next) {
        // Set anew on each activation, before the base class runs, so the button sends what
        // nextScreenParams() returns at that time.
        _next->setParams(nextScreenParams());
    }
    return veske::ALevelScreen::activateScreen(params);
}

platform::Value StandInLevelScreen::nextScreenParams() const {
    return platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, _nextScreenID}});
}

veske::ALevelPtr StandInLevelScreen::createLevel(const platform::Value& params) {
    // The base call's result is dropped; the level returned is the StandInLevel below.
    veske::ALevelScreen::createLevel(params);
    return std::make_shared<StandInLevel>(this, _skyColor);
}

} // namespace rinkmash
