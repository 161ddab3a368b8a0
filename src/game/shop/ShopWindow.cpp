/*
 * Lays out the shop's panel, its list of free rows and the two balances, and takes them down
 * again. initialize() makes the rows before the list, because the widest one sets the list's
 * width, which in turn sets the panel's width and the close button's place. The rows stay in
 * _freeButtons until dispose(); setTab() puts them into the holder inside the scroll container,
 * and doGameAction() passes tab and close events on to it.
 */
#include "game/shop/ShopWindow.hpp"

#include "game/mobile/StoreLinks.hpp"
#include "game/shop/buttons/RewardVideoButton.hpp"
#include "game/shop/buttons/RewardedInstallButton.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/ui/VerticalLayout.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"

#include <algorithm>

namespace rinkmash {

// These follow the video row in this order, so the first entry becomes shopRow2 and the last
// shopRow7. The size is fixed at 6: a shorter list would still compile and leave null text
// pointers in the missing entries.
const ShopWindow::InstallOffer ShopWindow::INSTALL_OFFERS[6] = {
    {"OPWForDia", "\n - Try Opaltower", "OPW", "app.opaltower", "OPW_CrossPromo", "opaltower_thumb256x256"},
    {"rbtForDia", "\n - Try Rubytrack", "RBT", "app.rubytrack", "RBT_CrossPromo", "rbt_thumb256x256"},
    {"cbfForDia", "\n - Try Cobaltfield", "CBF", "app.cobaltfield", "CBF_CrossPromo", "cbf_thumb256x256"},
    {"AMFForDia", "\n - Try Amberfield", "AMF", "app.amberfield", "AMF_CrossPromo", "amf_thumb256x256"},
    {"JDCForDia", "\n - Try Jadecourt", "JDC", "app.jadecourt", "JDC_CrossPromo", "jadecourt_thumb256x256"},
    {"ONXForDia", "\n - Try Onyxgrid", "ONX", "app.onyxgrid", "ONX_CrossPromo", "onx_thumb256x256"},
};

ShopWindow::ShopWindow(platform::Value params) : veske::ExternalWindow(std::move(params)) {
    animationIn = 2;
    animationOut = 0;
}

// Appends to _freeButtons without clearing it, so it may run just once per window. It yields eight
// rows: the video row, the six installs and the service row.
void ShopWindow::createFreeButtons() {
    auto video = veske::Button::create<RewardVideoButton>();
    video->setupReward(WATCH_AD_FOR_COINS, RewardVideoButton::REWARD_COINS, 500, ShopButton::DEFAULT_ICON);
    _freeButtons.push_back(video);
    for (const InstallOffer& offer : INSTALL_OFFERS) {
        auto row = veske::Button::create<RewardedInstallButton>();
        row->setupRewardedInstall(offer.promoID, offer.promoText,
                                  StoreLinks::packageID(offer.code, offer.fallbackPackageID), offer.saveID,
                                  offer.icon);
        _freeButtons.push_back(row);
    }
    // An unset factory and one that returns null end the same way, in a plain ShopButton with the
    // fallback texts.
    ShopButtonPtr service = installRewardServiceRow ? installRewardServiceRow() : nullptr;
    if (!service) {
        service = veske::Button::create<ShopButton>();
        const std::string title = WindowParts::text(SERVICE_UNAVAILABLE_TITLE_KEY);
        const std::string price = WindowParts::text(SERVICE_UNAVAILABLE_PRICE_KEY);
        service->setTitle(title.empty() ? SERVICE_UNAVAILABLE_TITLE : title);
        service->setPrice(price.empty() ? SERVICE_UNAVAILABLE_PRICE : price);
        service->setIconTexture(veske::AAssets::getTexture("store_ico_diamond"));
        service->clearBadges();
    }
    _freeButtons.push_back(service);
    for (std::size_t i = 0; i < _freeButtons.size(); ++i) {
        _freeButtons[i]->setName("shopRow" + std::to_string(i + 1));
    }
}

void ShopWindow::initialize() {
    _bkgImage = WindowParts::panel(WindowParts::SKIN_TUTORIAL);
    if (_bkgImage) {
        graphics->addChildAt(_bkgImage, 0);
    }

    _freeStuffTabBtn = ButtonFactory::classicBtn(std::string(ButtonFactory::SMALL_CLASSIC_BG),
                                                 std::string("btn_ico_free"), FREE_TAB);
    _freeStuffTabBtn->setName(FREE_TAB);
    _freeStuffTabBtn->setScale(0.9);
    _freeStuffTabBtn->setPosition(20, LIST_TOP);
    graphics->addChild(_freeStuffTabBtn);

    createFreeButtons();

    auto layout = std::make_shared<platform::VerticalLayout>();
    layout->gap = LIST_GAP;
    layout->verticalAlign = platform::VerticalAlign::Middle;
    layout->horizontalAlign = platform::HorizontalAlign::Center;
    _btnHolder = std::make_shared<platform::LayoutGroup>(layout);
    double rowWidth = 0;
    for (const auto& row : _freeButtons) {
        rowWidth = std::max(rowWidth, row->width());
    }
    _btnScrollContainer = std::make_shared<platform::ScrollContainer>(rowWidth, LIST_HEIGHT);
    _btnScrollContainer->setName("shopList");
    _btnScrollContainer->addChild(_btnHolder);
    _btnScrollContainer->setPosition(_freeStuffTabBtn->x() + _freeStuffTabBtn->width() + LIST_LEFT_GAP,
                                     LIST_TOP);
    graphics->addChild(_btnScrollContainer);

    _closeBtn = ButtonFactory::classicExtraSmallButton(std::string("btn_ico_cancel"));
    _closeBtn->setName("closeBtn");
    _closeBtn->setOverStateEnabled(false);
    _closeBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { requestClose(); });

    // With a tab button 80 wide the list starts at 20 + 80 + 20 = 120, and rows up to 320 wide
    // make the panel 120 + 320 + 40 = 480 wide. Its height is 53 + 350 + 30 = 433. The background
    // is sized this late because its width needs those measurements.
    const double panelW = _btnScrollContainer->x() + rowWidth + RIGHT_MARGIN;
    const double panelH = LIST_TOP + LIST_HEIGHT + 30;
    if (_bkgImage) {
        _bkgImage->setSize(panelW, panelH);
    }
    // On a 480 wide panel a 60 by 60 button goes to x = 480 - 30 - 10 = 440 and y = -30 + 10 =
    // -20.
    _closeBtn->setPosition(panelW - _closeBtn->width() / 2 - 10, -_closeBtn->height() / 2 + 10);
    graphics->addChild(_closeBtn);

    // Without game stats no balance is shown and both display pointers stay null, which dispose()
    // and users of the accessors have to allow for.
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        _cash1display = std::make_shared<veske::CashDisplay>("ico_coin", stats->onCurrencyCoinChange_Sig,
                                                             stats->currency_Coin(), true);
        _cash2display = std::make_shared<veske::CashDisplay>(
            "ico_diamant", stats->onCurrencyDiamondChange_Sig, stats->currency_Diamond(), true);
        _cash1display->setName("shopCoins");
        _cash2display->setName("shopDiamonds");
        const double y = 10;
        _cash1display->setPosition(_btnScrollContainer->x(), y);
        _cash2display->setPosition(_cash1display->x() + _cash1display->width() + CASH_GAP, y);
        graphics->addChild(_cash1display);
        graphics->addChild(_cash2display);
    }

    setCloseOnBarrierClick(false);
    setListenToGameEvents(true);
    centerGraphics(true);
    // Comes after the layout because setTab() needs the holder; _currentTab is still unset, so the
    // rows are added rather than skipped.
    setTab(FREE_TAB);
}

// Shows the same rows for any ID and records which one was asked for. A repeated ID returns early.
// A call before initialize() has made the holder leaves _currentTab unset, so a later call can
// still fill the list.
void ShopWindow::setTab(const std::string& tabID) {
    if (_currentTab && *_currentTab == tabID) {
        return;
    }
    if (!_btnHolder) {
        return;
    }
    _btnHolder->removeChildren();
    for (const auto& row : _freeButtons) {
        _btnHolder->addChild(row);
    }
    _btnHolder->readjustLayout();
    _btnScrollContainer->readjustLayout();
    _currentTab = tabID;
}

bool ShopWindow::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    if (gameEvent == FREE_TAB) {
        setTab(FREE_TAB);
        return true;
    }
    if (gameEvent == veske::GameEvent::CLOSE_WINDOW) {
        setTab(_currentTab.value_or(FREE_TAB));
        return veske::ExternalWindow::doGameAction(gameEvent, params);
    }
    return false;
}

void ShopWindow::dispose() {
    if (disposed()) {
        return;
    }
    // The rows are taken out first, since _freeButtons still holds them and they are disposed
    // further down.
    if (_btnHolder) {
        _btnHolder->removeChildren();
        _btnHolder->removeFromParent();
    }
    if (_btnScrollContainer) {
        _btnScrollContainer->removeFromParent();
    }
    for (veske::ButtonPtr* b : {&_freeStuffTabBtn, &_closeBtn}) {
        if (*b) {
            (*b)->removeFromParent();
            (*b)->dispose();
            b->reset();
        }
    }
    for (veske::CashDisplayPtr* c : {&_cash1display, &_cash2display}) {
        if (*c) {
            (*c)->removeFromParent();
            (*c)->dispose();
            c->reset();
        }
    }
    while (!_freeButtons.empty()) {
        _freeButtons.back()->dispose();
        _freeButtons.pop_back();
    }
    if (_bkgImage) {
        _bkgImage->removeFromParent(true);
        _bkgImage.reset();
    }
    _btnHolder.reset();
    _btnScrollContainer.reset();
    // The base class goes last, once the window's own parts are detached and released.
    veske::ExternalWindow::dispose();
}

} // namespace rinkmash
