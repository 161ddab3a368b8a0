/*
 * Checks the lookup table behind the effect types: default effects, pictures, sounds and the
 * composed pick-up graphic. Each lookup takes a type number and gives an empty result when the
 * type has no such entry or lies outside the table. Names can be read with nothing loaded, whereas
 * sounds need a running engine and textures need the asset package.
 */
#include "game/effects/EffectType.hpp"
#include "veske/WorldTestSupport.hpp"

#include "game/assets/SoundAssets.hpp"
#include "platform/display/Image.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/sound/SoundManager.hpp"
#include "platform/sound/Wav.hpp"

#include <gtest/gtest.h>

namespace {

using rinkmash::EffectType;

// The last number of the effect follows the requested target, 0 for SELF and 1 for OPPONENT. Valid
// types run from 0 to 17, so 18 and -1 give nothing.
TEST(EffectType, DefaultsAimedAtTheGivenTarget) {
    auto strength = EffectType::getDefaultEffectOfType(EffectType::STRENGTH, EffectType::SELF);
    ASSERT_TRUE(strength);
    EXPECT_EQ(*strength, veske::Effect(5, 2, 7, 0, {}, 0));
    auto fart = EffectType::getDefaultEffectOfType(EffectType::FART, EffectType::OPPONENT);
    ASSERT_TRUE(fart);
    EXPECT_EQ(*fart, veske::Effect(17, 2, 2, 0, {}, 1));
    EXPECT_FALSE(EffectType::getDefaultEffectOfType(18, 0));
    EXPECT_FALSE(EffectType::getDefaultEffectOfType(-1, 1));
}

// The columns are independent: type 16 shares its pick-up icon with type 5 but has no ball
// texture, and type 7 has no sound.
TEST(EffectType, PicturesAndSoundsByColumn) {
    EXPECT_EQ(EffectType::getPowerUpTextureName(16), EffectType::getPowerUpTextureName(5));
    EXPECT_EQ(EffectType::getPowerUpTextureName(5), "effect_ico_strenght");
    EXPECT_FALSE(EffectType::getPowerUpTextureName(13));
    EXPECT_FALSE(EffectType::getPowerUpSoundName(7));
    EXPECT_EQ(EffectType::getPowerUpSoundName(15), "Effect_Cash");
    EXPECT_EQ(EffectType::getBallTextureName(5), "powerUp_sila");
    EXPECT_FALSE(EffectType::getBallTextureName(16));
    EXPECT_EQ(EffectType::getEffDescription(17), "FART");
    EXPECT_FALSE(EffectType::getPowerUpTextureName(18));
}

TEST(EffectType, CollectSoundsComeFromTheSoundManager) {
    using rinkmash::SoundAssets;
    // Has to come before the engine is created, as this is the only point in the test where none
    // exists.
    EXPECT_FALSE(EffectType::getPowerUpSound(EffectType::SPEED)) << "no engine, no sound";
    platform::Engine engine;
    // Each id gets its own short sound, so the comparisons below can tell which one was chosen.
    for (const char* id : {SoundAssets::Power_Up, SoundAssets::Power_Down, SoundAssets::Effect_Cash}) {
        ASSERT_TRUE(engine.sound().addSound(id, platform::SoundSource::memory(soundtest::makeWav(0.05)),
                                            platform::SoundManager::SFX));
    }
    EXPECT_EQ(EffectType::getPowerUpSound(EffectType::SPEED), engine.sound().getSound(SoundAssets::Power_Up));
    EXPECT_EQ(EffectType::getPowerUpSound(EffectType::FART),
              engine.sound().getSound(SoundAssets::Power_Down));
    EXPECT_EQ(EffectType::getPowerUpSound(EffectType::CASH_BONUS),
              engine.sound().getSound(SoundAssets::Effect_Cash));
    EXPECT_FALSE(EffectType::getPowerUpSound(EffectType::BALL_SHRINK)) << "the puck's shrink has none";
    EXPECT_FALSE(EffectType::getPowerUpSound(EffectType::INVISIBLE_BALL));
    // One step beyond each end of the table.
    EXPECT_FALSE(EffectType::getPowerUpSound(-1));
    EXPECT_FALSE(EffectType::getPowerUpSound(EffectType::NUM_OF_EFFECTS));
}

TEST(EffectType, EveryIconIsInThePackageAndPlatesComeFirst) {
    worldtest::PackageAssets assets;
    ASSERT_TRUE(assets.loaded());
    for (int id = 0; id < EffectType::NUM_OF_EFFECTS; ++id) {
        // Types without an icon are skipped; a name that is given must lead to a texture in the
        // package.
        if (auto name = EffectType::getPowerUpTextureName(id)) {
            EXPECT_TRUE(EffectType::getPowerUpTexture(id)) << *name;
        }
    }
    auto graphic = EffectType::getPowerUpGraphic(EffectType::SPEED, false);
    // Child order is drawing order, so the plate at 0 lies under the icon at 1. The second
    // argument picks the plate: false gives green and true gives red.
    ASSERT_EQ(graphic->numChildren(), 2);
    auto plate = std::dynamic_pointer_cast<platform::Image>(graphic->getChildAt(0));
    auto icon = std::dynamic_pointer_cast<platform::Image>(graphic->getChildAt(1));
    ASSERT_TRUE(plate && icon);
    EXPECT_EQ(plate->texture(), veske::AAssets::getTexture("effect_podklad_green"));
    EXPECT_EQ(icon->texture(), veske::AAssets::getTexture("effect_ico_speed"));
    auto red =
        std::dynamic_pointer_cast<platform::Image>(EffectType::getPowerUpGraphic(0, true)->getChildAt(0));
    EXPECT_EQ(red->texture(), veske::AAssets::getTexture("effect_podklad_red"));
}

} // namespace
