// Image upgrades find their pictures through the engine: it hands them the asset registry's lookup.
#include "e2e/shell/FixturePackage.hpp"
#include "veske/upgrades/Upgradeables.hpp"

#include "platform/app/PackageFiles.hpp"
#include "platform/display/Image.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/upgrades/properties/PropUpgradeImage.hpp"

#include <gtest/gtest.h>

namespace {

using shelltest::TempDir;

// Loads the atlas folder at one fixed scale and ignores the scale passed in.
class AtlasAssets : public veske::AAssets {
protected:
    void enqueueAssets(double) override { assetManager()->enqueueFolder("textureAtlas/1.0x"); }
};

struct ImageUpgradeEnv {
    // Members are destroyed after the destructor body has run, so both folders still exist while
    // the global roots are being cleared.
    TempDir data{"rinkmash-image-upgrade-data"};
    TempDir package{"rinkmash-image-upgrade-package"};
    ImageUpgradeEnv() {
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data.path);
        shelltest::writeFixturePackage(package.path);
        platform::PackageFiles::setRoot(package.path);
        veske::VeskEngine::soundBackendFactory = [] {
            return std::make_unique<platform::NullSoundBackend>();
        };
    }
    // The factory, the registry instance and the roots are global to the process. Leaving them set
    // would point later tests at deleted folders.
    ~ImageUpgradeEnv() {
        veske::VeskEngine::soundBackendFactory = {};
        veske::AAssets::resetInstance();
        platform::PackageFiles::setRoot({});
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
    }
};

TEST(EngineImageUpgrade, TakesTheTextureFromTheRegistrysAtlasWhileTheEngineRuns) {
    ImageUpgradeEnv env;
    AtlasAssets assets;
    assets.init(1.0, true);
    // Completes the load on the spot, so the atlas can be asked for on the next lines.
    assets.assetManager()->finishNow();
    const std::string region = shelltest::fixtureRegions().front().name;
    const auto texture = veske::AAssets::getAtlas("atlas")->getTexture(region);
    ASSERT_TRUE(texture);

    // Outlives the engine's block, so the same object can be tried again once the engine is gone.
    Skater skater;
    {
        veske::VeskEngine engine;
        ASSERT_TRUE(veske::PropUpgradeImage("image", "atlas", region).applyUpgrade(skater));
        auto image = std::static_pointer_cast<platform::Image>(skater.image);
        ASSERT_TRUE(image);
        // Compares the texture itself with the one the registry returned, which proves where the
        // lookup leads.
        EXPECT_EQ(image->texture(), texture);
        EXPECT_FALSE(veske::PropUpgradeImage("image", "atlas", "no_such_texture").applyUpgrade(skater));
        EXPECT_FALSE(veske::PropUpgradeImage("image", "no_such_atlas", region).applyUpgrade(skater));
        EXPECT_EQ(skater.image, image) << "a missing picture leaves the member as it was";
    }
    // Clears the earlier picture so that a leftover cannot pass for a new one. The atlas is still
    // loaded and the names are unchanged, so the failure comes from the absent engine alone.
    skater.image.reset();
    EXPECT_FALSE(veske::PropUpgradeImage("image", "atlas", region).applyUpgrade(skater))
        << "no lookup once the engine is gone";
    EXPECT_EQ(skater.image, nullptr);
}

} // namespace
