#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "platform/signals/Connection.hpp"
#include "veske/display/BonusCashInLevel.hpp"
#include "veske/display/button/Button.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rinkmash {

class AfterLevelWindow;

// The cup's part of the after-match panel: the coin line of the match on its plate, the online-bonus
// line and the two rewarded-video offers (the match's coins times 2 to 4, or a few bonus items or
// diamonds). The offers are drawn once per panel and survive restarts; a video watched to the end
// pays once and its offer goes.
class CupPanelLines : public std::enable_shared_from_this<CupPanelLines> {
public:
    static constexpr const char* VIDEO_TYPES[] = {"antibubble", "antifreeze", "antigypsum",
                                                  "antislime",  "antiall",    "diamonds"};

    // `random` is uniform in [0, 1) (the runtime's).
    static std::shared_ptr<CupPanelLines> attach(AfterLevelWindow& panel, std::function<double()> random);
    ~CupPanelLines();

    // The online-bonus line: the amount when the device is online, else 0 and what is available.
    void setOnlineCash(int value);
    // The coin line.
    void setBonusCash(int value);
    // The coin line and its plate show from the slide-in, not on the scoreboard.
    void setCoinLineVisible(bool visible);
    // Places the lines under the country names and stretches the panel's plate over them.
    void layout();
    // Each offer can be pressed while its video is not yet watched to the end, a video is available
    // and none runs; a watched offer is hidden.
    void refreshVideoButtons();
    // One rewarded video per press; a video that ends watched pays its offer once.
    void watchAdForCoins();
    void watchAdForBonus();
    void dispose();

    std::string onlineText() const;

    platform::ImagePtr bonusCashBkg;
    veske::BonusCashInLevelPtr bonusCashDisplay;
    std::shared_ptr<platform::TextField> onlineBonusTF;
    std::shared_ptr<veske::Button> watchAdForCoinsBtn;
    std::shared_ptr<veske::Button> watchAdForBonusBtn;
    bool watchedAdForCoins = false;
    bool watchedAdForBonus = false;
    int bonusCashAmount = 0;
    int bonusCashMultiplier = 0;
    std::string videoBonusType;
    int videoBonusAmount = 0;

private:
    explicit CupPanelLines(AfterLevelWindow& panel);
    void build(std::function<double()> random);
    static bool videoRunning();
    void videoEnded(bool CupPanelLines::*watched, bool completed);

    AfterLevelWindow* _panel;
    platform::ScopedConnection _videoReady;
    bool _disposed = false;
};

} // namespace rinkmash
