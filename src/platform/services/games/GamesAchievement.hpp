#pragma once

#include <string>

namespace platform {

// An achievement as the games service reports it: its id, its type and its state, with the
// service's published values.
struct GamesAchievement {
    static constexpr int TYPE_STANDARD = 0;
    static constexpr int TYPE_INCREMENTAL = 1;
    static constexpr int STATE_UNLOCKED = 0;
    static constexpr int STATE_REVEALED = 1;
    static constexpr int STATE_HIDDEN = 2;

    std::string id;
    int type = TYPE_STANDARD;
    int state = STATE_REVEALED;

    // A type and state the service defines (anything else came from a damaged or foreign source).
    bool valid() const {
        return !id.empty() && (type == TYPE_STANDARD || type == TYPE_INCREMENTAL) &&
               state >= STATE_UNLOCKED && state <= STATE_HIDDEN;
    }
    bool operator==(const GamesAchievement&) const = default;
};

} // namespace platform
