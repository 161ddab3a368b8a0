#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"
#include "platform/sound/Sound.hpp"
#include "veske/effects/Effect.hpp"

#include <memory>
#include <optional>
#include <string>

namespace rinkmash {

// The game's power-ups: their ids, targets, default strengths and lengths, icons and sounds.
class EffectType {
public:
    EffectType() = delete;

    static constexpr int ICE_CUBE = 0;
    static constexpr int SLIME = 1;
    static constexpr int JUMP = 2;
    static constexpr int NO_JUMP = 3;
    static constexpr int SPEED = 4;
    static constexpr int STRENGTH = 5;
    static constexpr int WEAKNESS = 6;
    static constexpr int BALL_SHRINK = 7;
    static constexpr int BALL_ENLARGE = 8;
    static constexpr int SWITCH_CONTROLS = 9;
    static constexpr int BOUNCY_HEAD = 10;
    static constexpr int NET_SHRINK = 11;
    static constexpr int NET_ENLARGE = 12;
    static constexpr int PLAYER_SHRINK = 13;
    static constexpr int PLAYER_ENLARGE = 14;
    static constexpr int CASH_BONUS = 15;
    static constexpr int INVISIBLE_BALL = 16;
    static constexpr int FART = 17;
    static constexpr int NUM_OF_EFFECTS = 18;

    // Targets, carried in Effect::objectType.
    static constexpr int SELF = 0;     // the player who touched the puck last
    static constexpr int OPPONENT = 1; // that player's opponent

    // A record with the type's defaults (cool-down 0, no modifier2) aimed at `target`; none for an id
    // outside the catalogue.
    static std::optional<veske::Effect> getDefaultEffectOfType(int effType, int target);

    // A new sprite: the plate ("effect_podklad_red" when negative, else "effect_podklad_green"), then
    // the type's icon, both centred on the sprite's origin. Missing pictures are left out.
    static platform::SpritePtr getPowerUpGraphic(int effectType, bool isNegative);

    // Texture and sound names of the columns below; none outside the catalogue or where a type has none.
    static std::optional<std::string> getPowerUpTextureName(int effType);
    static std::optional<std::string> getBallTextureName(int effType);
    static std::optional<std::string> getPowerUpSoundName(int effType);
    static std::optional<std::string> getEffDescription(int effType);

    // The textures looked up in the asset registry (none while it is not loaded).
    static platform::TexturePtr getPowerUpTexture(int effType);
    static platform::TexturePtr getBallTexture(int effType);
    // The collect sound from the framework's sound manager; none where the type has none, outside
    // the catalogue, without an engine or when the sound is not registered.
    static std::shared_ptr<platform::Sound> getPowerUpSound(int effType);

    static bool isInCatalogue(int effType) { return effType >= 0 && effType < NUM_OF_EFFECTS; }
};

} // namespace rinkmash
