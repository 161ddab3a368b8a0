// The real game, headless: the language window over the main menu (sorted flags, a choice that
// switches the game at once, is saved, and is what the next start comes up in) and the rate prompt
// (seen, and paid once). Pictures go to RINKMASH_SHOT_DIR when it is set.
#include "baseutils/locale/LocaleManager.hpp"
#include "game/main/StartGame.hpp"
#include "game/mobile/RateBoxUtils.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/LanguageWindow.hpp"
#include "game/window/RateboxWindow.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/rate/RateScriptedPrompt.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/screen/ScreenManager.hpp"

#include "e2e/support/FreshDataTest.hpp"
#include "e2e/support/GameRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace rinkmash;

namespace {

// One start of the game on a headless app, up to the main menu.
class MenuRun : public e2e::GameRun {
public:
    // The constructor drops the result of reachMenu(), so each test first asserts that the active
    // screen is "scr_menu" before it touches the menu.
    explicit MenuRun(const fs::path& data) : e2e::GameRun(Options::withData(data)) { reachMenu(); }
    std::shared_ptr<veske::Screen> menu() const { return veske::Game::screenManager()->activeScreen(); }
};

class MenuWindows : public e2e::FreshDataTest {
protected:
    MenuWindows() : FreshDataTest("rinkmash-menu-windows") {}
    void TearDown() override {
        // The rate prompt test installs its scripted prompt in RateBoxUtils, outside the fixture,
        // so it is cleared here before the base class tears down.
        RateBoxUtils::reset();
        FreshDataTest::TearDown();
    }
    // Asks for the text of a named language instead of the current one, so the expected values do
    // not move with the language switch being tested.
    static std::string ownText(const std::string& language, const std::string& key) {
        return veske::Game::localeManager()->getLocaleString(language, "locale", key);
    }
};

// Two games run one after the other on the same data folder. The inner scopes matter: the first
// game has to be destroyed before its save is read and the second one is started.
TEST_F(MenuWindows, ALanguageChosenInTheWindowIsTheGamesNowAndAtTheNextStart) {
    {
        MenuRun run(data);
        ASSERT_EQ(run.active(), "scr_menu");
        ASSERT_EQ(run.engine()->getLocale(), "en-US");
        auto window = std::make_shared<LanguageWindow>();
        ASSERT_TRUE(run.menu()->openExternalWindow(window));
        run.app->step(60);

        auto sorted = window->languages();
        std::sort(sorted.begin(), sorted.end());
        // The counts are asserted, not just expected, because the loop below indexes both lists up
        // to 9.
        ASSERT_EQ(window->languages().size(), 10u);
        EXPECT_EQ(window->languages(), sorted);
        ASSERT_EQ(window->toggles().size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            SCOPED_TRACE(window->languages()[i]);
            const auto& t = window->toggles()[i];
            EXPECT_EQ(t->buttonID(), window->languages()[i]);
            // The tick has to sit on the current language alone, which is en-US at this point.
            EXPECT_EQ(t->state(), window->languages()[i] == "en-US");
            // Two rows of five, each label in its own language.
            EXPECT_DOUBLE_EQ(t->y(), window->toggles()[i < 5 ? 0 : 5]->y());
            // Position i is compared with the toggle at the head of its row and the one at the top
            // of its column: toggle 7 must share its y with toggle 5 and its x with toggle 2, and
            // lie no higher than toggle 5.
            EXPECT_DOUBLE_EQ(t->x(), window->toggles()[i % 5]->x());
            EXPECT_EQ(i < 5, t->y() < window->toggles()[5]->y());
            EXPECT_EQ(window->labels()[i]->text(), ownText(window->languages()[i], LanguageWindow::NAME_KEY));
        }
        EXPECT_EQ(window->title()->text(), ownText("en-US", LanguageWindow::TITLE_KEY));
        run.app->setRenderFrames(true);
        ASSERT_TRUE(run.app->screenshot(shot("window-language.png").string()));

        // The callback holds this vector by reference, so the connection is cut right after the
        // tap, while the vector is still alive.
        std::vector<std::string> announced;
        auto c =
            run.engine()->onLocaleChanged_Sig().add([&](const std::string& id) { announced.push_back(id); });
        const auto fr = std::find(window->languages().begin(), window->languages().end(), "fr-FR");
        ASSERT_NE(fr, window->languages().end());
        // The distance from begin() doubles as the toggle's index, since the loop above has shown
        // that toggle i carries the id of language i. The iterator is used again after the tap, so
        // this relies on languages() handing out the same unchanged list.
        run.tap(*window->toggles()[static_cast<std::size_t>(fr - window->languages().begin())]);
        c.disconnect();

        // Comparing the whole list also fails when the change is announced twice.
        EXPECT_EQ(announced, std::vector<std::string>{"fr-FR"});
        EXPECT_EQ(run.engine()->getLocale(), "fr-FR");
        EXPECT_EQ(veske::Game::localeManager()->localeChain().front(), "fr-FR");
        // WindowParts::text follows the current language, while the title below belongs to a
        // window built before the switch; both have to show French.
        EXPECT_EQ(WindowParts::text(LanguageWindow::TITLE_KEY), ownText("fr-FR", LanguageWindow::TITLE_KEY));
        EXPECT_EQ(window->title()->text(), ownText("fr-FR", LanguageWindow::TITLE_KEY));
        EXPECT_EQ(std::count_if(window->toggles().begin(), window->toggles().end(),
                                [](const auto& t) { return t->state(); }),
                  1);
        EXPECT_TRUE(window->toggles()[static_cast<std::size_t>(fr - window->languages().begin())]->state());
        EXPECT_EQ(window->labels()[0]->text(), ownText(window->languages()[0], LanguageWindow::NAME_KEY))
            << "the names stay in their own languages";
        ASSERT_TRUE(run.app->screenshot(shot("window-language-fr.png").string()));

        // The current language again keeps its tick; anything else goes on to the owner.
        EXPECT_TRUE(window->doGameAction("fr-FR"));
        EXPECT_TRUE(window->toggles()[static_cast<std::size_t>(fr - window->languages().begin())]->state());
        EXPECT_EQ(run.engine()->getLocale(), "fr-FR");
        // An action that is no listed language is refused with false, and the locale checked
        // afterwards must not have moved.
        EXPECT_FALSE(window->doGameAction("close_WND"));
        EXPECT_FALSE(window->doGameAction("xx-XX"));
        EXPECT_EQ(run.engine()->getLocale(), "fr-FR");

        // The window keeps the back key and stays open.
        platform::KeyInput back;
        back.keyCode = platform::KeyCode::BACK;
        EXPECT_FALSE(window->onMobileKeyPropagate(back));
        run.app->step(30);
        EXPECT_EQ(run.menu()->openedExtWindow(), window);
    }
    platform::Storage::setRoot(data); // the run has let go of its saves folder
    std::ifstream engineFile(platform::Storage::pathFor("__engine"));
    // The save is searched as raw text for the language id, so the check does not depend on how
    // the file is laid out.
    const std::string saved{std::istreambuf_iterator<char>(engineFile), {}};
    EXPECT_NE(saved.find("fr-FR"), std::string::npos) << saved;
    platform::Storage::resetRunRegistry();
    {
        // The locale is not set anywhere in this scope, so French can only come from the data
        // folder.
        MenuRun again(data);
        ASSERT_EQ(again.active(), "scr_menu");
        EXPECT_EQ(again.engine()->getLocale(), "fr-FR");
        EXPECT_EQ(veske::Game::localeManager()->localeChain().front(), "fr-FR");
        EXPECT_EQ(WindowParts::text(LanguageWindow::TITLE_KEY), ownText("fr-FR", LanguageWindow::TITLE_KEY));
    }
}

// The prompt and the coin count live outside both scopes, because the second run is checked
// against what the first one left behind.
TEST_F(MenuWindows, TheRatePromptOverTheMenuPaysItsCoinsOnce) {
    auto prompt = std::make_shared<platform::RateScriptedPrompt>();
    int coins = 0;
    {
        MenuRun run(data);
        ASSERT_EQ(run.active(), "scr_menu");
        // Set once the menu is up and before the window is opened, so that the tap on the rate
        // button reaches the scripted prompt and its page counter.
        RateBoxUtils::setExtension(prompt);
        ASSERT_TRUE(RateboxWindow::openAfterCup(*run.menu(), 1));
        run.app->step(60);
        auto window = std::dynamic_pointer_cast<RateboxWindow>(run.menu()->openedExtWindow());
        ASSERT_TRUE(window);
        run.app->setRenderFrames(true);
        ASSERT_TRUE(run.app->screenshot(shot("window-rate-prompt.png").string()));
        auto stats = veske::Game::statsAs<GameStats>();
        // The balance is read before the tap, so the test needs no fixed starting amount and
        // checks only the difference.
        coins = stats->currency_Coin();
        run.tap(*window->rateButton());
        run.app->step(60);
        EXPECT_EQ(stats->currency_Coin(), coins + RateboxWindow::REWARD);
        EXPECT_EQ(prompt->ratePagesOpened, 1);
        EXPECT_FALSE(run.menu()->openedExtWindow());
        // Read again after the reward. This is the balance the second run has to load.
        coins = stats->currency_Coin();
    }
    platform::Storage::resetRunRegistry();
    {
        MenuRun again(data);
        RateBoxUtils::setExtension(prompt);
        // Equality covers two faults at once: a reward that was not saved would give less, and one
        // paid again at the start would give more.
        EXPECT_EQ(veske::Game::statsAs<GameStats>()->currency_Coin(), coins);
        EXPECT_FALSE(RateboxWindow::openAfterCup(*again.menu(), 1)) << "a user who rated is not asked again";
    }
}

} // namespace
