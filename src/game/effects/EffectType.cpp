/*
 * Holds the fixed table of power-ups and answers lookups by effect id. Name lookups go through
 * column(), which turns a bad id or an empty cell into no value; the texture and sound getters
 * build on those names, and getPowerUpGraphic() puts the icon on a coloured plate. Callers
 * therefore get an empty result for a bad id instead of a read past the table.
 */
#include "game/effects/EffectType.hpp"

#include "game/assets/SoundAssets.hpp"
#include "platform/display/Image.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/assets/AAssets.hpp"

#include <array>
#include <cmath>

namespace rinkmash {

namespace {

// One table line per effect. A null pointer means that the effect has no such picture, sound or
// text. The rows carry no id of their own, so their order must match the constants in EffectType;
// a row put in the middle would shift every effect after it.
struct Row {
    double modifier;
    int duration;
    const char* icon;
    const char* ballTexture;
    const char* sound;
    const char* description;
};

// Indexed by effect id.
constexpr std::array<Row, EffectType::NUM_OF_EFFECTS> CATALOGUE{{
    {5, 1, "effect_ico_ice", "powerUp_ice", SoundAssets::Power_Down, "powerUp_ice"},
    {0.87, 5, "effect_ico_sliz", "powerUp_sliz", SoundAssets::Power_Down, "powerUp_sliz"},
    {1.3, 5, "effect_ico_jump", "powerUp_jump", SoundAssets::Power_Up, "powerUp_jump"},
    {5, 1, "effect_ico_bubblegum", "powerUp_noJump", SoundAssets::Power_Down, "powerUp_noJump"},
    {1.5, 5, "effect_ico_speed", "powerUp_speed", SoundAssets::Power_Up, "powerUp_speed"},
    {2, 7, "effect_ico_strenght", "powerUp_sila", SoundAssets::Power_Up, "powerUp_sila"},
    {0.87, 5, "effect_ico_gypsum", "powerUp_weakness", SoundAssets::Power_Down, "powerUp_weakness"},
    {1, 5, "effect_ico_ball_shrink", "powerUp_zmenseni", nullptr, "powerUp_zmenseni"},
    {3.5, 5, "effect_ico_ball_grow", "powerUp_zvetseni", nullptr, "powerUp_zvetseni"},
    {6, 1, "effect_ico_reverse", "powerUp_smer", SoundAssets::Power_Down, "powerUp_smer"},
    {2, 15, "effect_ico_helm", "powerUp_ice", SoundAssets::Power_Up, "BOUNCY_HEAD"},
    {5, 1, "effect_ico_goal_shrink", "powerUp_ice", nullptr, "NET_SHRINK"},
    {5, 1, "effect_ico_goal_grow", "powerUp_ice", nullptr, "NET_ENLARGE"},
    {5, 1, nullptr, "powerUp_ice", nullptr, "PLAYER_SHRINK"},
    {5, 1, nullptr, "powerUp_ice", nullptr, "PLAYER_ENLARGE"},
    {10, 1, "effect_ico_cash", "powerUp_cash", SoundAssets::Effect_Cash, "CASH_BONUS"},
    {0.05, 2, "effect_ico_strenght", nullptr, nullptr, nullptr},
    {2, 2, "effect_ico_fart", "powerUp_smer", SoundAssets::Power_Down, "FART"},
}};

// The member pointer selects which text cell to read, so the range check and the null check are
// written once for all the name getters.
std::optional<std::string> column(int effType, const char* Row::*field) {
    if (!EffectType::isInCatalogue(effType)) {
        return std::nullopt;
    }
    const char* v = CATALOGUE[static_cast<std::size_t>(effType)].*field;
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// A missing name gives a null texture without asking the asset registry.
platform::TexturePtr texture(const std::optional<std::string>& name) {
    return name ? veske::AAssets::getTexture(*name) : nullptr;
}

} // namespace

std::optional<veske::Effect> EffectType::getDefaultEffectOfType(int effType, int target) {
    if (!isInCatalogue(effType)) {
        return std::nullopt;
    }
    // The id was checked above, so the cast can't wrap a negative number. JUMP, for example, gives
    // modifier 1.3 and duration 5.
    const Row& r = CATALOGUE[static_cast<std::size_t>(effType)];
    return veske::Effect(static_cast<unsigned>(effType), r.modifier, r.duration, 0, {}, target);
}

std::optional<std::string> EffectType::getPowerUpTextureName(int effType) {
    // PLAYER_SHRINK and PLAYER_ENLARGE have no icon, so they give no name here although their ids
    // are valid.
    return column(effType, &Row::icon);
}
std::optional<std::string> EffectType::getBallTextureName(int effType) {
    // Several effects share a picture: ICE_CUBE, BOUNCY_HEAD and the net and player size effects
    // all use "powerUp_ice", so the name can't be turned back into an id.
    return column(effType, &Row::ballTexture);
}
std::optional<std::string> EffectType::getPowerUpSoundName(int effType) {
    return column(effType, &Row::sound);
}
std::optional<std::string> EffectType::getEffDescription(int effType) {
    // For ids 0 to 9 this is the same text as the ball texture name; from BOUNCY_HEAD on it
    // differs, and INVISIBLE_BALL has none.
    return column(effType, &Row::description);
}

platform::TexturePtr EffectType::getPowerUpTexture(int effType) {
    return texture(getPowerUpTextureName(effType));
}
platform::TexturePtr EffectType::getBallTexture(int effType) {
    return texture(getBallTextureName(effType));
}

std::shared_ptr<platform::Sound> EffectType::getPowerUpSound(int effType) {
    auto name = getPowerUpSoundName(effType);
    auto* engine = platform::Engine::instance();
    // The name is tested first, so the sound manager is only asked when there is both a name and
    // an engine.
    return name && engine != nullptr ? engine->sound().getSound(*name) : nullptr;
}

platform::SpritePtr EffectType::getPowerUpGraphic(int effectType, bool isNegative) {
    auto sprite = std::make_shared<platform::Sprite>();
    // The order matters: the plate is added first, so the icon is drawn over it. For an effect
    // without an icon the plate stands alone.
    for (const auto& t :
         {veske::AAssets::getTexture(isNegative ? "effect_podklad_red" : "effect_podklad_green"),
          getPowerUpTexture(effectType)}) {
        if (t) {
            // Centred on the origin, so the icon sits in the middle of its plate.
            auto image = std::make_shared<platform::Image>(t);
            // floor() keeps the pivot on whole units: an image 45 wide gets its pivot at 22.
            image->setPivot(std::floor(image->width() / 2), std::floor(image->height() / 2));
            sprite->addChild(image);
        }
    }
    return sprite;
}

} // namespace rinkmash
