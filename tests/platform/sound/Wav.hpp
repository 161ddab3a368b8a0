/*
 * Builds a complete WAV file in memory, header first and then the samples of a sine tone, so that
 * the sound tests can choose a length and get valid bytes.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundtest {

// A mono 16-bit PCM WAV of a quiet tone, made here so the tests need no sound files.
inline std::vector<std::uint8_t> makeWav(double seconds, int rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataSize = frames * 2;
    std::vector<std::uint8_t> b;
    // The header takes 44 bytes. Half a second at the default rate is 11025 frames, so 22050 bytes
    // of data and 22094 in all.
    b.reserve(44 + dataSize);
    // WAV numbers are little-endian; shifting gives that order on any machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    u32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataSize);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Negative samples go through int16_t first, because converting a negative double straight
        // to an unsigned type is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))));
    }
    return b;
}

} // namespace soundtest
