#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the game can tell about a sound file without playing it: whether its bytes are a whole WAV
// or Ogg Vorbis file, and whether they are what its name says.
class SoundFile {
public:
    enum class Kind { Wav, Ogg, Unknown };

    struct Check {
        Kind kind = Kind::Unknown;
        // Why the bytes can't be played, or "" when they can.
        std::string fault;
    };

    // The container is walked whole: a WAV's chunks must lie inside the file and hold its format
    // and samples; an Ogg file's pages must follow each other to the last one, each with its
    // checksum, and carry Vorbis audio. So a file cut short, filled with junk or empty is found at
    // load, not on its first play.
    static Check check(const std::vector<std::uint8_t>& bytes);
    // The kind a file name's extension promises (".wav", ".ogg", any case).
    static Kind kindOfName(std::string_view fileName);
    static const char* nameOf(Kind kind);
};

} // namespace platform
