#pragma once

namespace rinkmash {

// The stage's size in points, for laying out a screen; the design size while no stage exists yet.
struct StageSize {
    double width = 854;
    double height = 480;

    static StageSize current();
};

} // namespace rinkmash
