#pragma once

#include <functional>

namespace rinkmash {

// The random source of the cup's simulated matches: the game's shared fast random stream
// (baseutils::Utils::fastRandom, a real in (0, 1]) unless another source is installed.
class SimRandom {
public:
    using Source = std::function<double()>;

    static double next();
    // An empty source goes back to the shared stream.
    static void setSource(Source source);
};

} // namespace rinkmash
