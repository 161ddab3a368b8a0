/*
 * Creates the game's buttons from a background, an icon and what a release should do. The sized
 * variants just pick a background name and pass the rest to one of three builders; the link and
 * screen builders start from classicBtn without an id and add their own release action.
 * Backgrounds and icons given by name are looked up in the asset registry. The sound switch is
 * created separately but shares the same final styling.
 */
#include "game/window/ButtonFactory.hpp"

#include "platform/app/UrlOpener.hpp"
#include "platform/display/Image.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"

namespace rinkmash {

// A texture passed directly is returned untouched; only a name goes through the registry.
platform::TexturePtr ButtonFactory::resolveBackground(const Background& background) {
    if (const auto* texture = std::get_if<platform::TexturePtr>(&background)) {
        return *texture;
    }
    return veske::AAssets::getTexture(std::get<std::string>(background));
}

// A display object is handed over as it is, so the caller's instance becomes the icon, while a
// name gives a new image on each call. A name without a texture yields null, hence no icon.
platform::DisplayObjectPtr ButtonFactory::resolveIcon(const Icon& icon) {
    if (const auto* object = std::get_if<platform::DisplayObjectPtr>(&icon)) {
        return *object;
    }
    auto texture = veske::AAssets::getTexture(std::get<std::string>(icon));
    return texture ? std::make_shared<platform::Image>(texture) : nullptr;
}

void ButtonFactory::applyGameLook(veske::Button& button) {
    // Without a running engine the click sound is left unset, and the button can still be built.
    if (auto* engine = veske::VeskEngine::instance()) {
        button.releasedCSound = engine->soundManager()->getSound(CLICK_SOUND);
    }
    button.setOverStateEnabled(false);
}

veske::ButtonPtr ButtonFactory::classicBtn(const Background& background, const Icon& icon,
                                           const std::string& buttonID) {
    auto texture = resolveBackground(background);
    auto button = veske::Button::create(texture, texture, texture, resolveIcon(icon), "", DEFAULT_ID);
    // An empty id sets up the release dispatch with an empty name, leaving the caller to add a
    // callback or a game event. Any other id replaces DEFAULT_ID and identifies the button to its
    // holder.
    if (buttonID.empty()) {
        button->setUpReleaseEventDispatch("");
    } else {
        button->setButtonID(buttonID);
    }
    applyGameLook(*button);
    return button;
}

veske::ButtonPtr ButtonFactory::classicExtraSmallButton(const Icon& icon, const std::string& buttonID) {
    return classicBtn(std::string(EXTRA_SMALL_BG), icon, buttonID);
}
// Uses its own small background, SMALL_CLASSIC_BG; the small link and screen buttons use SMALL_BG.
// The medium and big sizes share theirs across all three kinds.
veske::ButtonPtr ButtonFactory::classicSmallButton(const Icon& icon, const std::string& buttonID) {
    return classicBtn(std::string(SMALL_CLASSIC_BG), icon, buttonID);
}
veske::ButtonPtr ButtonFactory::classicMediumButton(const Icon& icon, const std::string& buttonID) {
    return classicBtn(std::string(MEDIUM_BG), icon, buttonID);
}
veske::ButtonPtr ButtonFactory::classicBigButton(const Icon& icon, const std::string& buttonID) {
    return classicBtn(std::string(BIG_BG), icon, buttonID);
}

veske::ButtonPtr ButtonFactory::linkOpeningBtn(const Background& background, const Icon& icon,
                                               const std::string& url) {
    auto button = classicBtn(background, icon);
    // The callback holds its own copy of the address, so it doesn't depend on the caller's string
    // after this returns. With an empty address no callback is set.
    if (!url.empty()) {
        // The opener refuses anything but a plain http(s) address.
        button->setReleaseCallback(
            [url](const std::string&, const platform::Value&) { platform::UrlOpener::open(url); });
    }
    return button;
}
veske::ButtonPtr ButtonFactory::linkOpeningSmallButton(const Icon& icon, const std::string& url) {
    return linkOpeningBtn(std::string(SMALL_BG), icon, url);
}
veske::ButtonPtr ButtonFactory::linkOpeningMediumButton(const Icon& icon, const std::string& url) {
    return linkOpeningBtn(std::string(MEDIUM_BG), icon, url);
}
veske::ButtonPtr ButtonFactory::linkOpeningBigButton(const Icon& icon, const std::string& url) {
    return linkOpeningBtn(std::string(BIG_BG), icon, url);
}

// Builds on a button without an id, then turns its release into a screen change that carries the
// target screen's id as payload.
veske::ButtonPtr ButtonFactory::changeScreenBtn(const Background& background, const Icon& icon,
                                                const std::string& screenID) {
    auto button = classicBtn(background, icon);
    // Dispatching is switched on explicitly because the button was built without an id.
    button->releaseEventDispatchEnabled = true;
    button->setUpReleaseGameEventDispatch(
        veske::ScreenNavID::CHANGE_SCREEN, true,
        platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, screenID}}));
    return button;
}
veske::ButtonPtr ButtonFactory::changeScreenSmallButton(const Icon& icon, const std::string& screenID) {
    return changeScreenBtn(std::string(SMALL_BG), icon, screenID);
}
veske::ButtonPtr ButtonFactory::changeScreenMediumButton(const Icon& icon, const std::string& screenID) {
    return changeScreenBtn(std::string(MEDIUM_BG), icon, screenID);
}
veske::ButtonPtr ButtonFactory::changeScreenBigButton(const Icon& icon, const std::string& screenID) {
    return changeScreenBtn(std::string(BIG_BG), icon, screenID);
}

// Creates the button through its concrete type and returns that type, so callers keep access to
// the three-state interface. As it bypasses classicBtn, the game look has to be applied here.
std::shared_ptr<veske::SoundButton3S> ButtonFactory::soundBtn() {
    auto texture = veske::AAssets::getTexture(MEDIUM_BG);
    auto button = veske::Button::create<veske::SoundButton3S>(texture, texture, texture);
    // The icons are passed in the order of SOUND_ICONS; reordering that array changes which state
    // shows which picture.
    button->setUpIcons(resolveIcon(std::string(SOUND_ICONS[0])), resolveIcon(std::string(SOUND_ICONS[1])),
                       resolveIcon(std::string(SOUND_ICONS[2])));
    applyGameLook(*button);
    return button;
}

} // namespace rinkmash
