#pragma once

#include "game/assets/SoundAssets.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/SoundButton3S.hpp"

#include <memory>
#include <string>
#include <variant>

namespace rinkmash {

// The game's standard buttons: one background texture for every state (so pressing changes
// nothing in the look), a centred icon, no caption, no roll-over look, and the click sound on
// release. Classic buttons built with an id send the bubbling "triggered" event that their holder
// turns into the game event of that id; built without one they report only through their release
// callback and signal, which the caller sets.
class ButtonFactory {
public:
    static constexpr const char* CLICK_SOUND = SoundAssets::Button_Click;
    static constexpr const char* DEFAULT_ID = "default";

    static constexpr const char* EXTRA_SMALL_BG = "btn_round_bg";
    static constexpr const char* SMALL_CLASSIC_BG = "btn_maly_bg1";
    static constexpr const char* SMALL_BG = "btn_maly_bg";
    static constexpr const char* MEDIUM_BG = "btn_normal_bg";
    static constexpr const char* BIG_BG = "btn_velky_bg";
    static constexpr const char* SOUND_ICONS[3] = {"btn_ico_sound1", "btn_ico_sound2", "btn_ico_sound3"};

    // A texture, or the name of one in the asset registry.
    using Background = std::variant<platform::TexturePtr, std::string>;
    // A display object used as it is, or the name of a texture shown as a new image.
    using Icon = std::variant<platform::DisplayObjectPtr, std::string>;

    static veske::ButtonPtr classicBtn(const Background& background, const Icon& icon,
                                       const std::string& buttonID = "");
    static veske::ButtonPtr classicExtraSmallButton(const Icon& icon, const std::string& buttonID = "");
    static veske::ButtonPtr classicSmallButton(const Icon& icon, const std::string& buttonID = "");
    static veske::ButtonPtr classicMediumButton(const Icon& icon, const std::string& buttonID = "");
    static veske::ButtonPtr classicBigButton(const Icon& icon, const std::string& buttonID = "");

    // Opens `url` in the browser on release; an empty address (or one that is not http or https)
    // opens nothing, and the release only clicks.
    static veske::ButtonPtr linkOpeningBtn(const Background& background, const Icon& icon,
                                           const std::string& url);
    static veske::ButtonPtr linkOpeningSmallButton(const Icon& icon, const std::string& url);
    static veske::ButtonPtr linkOpeningMediumButton(const Icon& icon, const std::string& url);
    static veske::ButtonPtr linkOpeningBigButton(const Icon& icon, const std::string& url);

    // Sends the bubbling game event "ch_scr" with {screen} on release; the button id is empty.
    static veske::ButtonPtr changeScreenBtn(const Background& background, const Icon& icon,
                                            const std::string& screenID);
    static veske::ButtonPtr changeScreenSmallButton(const Icon& icon, const std::string& screenID);
    static veske::ButtonPtr changeScreenMediumButton(const Icon& icon, const std::string& screenID);
    static veske::ButtonPtr changeScreenBigButton(const Icon& icon, const std::string& screenID);

    // The three-state sound switch on the medium background.
    static std::shared_ptr<veske::SoundButton3S> soundBtn();

    // The shared recipe of every game button: the click sound, no roll-over look.
    static void applyGameLook(veske::Button& button);
    static platform::TexturePtr resolveBackground(const Background& background);
    static platform::DisplayObjectPtr resolveIcon(const Icon& icon);
};

} // namespace rinkmash
