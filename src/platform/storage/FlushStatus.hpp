#pragma once

#include <string>
#include <utility>

namespace platform {

// Outcome of writing a store to (or deleting it from) the device. A failure carries the reason; the
// values stay in memory either way.
struct FlushStatus {
    bool ok = true;
    std::string error;

    static FlushStatus success() { return {}; }
    static FlushStatus failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const noexcept { return ok; }
};

} // namespace platform
