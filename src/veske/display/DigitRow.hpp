#pragma once

#include "veske/display/UIContext.hpp"

#include <cmath>
#include <cstddef>

namespace veske {

// Lays the first `count` digit cells out leftwards from the pivot, the ones (cell 0) rightmost, so
// that the row ends at the origin; centred, the row's whole width halved (in whole points) shifts
// it right so that its middle lies on the origin. Cells are any shared pointers to display objects.
template <class Cells>
void placeDigitsLeftward(const Cells& cells, std::size_t count, double pivot, bool centred) {
    double x = pivot;
    if (centred) {
        int total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            total = toInt32(total + cells[i]->width());
        }
        x = std::floor(total / 2.0) + pivot;
    }
    for (std::size_t i = 0; i < count; ++i) {
        x -= cells[i]->width();
        cells[i]->setX(x);
    }
}

} // namespace veske
