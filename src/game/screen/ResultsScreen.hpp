#pragma once

#include "game/display/results/GroupStage.hpp"
#include "game/display/results/KOStage.hpp"
#include "game/level/GameScreenID.hpp"
#include "game/level/ResultsLevel.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/SoundButton3S.hpp"
#include "veske/screen/ALevelScreen.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The cup's results between two matches: the user's group table, the knock-out bracket and the
// winner page side by side, one stage width apart, over a ResultsLevel three widths wide whose
// camera pans with them. From here the user's next cup match starts, the character can be changed
// and a finished cup is closed (a new one begins with the same country).
class ResultsScreen : public veske::ALevelScreen {
public:
    static constexpr const char* RESULTS_SCREEN = GameScreenID::RESULTS;
    static constexpr const char* GROUP_SCREEN = "GROUP";
    static constexpr const char* KO_SCREEN = "KO";
    static constexpr const char* WINNER_SCREEN = "WINNER";
    enum Page { GROUP = 0, KO = 1, WINNER = 2 };

    static constexpr double SLIDE_TIME = 1;
    static constexpr double BAR_TIME = 0.5;
    static constexpr double BAR_SHIFT = 100;
    static constexpr double MARGIN = 10;
    static constexpr double SHARE_SCALE = 0.8;

    static constexpr const char* SHARE_ICON = "instagram";
    static constexpr const char* PLAYERS_ICON = "btn_ico_player";
    static constexpr const char* PLAY_ICON = "btn_ico_play";
    static constexpr const char* KO_ICON = "btn_ico_kostage";
    static constexpr const char* WINNER_ICON = "btn_ico_winscreen";
    static constexpr const char* GROUP_ICON = "btn_ico_groupstats";
    static constexpr const char* END_ICON = "btn_ico_endtournament";
    static constexpr const char* SHARE_CATEGORY = "share_screen";
    static constexpr const char* SHARE_ACTION = "0";

    // A clock of its own for tests; by default the slides run on the app's frames.
    explicit ResultsScreen(std::shared_ptr<platform::Juggler> clock = nullptr);
    ~ResultsScreen() override;

    // The screen change that starts the user's next cup match: a cup preset (1 in the group stage,
    // 2 in the knock-out stage) with the computer on the left, a character of the opponent country
    // as player 1 and the user's character as player 2. Undefined when the cup has no next match of
    // the user's country.
    static platform::Value nextMatchParams();
    // Which of n characters a draw r (0 to 1, both included) picks.
    static std::size_t characterIndex(double r, std::size_t n);

    bool onMobileKeyPressed(const platform::KeyInput& key) override;
    void deactivateScreen() override;

    // What the three bottom buttons do on the page shown; nothing while a slide runs.
    void next();
    void back();
    void players();
    void share();
    void startNextMatch();
    // Next on the winner page: the rate prompt when it is due (the screen change waits until it has
    // closed), then a new cup with the same country, saved, and the pick screen's trophy room.
    void endCup();

    // The page shown, or the one a running slide started from.
    const char* visibleScreen() const;
    Page page() const { return _page; }
    bool animating() const { return _animating; }
    bool cupEndPending() const { return _cupEndPending; }
    const GroupStagePtr& groupStageSprite() const { return _groupStageSprite; }
    const KOStagePtr& koStageSprite() const { return _koStageSprite; }
    const std::shared_ptr<platform::Sprite>& buttonsSprite() const { return _buttonsSprite; }
    const veske::ButtonPtr& nextBtn() const { return _nextBtn; }
    const veske::ButtonPtr& backBtn() const { return _backBtn; }
    const veske::ButtonPtr& playersBtn() const { return _playersBtn; }
    const veske::ButtonPtr& shareBtn() const { return _shareBtn; }
    const std::shared_ptr<veske::SoundButton3S>& soundsBtn() const { return _soundsBtn; }
    // The icons Next and Back show.
    const std::string& nextIcon() const { return _nextIcon; }
    const std::string& backIcon() const { return _backIcon; }
    ResultsLevel* resultsLevel() const;
    platform::Juggler& clock() { return *_clock; }

protected:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    void preInitializeLevel(const platform::Value& params) override;
    void onStateReady() override;
    void onExternalWindowClosed() override;

private:
    veske::ButtonPtr smallButton(const std::string& name, const char* icon, void (ResultsScreen::*action)());
    void applyPageLook(Page page);
    void placePages(Page page);
    void updateOnAnimEnd();
    void slideTo(Page target);
    void slideBar(Page target);
    void setIcon(const veske::ButtonPtr& button, std::string& shown, const char* icon);
    void finishCup();
    void changeTo(const platform::Value& params);
    void saveSimulatedResults(int playedBefore);

    std::shared_ptr<platform::Juggler> _clock;
    platform::ScopedConnection _frame;
    double _w = 1280;
    double _h = 720;
    Page _page = GROUP;
    bool _animating = false;
    bool _cupEndPending = false;
    std::shared_ptr<ResultsLevel> _level;
    GroupStagePtr _groupStageSprite;
    KOStagePtr _koStageSprite;
    std::shared_ptr<platform::Sprite> _buttonsSprite;
    std::shared_ptr<veske::SoundButton3S> _soundsBtn;
    veske::ButtonPtr _shareBtn;
    veske::ButtonPtr _backBtn;
    veske::ButtonPtr _playersBtn;
    veske::ButtonPtr _nextBtn;
    std::string _nextIcon;
    std::string _backIcon;
};

} // namespace rinkmash
