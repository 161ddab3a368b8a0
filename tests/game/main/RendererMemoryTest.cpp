/*
 * Checks that what one run stored about the GL renderer changes the options of later starts from
 * the same saves folder. The tests write properties through a SharedObject and then call
 * applied(), which passes fresh AppOptions through RendererMemory::applyTo. Resetting the run
 * registry stands for a new start of the program, so a value has to be flushed before it. The
 * fixture gives Storage a folder of its own and clears the registry around each test, because both
 * are shared by the whole process.
 */
#include "game/main/RendererMemory.hpp"
#include "platform/app/App.hpp"
#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

struct RendererMemoryTest : ::testing::Test {
    // The process id in the name keeps two test processes running at once from deleting each
    // other's folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rinkmash-renderer-memory-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data);
    }
    void TearDown() override {
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        std::filesystem::remove_all(data);
    }
    static platform::AppOptions applied(bool headless) {
        platform::AppOptions options;
        options.headless = headless;
        rinkmash::RendererMemory::applyTo(options);
        return options;
    }
};

TEST_F(RendererMemoryTest, ARememberedCpuGlSendsLaterWindowedStartsToSoftware) {
    // Nothing known yet: the window asks GL.
    EXPECT_FALSE(applied(false).glKnownToDrawOnCpu);
    auto store = platform::SharedObject::getLocal(rinkmash::RendererMemory::STORE_ID);
    store->data().set(rinkmash::RendererMemory::CPU_GL_PROP, "llvmpipe (LLVM 15.0.6, 256 bits)");
    // The flush has to come before the registry reset, since the next start can find the answer
    // only if it reached the disk.
    ASSERT_TRUE(store->flush().ok);
    // A later start of the program reads the answer from its saves folder.
    platform::Storage::resetRunRegistry();
    EXPECT_TRUE(applied(false).glKnownToDrawOnCpu);
    // Headless runs choose their renderer themselves and never look.
    EXPECT_FALSE(applied(true).glKnownToDrawOnCpu);
}

TEST_F(RendererMemoryTest, ARememberedGpuSendsLaterWindowedStartsStraightToGl) {
    EXPECT_FALSE(applied(false).glKnownToDrawOnGpu);
    auto store = platform::SharedObject::getLocal(rinkmash::RendererMemory::STORE_ID);
    store->data().set(rinkmash::RendererMemory::GPU_GL_PROP, true);
    ASSERT_TRUE(store->flush().ok);
    platform::Storage::resetRunRegistry();
    const auto later = applied(false);
    EXPECT_TRUE(later.glKnownToDrawOnGpu);
    // The two answers are separate properties, so a remembered GPU must leave the CPU option off.
    EXPECT_FALSE(later.glKnownToDrawOnCpu);
    EXPECT_FALSE(applied(true).glKnownToDrawOnGpu);
}

// The types are wrong on purpose: a number where the renderer text belongs, and the text "yes"
// where the other test stores true. Neither may turn its option on.
TEST_F(RendererMemoryTest, ANonTextAnswerCountsAsUnknown) {
    auto store = platform::SharedObject::getLocal(rinkmash::RendererMemory::STORE_ID);
    store->data().set(rinkmash::RendererMemory::CPU_GL_PROP, 1.0);
    store->data().set(rinkmash::RendererMemory::GPU_GL_PROP, "yes");
    EXPECT_FALSE(applied(false).glKnownToDrawOnCpu);
    EXPECT_FALSE(applied(false).glKnownToDrawOnGpu);
}

} // namespace
