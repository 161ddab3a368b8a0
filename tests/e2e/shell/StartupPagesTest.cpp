// The start of the real game: the atlas pages are on the device before the menu's first frame, and
// that frame's present is reported once.
#include "e2e/support/GameRun.hpp"

#include "game/main/DelayForResolution.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/TextureData.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/assets/CustomAssetManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Moments = rinkmash::DelayForResolution::StartupMoments;

// The pictures behind every texture the registry loaded, with what the device holds for each.
std::map<const platform::TextureData*, const platform::GpuResource*> loadedPages() {
    std::map<const platform::TextureData*, const platform::GpuResource*> pages;
    const auto* manager = veske::AAssets::getInstance()->assetManager();
    for (const auto& name : manager->getTextureNames()) {
        if (auto texture = manager->getTexture(name)) {
            pages[texture->root().get()] = texture->root()->gpu.get();
        }
    }
    return pages;
}

struct Start {
    const char* name;
    double waitMs;
    int width;
    int height;
    // The package ships this scale's pages, so their CPU copies can be read again and are dropped.
    bool shippedScale;
};

TEST(StartupPages, EveryPageIsOnTheDeviceBeforeTheMenusFirstFrameAndThatFrameIsReportedOnce) {
    const std::vector<Start> starts = {
        {"made during the preloader's wait", rinkmash::DelayForResolution::DEFAULT_WAIT_MS, 1280, 720, true},
        {"made by the load, without a wait", 0, 1280, 720, true},
        {"a smaller screen's pages, made smaller on loading", rinkmash::DelayForResolution::DEFAULT_WAIT_MS,
         platform::AppOptions::minWidth, platform::AppOptions::minHeight, false},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        e2e::GameRun::Options options;
        options.preload.waitMs = s.waitMs;
        options.width = s.width;
        options.height = s.height;
        e2e::GameRun run(options);
        std::vector<Moments> reports;
        run.game->onMenuPresented.add([&](const Moments& m) { reports.push_back(m); });
        ASSERT_TRUE(run.reachMenu());
        EXPECT_TRUE(reports.empty()) << "frames that are not drawn are not presented";

        const auto pages = loadedPages();
        ASSERT_FALSE(pages.empty());
        for (const auto& [data, gpu] : pages) {
            EXPECT_NE(gpu, nullptr) << "a page left for the first frame to upload";
            EXPECT_EQ(data->pixelsReleased(), s.shippedScale);
        }
        auto* sdl = dynamic_cast<platform::SdlRenderer*>(run.engine()->renderer());
        ASSERT_NE(sdl, nullptr);
        run.app->setRenderFrames(true);
        run.app->step(1);
        EXPECT_EQ(loadedPages(), pages) << "the menu's first frame uploaded a page again";

        ASSERT_EQ(reports.size(), 1u);
        const Moments& m = reports.front();
        EXPECT_GE(m.waitStartedMs, 0);
        EXPECT_LE(m.waitStartedMs, m.waitEndedMs);
        EXPECT_LE(m.waitEndedMs, m.menuPresentedMs);
        EXPECT_EQ(run.game->startupMoments().menuPresentedMs, m.menuPresentedMs);
        run.app->step(5);
        EXPECT_EQ(reports.size(), 1u) << "only the first frame of the menu";
    }
}

} // namespace
