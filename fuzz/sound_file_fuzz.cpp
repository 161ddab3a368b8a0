// Sound files from anywhere: the check must neither crash nor hang, and a file it passes must be a
// whole one of the kind it says.
#include "platform/sound/SoundFile.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using platform::SoundFile;

namespace {
void require(bool ok) {
    if (!ok) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const SoundFile::Check check = SoundFile::check(bytes);
    if (check.fault.empty()) {
        require(check.kind != SoundFile::Kind::Unknown);
        require(size >= 4);
        require(std::memcmp(data, check.kind == SoundFile::Kind::Wav ? "RIFF" : "OggS", 4) == 0);
        // Any byte cut from the end of an Ogg file breaks its last page.
        if (check.kind == SoundFile::Kind::Ogg) {
            require(!SoundFile::check(std::vector<std::uint8_t>(data, data + size - 1)).fault.empty());
        }
    } else {
        require(!check.fault.empty());
    }
    return 0;
}
