#pragma once

#include <cstdint>
#include <functional>

namespace platform::services {

// The services' uniform random source on [0, 1): the sampling of analytics and the draws of
// promotions. Tests inject a source; a seeded run seeds the default generator.
class UniformRandom {
public:
    using Source = std::function<double()>;

    // A value in [0, 1); whatever the source returns is brought into that range, so a caller can
    // index with floor(u * n) safely.
    static double uniform01();
    // Replaces the source; an empty one restores the default generator.
    static void setSource(Source source);
    // Restarts the default generator from `seed` (otherwise it starts from the system's entropy).
    static void seed(std::uint64_t seed);
};

} // namespace platform::services
