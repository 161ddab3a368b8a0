/*
 * Runs the pages shown between a cup's matches: the group table, the knockout tree and the winner
 * page, laid side by side and slid across the screen with the level's camera. preInitializeLevel()
 * picks the page from the cup's state, and onStateReady() then brings the level to the same page.
 * From there next() and back() either slide to a neighbouring page or send a change-screen event
 * to a match or to the pick screen. _page names the page at rest and changes only when a slide has
 * ended, while _animating blocks input in between. Page, button and camera movement share one
 * clock, so purging it stops them together.
 */
#include "game/screen/ResultsScreen.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/screen/MakerLinks.hpp"
#include "game/screen/PlayerPickScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/RateboxWindow.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/app/App.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <algorithm>

namespace rinkmash {

namespace {

// Indexed by Page in visibleScreen(), so the order here must follow the enum's values.
const char* const PAGE_IDS[] = {ResultsScreen::GROUP_SCREEN, ResultsScreen::KO_SCREEN,
                                ResultsScreen::WINNER_SCREEN};

platform::Value toPickScreen(const char* show) {
    return platform::Value::object(
        {{veske::ScreenNavID::SCREEN_KEY, PlayerPickScreen::ID}, {PlayerPickScreen::SHOW, show}});
}

// Counts 0 for a missing group and skips empty match entries, so the caller can compare counts
// without checking either.
int playedMatches(const std::shared_ptr<Group>& group) {
    if (!group) {
        return 0;
    }
    const auto& matches = group->matches();
    return static_cast<int>(
        std::count_if(matches.begin(), matches.end(), [](const auto& m) { return m && m->played(); }));
}

void saveUserData() {
    if (const auto& user = veske::Game::userData()) {
        user->flushData();
    }
}

} // namespace

// A clock passed in is not tied to the app's frames, so whoever owns it has to advance it.
// Otherwise the screen makes its own and feeds it from onFrame, if an app exists.
ResultsScreen::ResultsScreen(std::shared_ptr<platform::Juggler> clock) : _clock(std::move(clock)) {
    screenID = RESULTS_SCREEN;
    if (!_clock) {
        _clock = std::make_shared<platform::Juggler>();
        if (auto* app = platform::App::current()) {
            _frame = app->onFrame.add([this](double dt) { _clock->advanceTime(dt); });
        }
    }
    // The size is read before anything is built: both pages take the width in their constructors,
    // and the buttons are placed from the right and bottom edges.
    if (auto* engine = veske::VeskEngine::instance(); engine && engine->stage()) {
        _w = engine->stage()->stageWidth();
        _h = engine->stage()->stageHeight();
    }

    _groupStageSprite = std::make_shared<GroupStage>(_w);
    _groupStageSprite->setName("groupStage");
    addChild(_groupStageSprite);
    _koStageSprite = std::make_shared<KOStage>(_w);
    _koStageSprite->setName("koStage");
    addChild(_koStageSprite);
    _koStageSprite->updateResults();

    _buttonsSprite = std::make_shared<platform::Sprite>();
    addChild(_buttonsSprite);

    auto small = veske::AAssets::getTexture(ButtonFactory::SMALL_CLASSIC_BG);
    _soundsBtn = veske::Button::create<veske::SoundButton3S>(small, small, small);
    _soundsBtn->setUpIcons(WindowParts::image(ButtonFactory::SOUND_ICONS[0]),
                           WindowParts::image(ButtonFactory::SOUND_ICONS[1]),
                           WindowParts::image(ButtonFactory::SOUND_ICONS[2]));
    _soundsBtn->setName("soundsBtn");
    ButtonFactory::applyGameLook(*_soundsBtn);
    _soundsBtn->setPosition(_w - _soundsBtn->width() - MARGIN, MARGIN);

    _shareBtn = ButtonFactory::classicBtn(platform::TexturePtr(), std::string(SHARE_ICON));
    _shareBtn->setName("shareBtn");
    _shareBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { share(); });
    _shareBtn->setScale(SHARE_SCALE);
    _shareBtn->setPosition(MARGIN, MARGIN);

    _backBtn = smallButton("backBtn", "btn_ico_back", &ResultsScreen::back);
    // The icon names are kept beside the buttons because setIcon() compares against them to skip a
    // change that is already shown.
    _backIcon = "btn_ico_back";
    _playersBtn = smallButton("playersBtn", PLAYERS_ICON, &ResultsScreen::players);
    _nextBtn = smallButton("nextBtn", "btn_ico_arrow", &ResultsScreen::next);
    _nextIcon = "btn_ico_arrow";
    // Back and players share the bottom left corner. applyPageLook() shows just one of them at a
    // time: players on the group page, back on the other two.
    _backBtn->setPosition(MARGIN, _h - _backBtn->height() - MARGIN);
    _playersBtn->setPosition(MARGIN, _h - _playersBtn->height() - MARGIN);
    _nextBtn->setPosition(_w - _nextBtn->width() - MARGIN, _h - _nextBtn->height() - MARGIN);

    for (const auto& button : {veske::ButtonPtr(_soundsBtn), _shareBtn, _backBtn, _playersBtn, _nextBtn}) {
        _buttonsSprite->addChild(button);
    }
    registerActiveObject(_shareBtn);
    registerActiveObject(_soundsBtn);

    // Until a cup is shown the screen looks like the group page of a cup not yet begun.
    placePages(GROUP);
    applyPageLook(GROUP);
    updateOnAnimEnd();
    deactivateScreen();
    hideScreen();
}

// The frame callback uses this and _clock, so it is cut before the members are destroyed.
ResultsScreen::~ResultsScreen() {
    _frame.disconnect();
}

veske::ButtonPtr ResultsScreen::smallButton(const std::string& name, const char* icon,
                                            void (ResultsScreen::*action)()) {
    auto button = ButtonFactory::classicSmallButton(std::string(icon));
    button->setName(name);
    button->setReleaseCallback(
        [this, action](const std::string&, const platform::Value&) { (this->*action)(); });
    // A package without the button art still gets something to touch.
    if (!button->upState() && !button->icon()) {
        button->setIcon(std::make_shared<platform::Quad>(80, 80, 0x2E9E4F));
    }
    return button;
}

// Maps a random r from 0 to 1 to an index by truncation. With n = 4, r = 0.99 gives 3.96 and so 3,
// while r = 1 gives 4 and is held to 3. For n = 0 the result 0 is no valid index, so callers must
// check for an empty list first.
std::size_t ResultsScreen::characterIndex(double r, std::size_t n) {
    // The fast random stream may return 1 itself: the index is held to the last character.
    return n == 0 ? 0 : std::min(n - 1, static_cast<std::size_t>(r * static_cast<double>(n)));
}

// Builds the change-screen parameters for the user's next match, or returns an empty value when
// there is none to play: no next match, a cup outside its group and knockout stages, or a match
// without the user's team. startNextMatch() tells the two apart with isObject().
platform::Value ResultsScreen::nextMatchParams() {
    const auto& next = Cup::nextMatch();
    if (!next || (Cup::cupState() != Cup::GROUP_STATE && Cup::cupState() != Cup::KO_STATE)) {
        return {};
    }
    // A next match the user's country does not play in has no opponent to draw from.
    const std::string& team = Cup::currentTeamID();
    if (team.empty() || (next->team1ID() != team && next->team2ID() != team)) {
        return {};
    }
    // The default preset stays in place when the opponent's country is not found or lists no
    // characters. Otherwise one of its characters is drawn at random, anew on each call.
    std::string opponent = LevelRequest::DEFAULT_PRESET;
    if (auto country = CountryPresets::getCountry(next->getOpponent(team));
        country && !country->players().empty()) {
        const auto& players = country->players();
        opponent = players[characterIndex(baseutils::Utils::fastRandom(), players.size())];
    }
    const int preset =
        Cup::cupState() == Cup::GROUP_STATE ? LevelSettings::GROUP_STAGE : LevelSettings::KO_STAGE;
    const auto settings = LevelSettings::getLevelSettings(preset, LevelSettings::CONTROLS_AI);
    const std::string user =
        Cup::currentPlayerID().empty() ? LevelRequest::DEFAULT_PRESET : Cup::currentPlayerID();
    return LevelRequest::toParams(veske::ScreenNavID::SCREEN_LEVEL, *settings, opponent, user);
}

veske::ALevelPtr ResultsScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    _level = std::make_shared<ResultsLevel>(this);
    // The level gets a bare pointer to the screen's clock, so the clock must outlive the level's
    // use of it. Its animations then advance in step with the page slides.
    _level->setClock(_clock.get());
    return _level;
}

ResultsLevel* ResultsScreen::resultsLevel() const {
    return _level.get();
}

// Brings the pages and buttons in line with the cup before the level is shown. Without a current
// group the page and layout stay as they were; only a pending cup end is dropped.
void ResultsScreen::preInitializeLevel(const platform::Value&) {
    _cupEndPending = false;
    if (!Cup::currentGroup()) {
        return;
    }
    // State and match count are both taken before showGroup(), because the matches simulated there
    // raise the count. With 2 played before and 4 after, the results are saved; with equal counts
    // nothing is written. The cup's state is read again below, so the page follows any change made
    // in between.
    const bool groupStage = Cup::cupState() == Cup::GROUP_STATE;
    const int playedBefore = playedMatches(Cup::currentGroup());
    _groupStageSprite->showGroup(Cup::currentGroupID());
    if (groupStage) {
        saveSimulatedResults(playedBefore);
    }
    Page page = GROUP;
    if (Cup::cupState() == Cup::KO_STATE) {
        _koStageSprite->updateResults();
        // A knockout stage whose level is still negative opens on the group page. There the next
        // button carries the knockout icon and slides on to the tree.
        page = Cup::currentCupLevel() >= 0 ? KO : GROUP;
    } else if (Cup::cupState() == Cup::ENDED_STATE) {
        Cup::setCurrentMatch(nullptr);
        _koStageSprite->updateResults();
        page = WINNER;
    }
    // Tweens left from an earlier slide are dropped before the pages are placed; otherwise they
    // would go on moving the sprites, and their completion would overwrite _page.
    _clock->purge();
    _page = page;
    placePages(page);
    _buttonsSprite->setX(0);
    _buttonsSprite->setAlpha(1);
    applyPageLook(page);
    updateOnAnimEnd();
}

void ResultsScreen::saveSimulatedResults(int playedBefore) {
    // The other matches of the series were just played: saved now, so that leaving the game here
    // does not play them again with other scores at the next start.
    if (playedMatches(Cup::currentGroup()) != playedBefore) {
        saveUserData();
    }
}

// Relies on _page being chosen already. The winner page is prepared before it can be shown, and
// the camera jumps without animation because the pages are already in place.
void ResultsScreen::onStateReady() {
    if (_level) {
        if (Cup::currentGroup() && Cup::cupState() == Cup::ENDED_STATE) {
            _level->initWinnerScreen();
        }
        _level->jumpToSegment(_page);
        _page == WINNER ? _level->showWinScreen() : _level->hideWinScreen();
    }
    veske::ALevelScreen::onStateReady();
}

const char* ResultsScreen::visibleScreen() const {
    return PAGE_IDS[_page];
}

// Places the pages as a strip one screen width apart. For GROUP the group page is at 0 and the
// tree at _w; for KO they are at -_w and 0; for WINNER at -2 * _w and -_w, which leaves the view
// to the level's win screen.
void ResultsScreen::placePages(Page page) {
    _groupStageSprite->setX(-page * _w);
    _koStageSprite->setX((1 - page) * _w);
}

void ResultsScreen::setIcon(const veske::ButtonPtr& button, std::string& shown, const char* icon) {
    if (shown == icon) {
        return;
    }
    // Without the icon art the button keeps what it shows.
    if (auto image = WindowParts::image(icon)) {
        button->setIcon(image);
    }
    // The name is stored even when the art is missing, so the same icon is not looked up again on
    // the next call.
    shown = icon;
}

// Sets icons and visibility for a page, which may not be _page yet: during a slide it is called
// with the target while the bar is out of view. The next button's icon depends on the cup's state
// as next() does, so a change to one must be matched in the other.
void ResultsScreen::applyPageLook(Page page) {
    const bool ended = Cup::cupState() == Cup::ENDED_STATE;
    switch (page) {
    case GROUP:
        setIcon(_nextBtn, _nextIcon, Cup::cupState() == Cup::GROUP_STATE ? PLAY_ICON : KO_ICON);
        _backBtn->setVisible(false);
        _playersBtn->setVisible(true);
        _soundsBtn->setVisible(true);
        _soundsBtn->setEnabled(true);
        break;
    case KO:
        setIcon(_nextBtn, _nextIcon, ended ? WINNER_ICON : PLAY_ICON);
        setIcon(_backBtn, _backIcon, GROUP_ICON);
        _backBtn->setVisible(true);
        _playersBtn->setVisible(false);
        _soundsBtn->setVisible(false);
        break;
    case WINNER:
        setIcon(_nextBtn, _nextIcon, END_ICON);
        setIcon(_backBtn, _backIcon, KO_ICON);
        _backBtn->setVisible(true);
        _playersBtn->setVisible(false);
        _soundsBtn->setVisible(true);
        _soundsBtn->setEnabled(true);
        break;
    }
    _shareBtn->setVisible(true);
}

// Settles the screen on _page, so _page must be set before the call. It unlocks input and hides
// the page sprites that are not at rest in view; on WINNER both are hidden. The constructor,
// preInitializeLevel() and an interrupted slide use it as well as a finished one.
void ResultsScreen::updateOnAnimEnd() {
    _nextBtn->setEnabled(true);
    if (_page == GROUP) {
        _backBtn->setVisible(false);
        _backBtn->setEnabled(false);
        _playersBtn->setEnabled(true);
    } else {
        _backBtn->setVisible(true);
        _backBtn->setEnabled(true);
    }
    _animating = false;
    _groupStageSprite->setVisible(_page == GROUP);
    _koStageSprite->setVisible(_page == KO);
    if (_level) {
        _page == WINNER ? _level->showWinScreen() : _level->hideWinScreen();
    }
}

void ResultsScreen::slideTo(Page target) {
    if (_animating || target == _page) {
        return;
    }
    _animating = true;
    _nextBtn->setEnabled(false);
    _backBtn->setEnabled(false);
    if (target == KO) {
        _playersBtn->setEnabled(false);
    }
    // updateOnAnimEnd() hid the target when it was last out of view, so it has to be made visible
    // before it moves in.
    switch (target) {
    case GROUP:
        _groupStageSprite->setVisible(true);
        break;
    case KO:
        _koStageSprite->setVisible(true);
        break;
    case WINNER:
        if (_level) {
            _level->showWinScreen();
        }
        break;
    }

    const auto ease = platform::Transitions::EASE_IN_OUT;
    _clock->tween(_groupStageSprite, SLIDE_TIME, ease)->animate("x", -target * _w);
    auto ko = _clock->tween(_koStageSprite, SLIDE_TIME, ease);
    ko->animate("x", (1 - target) * _w);
    // Both page tweens take the same time, so one completion is enough to end the slide. Until it
    // runs, _page still names the page being left, which slideBar() and deactivateScreen() depend
    // on.
    ko->onComplete = [this, target] {
        _page = target;
        updateOnAnimEnd();
    };
    if (_level && _level->isSetUp()) {
        // The camera gets the same duration as the pages, so the rink and the pages arrive
        // together.
        _level->animateToSegment(target, SLIDE_TIME);
    }
    slideBar(target);
}

void ResultsScreen::slideBar(Page target) {
    // The bar leaves in the direction the pages move and comes back from the other side.
    const double away = target > _page ? -BAR_SHIFT : BAR_SHIFT;
    auto out = _clock->tween(_buttonsSprite, BAR_TIME, platform::Transitions::EASE_IN);
    out->animate("x", away);
    out->fadeTo(0);
    auto in = std::make_shared<platform::Tween>(_buttonsSprite, BAR_TIME,
                                                platform::Transition(platform::Transitions::EASE_OUT));
    in->animate("x", 0);
    in->fadeTo(1);
    // The second tween starts when the first ends, with the bar faded out at `away`. It is moved
    // to the opposite side and given the target's icons there, so the swap is not seen. Going from
    // KO to WINNER, it leaves to -BAR_SHIFT and returns from +BAR_SHIFT.
    in->onStart = [this, away, target] {
        _buttonsSprite->setX(-away);
        applyPageLook(target);
    };
    out->nextTween = in;
}

// A press is ignored during a slide and while the end of the cup waits for its prompt, so neither
// can be started twice.
void ResultsScreen::next() {
    if (_animating || _cupEndPending) {
        return;
    }
    switch (_page) {
    case GROUP:
        if (Cup::cupState() == Cup::KO_STATE || Cup::cupState() == Cup::ENDED_STATE) {
            slideTo(KO);
        } else if (Cup::cupState() == Cup::GROUP_STATE) {
            startNextMatch();
        }
        break;
    case KO:
        if (Cup::cupState() == Cup::ENDED_STATE) {
            slideTo(WINNER);
        } else {
            startNextMatch();
        }
        break;
    case WINNER:
        endCup();
        break;
    }
}

void ResultsScreen::back() {
    if (_animating || _cupEndPending) {
        return;
    }
    switch (_page) {
    case GROUP:
        // The back button is hidden and disabled on the group page, so this case serves the device
        // keys handled in onMobileKeyPressed().
        changeTo(toPickScreen(PlayerPickScreen::SHOW_TROPHY));
        break;
    case KO:
        slideTo(GROUP);
        break;
    case WINNER:
        slideTo(KO);
        break;
    }
}

void ResultsScreen::players() {
    if (_animating || _page != GROUP) {
        return;
    }
    changeTo(toPickScreen(PlayerPickScreen::SHOW_PLAYER));
}

void ResultsScreen::startNextMatch() {
    auto params = nextMatchParams();
    if (params.isObject()) {
        changeTo(params);
    }
}

// Ends the cup at once, or, when the rating prompt opens, leaves finishCup() to
// onExternalWindowClosed(). _cupEndPending carries that promise and blocks next() and back()
// meanwhile.
void ResultsScreen::endCup() {
    if (_cupEndPending) {
        return;
    }
    // The prompt is the screen's window; the change of screen would close it unseen, so it waits.
    if (RateboxWindow::openAfterCup(*this, Cup::getPlayerCupPosition())) {
        _cupEndPending = true;
        _nextBtn->setEnabled(false);
        return;
    }
    finishCup();
}

void ResultsScreen::onExternalWindowClosed() {
    veske::ALevelScreen::onExternalWindowClosed();
    // Windows also close when no cup is ending, hence the flag. It is cleared before finishCup()
    // so that the cup is finished once, and the end keeps waiting while another window is open.
    if (_cupEndPending && !openedExtWindow()) {
        _cupEndPending = false;
        finishCup();
    }
}

void ResultsScreen::finishCup() {
    Cup::reset();
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        stats->resetStatsForNewCup();
    }
    // Saved after both resets and before leaving, so the stored data does not bring the finished
    // cup's state back.
    saveUserData();
    changeTo(toPickScreen(PlayerPickScreen::SHOW_TROPHY));
}

// The event is sent whether or not the link was opened, labelled with the page in view.
void ResultsScreen::share() {
    const std::string& link = MakerLinks::PHOTOS_LINK;
    if (platform::UrlOpener::isSafeWebUrl(link)) {
        platform::UrlOpener::open(link);
    }
    // Sharing only opens the page and tells analytics: no statistic follows it, so the achievement
    // "Shared Victory" stays locked.
    Tracker::trackEventNoSampling(SHARE_CATEGORY, SHARE_ACTION, std::string(visibleScreen()));
}

void ResultsScreen::changeTo(const platform::Value& params) {
    processGameEvent(veske::ScreenNavID::CHANGE_SCREEN, true, params);
}

// Menu, search and home act like back here. Their default action is suppressed first, so a press
// during a slide does nothing at all. An open window takes the key before the page does.
bool ResultsScreen::onMobileKeyPressed(const platform::KeyInput& key) {
    using namespace platform::KeyCode;
    if (key.keyCode != BACK && key.keyCode != MENU && key.keyCode != SEARCH && key.keyCode != HOME) {
        return true;
    }
    key.defaultPrevented = true;
    if (openedExtWindow()) {
        closeExternalWindow();
        return true;
    }
    if (!_animating) {
        back();
    }
    return false;
}

void ResultsScreen::deactivateScreen() {
    // The clock is purged first so that no slide completion runs on a screen that is going away.
    _clock->purge();
    // Cleared before the base class runs, so a window closing during its work cannot trigger
    // finishCup(). Leaving while the prompt is open therefore does not reset the cup.
    _cupEndPending = false;
    // Released before the layout is restored, so updateOnAnimEnd() below skips its calls to the
    // level.
    _level.reset();
    if (_animating) {
        // A slide cut short by a change of screen: the screen stays on the page it left.
        placePages(_page);
        _buttonsSprite->setX(0);
        _buttonsSprite->setAlpha(1);
        applyPageLook(_page);
        updateOnAnimEnd();
    }
    veske::ALevelScreen::deactivateScreen();
}

} // namespace rinkmash
