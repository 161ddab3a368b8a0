/*
 * Checks that SoundFile::check tells a whole sound file from a damaged one and names the damage,
 * and that kindOfName finds the promised kind from a file name. One table drives the first test: a
 * row builds its bytes, mostly by spoiling a generated WAV or a shipped Ogg in one way, and gives
 * the kind and a part of the fault text to expect.
 */
#include "platform/sound/SoundFile.hpp"
#include "platform/sound/Wav.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using platform::SoundFile;
using Bytes = std::vector<std::uint8_t>;

// A real Ogg Vorbis file, as the package ships them.
Bytes shippedOgg() {
    // A file that cannot be opened gives an empty result; the size assertion in the test then
    // stops it before a row indexes into the bytes.
    std::ifstream in(std::string(RINKMASH_BUILD_DATA) + "/sounds/Ball_Hit.ogg", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes come from a function, so each row spoils a fresh copy and only when its turn comes.
struct Case {
    const char* name;
    std::function<Bytes()> bytes;
    SoundFile::Kind kind;
    // A part of the fault; "" for a whole file.
    const char* fault;
};

TEST(SoundFile, WholeFilesPassAndEveryDamageIsNamed) {
    const Bytes wav = soundtest::makeWav(0.2);
    const Bytes ogg = shippedOgg();
    ASSERT_GT(ogg.size(), 1000u);
    // The lambdas capture wav and ogg by reference, so both must outlive this table. The 12 bytes
    // of wav_header_only are RIFF, the size and WAVE: enough to know the kind, which is why it is
    // still Wav and not Unknown.
    const std::vector<Case> cases = {
        {"whole_wav", [&] { return wav; }, SoundFile::Kind::Wav, ""},
        {"whole_ogg", [&] { return ogg; }, SoundFile::Kind::Ogg, ""},
        {"empty", [] { return Bytes(); }, SoundFile::Kind::Unknown, "an empty file"},
        {"junk", [] { return Bytes(500, 0x5A); }, SoundFile::Kind::Unknown, "neither WAV nor Ogg"},
        {"wav_cut", [&] { return Bytes(wav.begin(), wav.begin() + static_cast<long>(wav.size() / 2)); },
         SoundFile::Kind::Wav, "cut off"},
        {"wav_header_only", [&] { return Bytes(wav.begin(), wav.begin() + 12); }, SoundFile::Kind::Wav,
         "cut off"},
        {"ogg_cut", [&] { return Bytes(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2)); },
         SoundFile::Kind::Ogg, "cut off"},
        {"ogg_flipped_byte",
         [&] {
             Bytes b = ogg;
             // XOR with 0xFF changes the byte whatever its value, so the row cannot pass by luck.
             b[b.size() / 2] ^= 0xFF;
             return b;
         },
         SoundFile::Kind::Ogg, "checksum"},
        {"ogg_flipped_last_byte",
         [&] {
             Bytes b = ogg;
             // One flipped bit in the very last byte shows that the check reaches the end of the
             // file.
             b.back() ^= 0x01;
             return b;
         },
         SoundFile::Kind::Ogg, "checksum"},
        {"ogg_flipped_header_byte",
         [&] {
             Bytes b = ogg;
             b[14] ^= 0x80; // the first page's stream serial number
             return b;
         },
         SoundFile::Kind::Ogg, "page 1 is damaged"},
        {"ogg_with_junk_after",
         [&] {
             Bytes b = ogg;
             b.insert(b.end(), 64, 0);
             return b;
         },
         SoundFile::Kind::Ogg, "junk after"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = SoundFile::check(c.bytes());
        EXPECT_EQ(check.kind, c.kind);
        // Whole files need an exact comparison: a search for an empty text would succeed in any
        // fault.
        if (*c.fault == '\0') {
            EXPECT_EQ(check.fault, "");
        } else {
            EXPECT_NE(check.fault.find(c.fault), std::string::npos) << check.fault;
        }
    }
}

TEST(SoundFile, TheNameSaysWhichKindItPromises) {
    EXPECT_EQ(SoundFile::kindOfName("sounds/Goal.ogg"), SoundFile::Kind::Ogg);
    EXPECT_EQ(SoundFile::kindOfName("Kick.WAV"), SoundFile::Kind::Wav);
    EXPECT_EQ(SoundFile::kindOfName("Music.mp3"), SoundFile::Kind::Unknown);
    EXPECT_EQ(SoundFile::kindOfName("noextension"), SoundFile::Kind::Unknown);
}

} // namespace
