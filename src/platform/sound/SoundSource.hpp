#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Where a sound's data comes from: a file, or encoded WAV / OGG bytes in memory.
struct SoundSource {
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    // Music: decoded while it plays (one stream at a time) instead of decoded whole at load.
    bool stream = false;
    // Seconds; only for the silent back end, when the data does not say (non-WAV data).
    double duration = 0.0;

    static SoundSource file(std::string path, bool stream = false) {
        SoundSource s;
        s.path = std::move(path);
        s.stream = stream;
        return s;
    }
    static SoundSource memory(std::vector<std::uint8_t> data, bool stream = false) {
        SoundSource s;
        s.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
        s.stream = stream;
        return s;
    }
};

} // namespace platform
