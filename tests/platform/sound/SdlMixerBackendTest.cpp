#include "Wav.hpp"

#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SdlMixerBackend.hpp"
#include "platform/sound/SoundManager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;
using soundtest::makeWav;

namespace {

// SDL's dummy audio driver (as in CI) stands in for a device, whatever the environment says: a test
// never plays through the speakers.
TEST(SdlMixerBackend, PlaysChunksAndAStreamFromMemory) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlMixerBackend::open(error);
    ASSERT_NE(backend, nullptr) << error;
    SoundManager sound(std::move(backend));
    ASSERT_TRUE(sound.addSound("Cheer", SoundSource::memory(makeWav(0.2)), "SFX"));
    ASSERT_TRUE(sound.addSound("Music", SoundSource::memory(makeWav(0.2), true), "BGM", true));
    EXPECT_FALSE(sound.addSound("Broken", SoundSource::memory({1, 2, 3, 4}), "SFX"));

    sound.setStartOffset(30);
    ASSERT_TRUE(sound.play("Cheer", PlayOptions{.volume = 2.0f, .loops = -1, .x = 100.0f}));
    ASSERT_TRUE(sound.play("Music", PlayOptions{.loops = -1}));
    EXPECT_TRUE(sound.isPlaying("Cheer"));
    EXPECT_TRUE(sound.isPlaying("Music"));
    sound.pauseAll();
    EXPECT_TRUE(sound.isPlaying("Cheer"));
    sound.resumeAll();
    sound.getGroup("BGM")->setMute(true);
    sound.stop("Cheer");
    sound.stop("Music");
    EXPECT_FALSE(sound.isPlaying("Cheer"));
    EXPECT_FALSE(sound.isPlaying("Music"));
}

// Whether music plays is known without asking the mixer (which would wait for its lock): it plays
// from its start, paused or not, until it ends, is stopped or other music takes its place.
TEST(SdlMixerBackend, MusicPlaysUntilItEndsIsStoppedOrIsReplaced) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto opened = SdlMixerBackend::open(error);
    ASSERT_NE(opened, nullptr) << error;
    SdlMixerBackend& backend = *opened;
    std::string loadError;
    const auto shortTune = backend.load(SoundSource::memory(makeWav(0.05), true), "short", loadError);
    const auto longTune = backend.load(SoundSource::memory(makeWav(30.0), true), "long", loadError);
    ASSERT_NE(shortTune, 0u) << loadError;
    ASSERT_NE(longTune, 0u) << loadError;

    const auto once = backend.play(shortTune, PlayRequest{});
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(backend.isPlaying(once));
    // The dummy device plays in real time: a twentieth of a second of music ends soon.
    for (int i = 0; i < 500 && backend.isPlaying(once); ++i) {
        SDL_Delay(10);
    }
    EXPECT_FALSE(backend.isPlaying(once));

    const auto first = backend.play(longTune, PlayRequest{});
    backend.setPaused(first, true);
    EXPECT_TRUE(backend.isPlaying(first));
    backend.setPaused(first, false);
    const auto second = backend.play(longTune, PlayRequest{});
    EXPECT_FALSE(backend.isPlaying(first));
    EXPECT_TRUE(backend.isPlaying(second));
    backend.stop(second);
    EXPECT_FALSE(backend.isPlaying(second));
}

TEST(SdlMixerBackend, NoDeviceFallsBackToSilenceWithAReport) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> reports;
    auto backend = SoundManager::openDefaultBackend([&](const std::string& r) { reports.push_back(r); });
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "null");
    ASSERT_EQ(reports.size(), 1u);
    SoundManager sound(std::move(backend));
    ASSERT_TRUE(sound.addSound("Goal", SoundSource::memory(makeWav(0.5)), "SFX"));
    EXPECT_TRUE(sound.play("Goal"));
}

// Sounds decode on the backend's worker as they load; a play may come before or while the worker
// gets to its sound, an unload or the backend's end while decoding is under way.
TEST(SdlMixerBackend, EverySoundPlaysWhateverTheWorkerHasReachedAndUnloadsOrClosesMidDecodeAreSafe) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlMixerBackend::open(error);
    ASSERT_NE(backend, nullptr) << error;
    constexpr int SOUNDS = 24;
    std::vector<SoundBackend::ClipId> clips;
    for (int i = 0; i < SOUNDS; ++i) {
        clips.push_back(backend->load(SoundSource::memory(makeWav(0.5 + 0.01 * i)), "s" + std::to_string(i), error));
        ASSERT_NE(clips.back(), 0u) << error;
    }
    // The last one first: most likely not reached by the worker yet.
    for (int i = SOUNDS - 1; i >= 0; i -= 2) {
        const auto voice = backend->play(clips[std::size_t(i)], PlayRequest{});
        EXPECT_NE(voice, 0u) << i;
        EXPECT_TRUE(backend->isPlaying(voice)) << i;
    }
    for (int i = 0; i < SOUNDS; i += 2) {
        backend->unload(clips[std::size_t(i)]);
    }
    EXPECT_EQ(backend->play(clips[0], PlayRequest{}), 0u) << "unloaded";
    // The worker gets through what is left and says so.
    for (int i = 0; i < 500 && backend->decodingAhead(); ++i) {
        SDL_Delay(10);
    }
    EXPECT_FALSE(backend->decodingAhead());
    for (int i = 0; i < SOUNDS; ++i) {
        backend->load(SoundSource::memory(makeWav(0.5)), "late", error);
    }
    backend.reset(); // with decodes still queued
}

} // namespace
