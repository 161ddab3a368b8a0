/*
 * Turns frame times into whole minutes of use to add.
 */
#include "game/main/UsageClock.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

int UsageClock::tick(double t) {
    if (!(t > _next)) {
        return 0;
    }
    // After a tick at 60001, a frame at 200000 gives floor(139999 / 60000) = 2.
    int n = std::max(1, static_cast<int>(std::floor((t - _last) / (_next - _last))));
    _next = t + MINUTE_MS;
    _last = t;
    return n;
}

} // namespace rinkmash
