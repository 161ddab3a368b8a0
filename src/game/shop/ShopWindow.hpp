#pragma once

#include "game/shop/buttons/ShopButton.hpp"
#include "game/window/ShopRequest.hpp"
#include "platform/state/RunState.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "platform/ui/ScrollContainer.hpp"
#include "veske/display/CashDisplay.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rinkmash {

// The shop: the coin and diamond balances over a scrolling list of free offers (the free tab). Whatever
// tab a request names, the free tab is shown. A new window with new rows is made for every request.
class ShopWindow : public veske::ExternalWindow {
public:
    static constexpr const char* SHOW_PURCHASE_WINDOW = ShopRequest::PURCHASE_WND;
    static constexpr const char* FREE_TAB = ShopRequest::FREE_TAB;
    static constexpr const char* WATCH_AD_FOR_COINS = "adForCoin";
    static constexpr double LIST_HEIGHT = 350;
    static constexpr double LIST_GAP = -5;
    static constexpr double LIST_LEFT_GAP = 20;
    static constexpr double LIST_TOP = 53;
    static constexpr double RIGHT_MARGIN = 40;
    static constexpr double CASH_GAP = 3;

    // One install row of the free tab.
    struct InstallOffer {
        const char* promoID;
        const char* promoText;
        const char* code;
        const char* fallbackPackageID;
        const char* saveID;
        const char* icon;
    };
    static const InstallOffer INSTALL_OFFERS[6];

    // The row of the install-reward web service (the last row), made by its own module when it is
    // there; without one the row says the offer is not available.
    using ServiceRowFactory = std::function<ShopButtonPtr()>;
    static constexpr platform::RunValue<ServiceRowFactory, struct ShopWindowServiceRow>
        installRewardServiceRow{};
    // The row's texts in the language on show, else these.
    static constexpr const char* SERVICE_UNAVAILABLE_TITLE_KEY = "S5_TEXT";
    static constexpr const char* SERVICE_UNAVAILABLE_PRICE_KEY = "S5_BTN";
    static constexpr const char* SERVICE_UNAVAILABLE_TITLE = "Not available";
    static constexpr const char* SERVICE_UNAVAILABLE_PRICE = "-";

    explicit ShopWindow(platform::Value params = {});

    void setTab(const std::string& tabID);
    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    void dispose() override;

    const std::optional<std::string>& currentTab() const { return _currentTab; }
    const std::vector<ShopButtonPtr>& freeButtons() const { return _freeButtons; }
    const veske::ButtonPtr& freeStuffTabBtn() const { return _freeStuffTabBtn; }
    const veske::ButtonPtr& closeBtn() const { return _closeBtn; }
    const veske::CashDisplayPtr& cash1display() const { return _cash1display; }
    const veske::CashDisplayPtr& cash2display() const { return _cash2display; }
    const platform::ScrollContainerPtr& btnScrollContainer() const { return _btnScrollContainer; }
    const platform::LayoutGroupPtr& btnHolder() const { return _btnHolder; }

protected:
    void initialize() override;

private:
    void createFreeButtons();

    std::optional<std::string> _currentTab;
    std::vector<ShopButtonPtr> _freeButtons;
    veske::ButtonPtr _freeStuffTabBtn;
    veske::ButtonPtr _closeBtn;
    veske::CashDisplayPtr _cash1display;
    veske::CashDisplayPtr _cash2display;
    platform::ScrollContainerPtr _btnScrollContainer;
    platform::LayoutGroupPtr _btnHolder;
    platform::Scale9ImagePtr _bkgImage;
};

} // namespace rinkmash
