/*
 * Lists the package's languages as flag toggles with labels and switches between them.
 * initialize() fills _languages, _toggles and _labels in one loop, so an index means the same
 * language in all three. A press arrives in doGameAction() as a language id, which goes to
 * switchLanguage(); the ticks are then set from currentLanguage(), not from the id pressed.
 * Reading and switching both prefer the engine and turn to the locale manager when there is none.
 */
#include "game/window/LanguageWindow.hpp"

#include "baseutils/display/GridAlign.hpp"
#include "baseutils/locale/LocaleManager.hpp"
#include "baseutils/locale/LocaleManagerForMobile.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

namespace {

// Looks the key up in the given language rather than the current one, which is how a label can
// show a language's name in that language. Without a locale manager the result is empty.
std::string ownString(const std::string& language, const std::string& key) {
    const auto& locales = veske::Game::localeManager();
    return locales ? locales->getLocaleString(language, baseutils::LocaleManager::defaultBundleName, key)
                   : std::string();
}

// Takes the pointer by reference, so the caller's own member or list entry becomes null. A null
// pointer is skipped.
template <class T> void takeOff(std::shared_ptr<T>& child) {
    if (child) {
        child->removeFromParent(true);
        child.reset();
    }
}

} // namespace

LanguageWindow::LanguageWindow(double barrierAlpha, platform::Value params)
    : ExternalWindow(std::move(params)) {
    set_barrier_alpha(barrierAlpha);
}

std::vector<std::string> LanguageWindow::availableLanguages() {
    auto ids = baseutils::LocaleManagerForMobile::getLocalesAvailableInPackage();
    // Sorting comes first because std::unique drops only neighbouring duplicates: en, cs, en
    // becomes cs, en, en and then cs, en.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::string LanguageWindow::currentLanguage() {
    if (auto* engine = veske::VeskEngine::instance()) {
        return engine->getLocale();
    }
    const auto& locales = veske::Game::localeManager();
    // The front of the locale chain counts as the current language. With no manager or an empty
    // chain the result is empty.
    return locales && !locales->localeChain().empty() ? locales->localeChain().front() : std::string();
}

bool LanguageWindow::switchLanguage(const std::string& id) {
    if (auto* engine = veske::VeskEngine::instance()) {
        return engine->setLocale(id);
    }
    const auto& locales = veske::Game::localeManager();
    return locales && locales->setLocale(id);
}

std::shared_ptr<veske::Button2State> LanguageWindow::makeToggle(const std::string& id,
                                                                const std::string& current) {
    auto flag = veske::AAssets::getTexture(ownString(id, TEXTURE_KEY));
    // A language without a flag texture of its own gets the default flag.
    if (!flag) {
        flag = veske::AAssets::getTexture(DEFAULT_FLAG);
    }
    // The flag is the same in all three textures; the tick, given for one state and null for the
    // other, is what tells them apart.
    auto toggle = veske::Button::create<veske::Button2State>(flag, flag, flag, WindowParts::image(TICK),
                                                             nullptr, id, id == current);
    toggle->setName(id);
    // The scale must be set before initialize() reads the toggle's width and height for the labels
    // and the grid.
    toggle->setScale(FLAG_SCALE);
    ButtonFactory::applyGameLook(*toggle);
    return toggle;
}

platform::TextFieldPtr LanguageWindow::makeLabel(const std::string& id, double flagWidth) {
    platform::TextFormat format;
    format.font = WindowParts::FONT;
    format.size = 15;
    format.color = 0x000000;
    format.align = platform::HAlign::Center;
    format.verticalAlign = platform::VAlign::Center;
    auto label = std::make_shared<platform::TextField>(flagWidth + LABEL_EXTRA_WIDTH, LABEL_HEIGHT,
                                                       ownString(id, NAME_KEY), format);
    label->setName(id + "_label");
    // A long name ("Portugues Brasileiro") stays on one line in a smaller size.
    label->setWordWrap(false);
    label->setAutoScale(true);
    return label;
}

void LanguageWindow::initialize() {
    _bkgImage = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bkgImage) {
        graphics->addChildAt(_bkgImage, 0);
    }
    okBtn = ButtonFactory::classicExtraSmallButton(std::string(TICK), veske::GameEvent::CLOSE_WINDOW);
    okBtn->setName("okBtn");
    graphics->addChild(okBtn);

    const std::string current = currentLanguage();
    _languages = availableLanguages();
    baseutils::GridAlign::Items flags;
    baseutils::GridAlign::Items names;
    for (const auto& id : _languages) {
        auto toggle = makeToggle(id, current);
        graphics->addChild(toggle);
        _toggles.push_back(toggle);
        flags.push_back(toggle);
        auto label = makeLabel(id, toggle->width());
        graphics->addChild(label);
        _labels.push_back(label);
        names.push_back(label);
    }
    // All flags have one size: the last one's stands for them all.
    const double flagHeight = _toggles.empty() ? 0 : _toggles.back()->height();
    const auto flagExtent =
        baseutils::GridAlign::left2Right(flags, PER_ROW, MARGIN, MARGIN, FLAG_SPACING_X, FLAG_SPACING_Y);
    // These offsets keep a label centred under its flag. It is 20 wider, so it starts 10 further
    // left, at 30, and the gap shrinks from 25 to 5: for flags 100 wide the step is 125 in both
    // grids. Downwards, a label 30 high plus flagHeight + 10 equals the flags' step of flagHeight
    // + 40. A change to one spacing needs the matching change in the other grid.
    const auto labelExtent = baseutils::GridAlign::left2Right(
        names, PER_ROW, MARGIN - LABEL_EXTRA_WIDTH / 2, static_cast<int>(MARGIN + flagHeight + 5),
        FLAG_SPACING_X - LABEL_EXTRA_WIDTH, static_cast<int>(flagHeight + 10));

    const double width = flagExtent.x + 2 * MARGIN;
    titleField = WindowParts::blackText(width, 30, WindowParts::text(TITLE_KEY), 20);
    titleField->setName("title");
    titleField->setPosition(0, labelExtent.y + MARGIN + flagHeight + 20);
    graphics->addChild(titleField);
    // The title is the lowest text, so the panel ends one margin below it.
    const double height = titleField->y() + titleField->height() + MARGIN;
    if (_bkgImage) {
        _bkgImage->setWidth(width);
        _bkgImage->setHeight(height);
    }
    okBtn->setPosition(std::floor((width - okBtn->width()) / 2), height - std::floor(okBtn->height() / 2));

    setCloseOnBarrierClick(false);
    ExternalWindow::initialize();
    centerGraphics(true);
}

void LanguageWindow::markToggles(const std::string& current) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        // Relies on _languages and _toggles having the same length and order.
        _toggles[i]->setState(_languages[i] == current);
    }
}

bool LanguageWindow::doGameAction(const std::string& gameEvent, const platform::Value&) {
    if (std::find(_languages.begin(), _languages.end(), gameEvent) == _languages.end()) {
        return false;
    }
    // The result is not needed here, since the current language is read back on the next step.
    switchLanguage(gameEvent);
    // Whatever the engine made of it: a language it could not set leaves the old one ticked.
    markToggles(currentLanguage());
    if (titleField) {
        // The title is looked up again because its text depends on the current language; the
        // labels do not, so they stay as they are.
        titleField->setText(WindowParts::text(TITLE_KEY));
    }
    return true;
}

bool LanguageWindow::onBackKeyPressed() {
    // Consumed; the window stays open until its OK.
    return false;
}

void LanguageWindow::dispose() {
    if (disposed()) {
        return;
    }
    for (auto& t : _toggles) {
        takeOff(t);
    }
    for (auto& l : _labels) {
        takeOff(l);
    }
    _toggles.clear();
    _labels.clear();
    // With the list empty, doGameAction() finds no id in it and returns false.
    _languages.clear();
    takeOff(okBtn);
    takeOff(titleField);
    takeOff(_bkgImage);
    ExternalWindow::dispose();
}

} // namespace rinkmash
