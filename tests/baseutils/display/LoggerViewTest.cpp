/*
 * Exercises the on-screen log panel alone and then through the Logger facade, which creates it,
 * fills it and disposes of it. A panel shows when it is both enabled and toggled on. Creating a
 * panel makes it the current instance, so these tests share static state, and the facade tests
 * call resetForTests to drop the panel they made. Geometry follows from the stage's size and the
 * panel's height.
 */
#include "baseutils/display/LoggerView.hpp"
#include "baseutils/display/NativeOverlay.hpp"
#include "baseutils/logger/Logger.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using baseutils::LoggerView;

TEST(LoggerView, ToggleAndEnable) {
    auto view = LoggerView::create();
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->textField()->text(), "Logger ready.");
    EXPECT_DOUBLE_EQ(view->background()->alpha(), 0.7);

    EXPECT_TRUE(view->toggleVisibility());
    EXPECT_TRUE(view->visible());
    EXPECT_FALSE(view->toggleVisibility());
    EXPECT_FALSE(view->visible());

    view->toggleVisibility();
    view->setEnabled(false); // hidden whatever the toggled state
    EXPECT_FALSE(view->visible());
    // The toggle still runs on a disabled panel but can't bring it into view.
    view->toggleVisibility();
    EXPECT_FALSE(view->visible());

    auto fresh = LoggerView::create();
    fresh->setEnabled(true); // its toggled state starts on
    EXPECT_TRUE(fresh->visible());
    EXPECT_EQ(LoggerView::getInstance(), fresh);
}

TEST(LoggerView, ANewViewReplacesOneOnTheDisplayList) {
    auto stage = platform::Stage::create(320, 200);
    auto first = LoggerView::create();
    first->addToStage(stage);
    // Creation alone does the replacing; the second panel isn't put on a stage here.
    auto second = LoggerView::create();
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->disposed());
    EXPECT_FALSE(second->disposed());
}

TEST(LoggerView, BandGeometry) {
    auto stage = platform::Stage::create(320, 200);
    auto bottom = LoggerView::create(100, LoggerView::BOTTOM);
    bottom->addToStage(stage);
    // A bottom band starts at the stage height less its own, 200 - 100. The text box is inset by 5
    // on each side, which leaves 320 - 10 by 100 - 10.
    EXPECT_EQ(bottom->y(), 100);
    EXPECT_EQ(bottom->background()->width(), 320);
    EXPECT_EQ(bottom->textField()->x(), 5);
    EXPECT_EQ(bottom->textField()->boxWidth(), 310);
    EXPECT_EQ(bottom->textField()->boxHeight(), 90);
    bottom->setVerticalPosition(LoggerView::TOP);
    EXPECT_EQ(bottom->y(), 0);
}

TEST(LoggerView, TheToggleKeyShowsAndHidesThePanel) {
    platform::AppOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 200;
    platform::App app(o);
    auto stage = platform::Stage::create(320, 200);
    auto view = LoggerView::create();
    view->addToStage(stage);
    // Injected keys take effect when the app steps, so each press sends down and up and then runs
    // one step. The panel must toggle once for the pair, not once for each half.
    auto press = [&](SDL_Keycode key) {
        app.injectKey(key, true);
        app.injectKey(key, false);
        app.step();
    };
    press(SDLK_BACKQUOTE);
    EXPECT_TRUE(view->visible());
    // Another key must leave the panel as it was.
    press(SDLK_a);
    EXPECT_TRUE(view->visible());
    press(SDLK_BACKQUOTE);
    EXPECT_FALSE(view->visible());
    view->setEnabled(false);
    press(SDLK_BACKQUOTE);
    EXPECT_FALSE(view->visible());
}

TEST(LoggerView, TheFacadeFillsThePanel) {
    auto stage = platform::Stage::create(320, 200);
    baseutils::Logger::init(false, false, true, stage);
    baseutils::Logger::logWarn("baseutils.datastructure::DataStorage", "careful");
    baseutils::Logger::logDebug("baseutils.datastructure::DataStorage", "plain");
    auto view = LoggerView::getInstance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parent(), baseutils::NativeOverlay::of(stage).get());
    // The part of the class name up to the double colon is cut off, warnings get a colour and
    // debug lines none. Each entry ends in a line break, and the starting text "Logger ready." is
    // gone.
    EXPECT_EQ(view->textField()->text(),
              "<font color=\"#ffcc00\">[DataStorage] careful</font>\n[DataStorage] plain\n");
    baseutils::Logger::setEnabled(false);
    EXPECT_FALSE(view->enabled());
    baseutils::Logger::resetForTests();
    // The local pointer keeps the panel alive after the facade lets go of it, so its state can
    // still be checked.
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_TRUE(view->disposed());
}

TEST(LoggerView, TheFacadeMakesTheDefaultPanelWithoutBeingToldHow) {
    auto stage = platform::Stage::create(320, 200);
    // Clears whatever an earlier test left in the facade, so that init has to build the panel from
    // the defaults checked below.
    baseutils::Logger::resetForTests();
    baseutils::Logger::init(false, false, true, stage);
    auto view = LoggerView::getInstance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(baseutils::Logger::getLoggerView(), view);
    EXPECT_EQ(view->defaultHeight(), 250);
    EXPECT_EQ(view->verticalPosition(), LoggerView::BOTTOM);
    EXPECT_EQ(view->toggleKey(), 192u);
    EXPECT_EQ(view->parent(), baseutils::NativeOverlay::of(stage).get());
    baseutils::Logger::resetForTests();
    EXPECT_TRUE(view->disposed());
}
