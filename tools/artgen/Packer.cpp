/*
 * Places rectangles one at a time, in call order, and opens a new page when none of the existing
 * ones has room. A page's free space is its skyline: segments sorted by x that together span the
 * full width, each holding the y where free space starts. place() adds the padding on the right
 * and bottom and tries pages from the first; tryPlace() takes the lowest spot, leftmost on a tie,
 * and updates the skyline.
 */
#include "Packer.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace artgen {

bool Packer::tryPlace(Page& p, int w, int h, int& outX, int& outY) {
    int bestY = INT_MAX, bestX = 0;
    size_t bestI = 0;
    for (size_t i = 0; i < p.skyline.size(); ++i) {
        int x = p.skyline[i].x;
        // Segments are sorted by x, so the later ones overrun as well.
        if (x + w > max_) {
            break;
        }
        int y = 0, covered = 0;
        for (size_t j = i; j < p.skyline.size() && covered < w; ++j) {
            y = std::max(y, p.skyline[j].y);
            covered += p.skyline[j].w;
        }
        if (covered < w || y + h > max_) {
            continue;
        }
        if (y < bestY) {
            bestY = y;
            bestX = x;
            bestI = i;
        }
    }
    if (bestY == INT_MAX) {
        return false;
    }
    // Raise the skyline over [bestX, bestX + w).
    std::vector<Segment> next;
    for (size_t i = 0; i < bestI; ++i) {
        next.push_back(p.skyline[i]);
    }
    next.push_back({bestX, bestY + h, w});
    int end = bestX + w;
    // Placing 30 x 20 on an empty page 100 wide leaves {0, 20, 30} and {30, 0, 70}.
    for (size_t i = bestI; i < p.skyline.size(); ++i) {
        const Segment& s = p.skyline[i];
        int sEnd = s.x + s.w;
        if (sEnd <= end) {
            continue;
        }
        int start = std::max(s.x, end);
        next.push_back({start, s.y, sEnd - start});
    }
    p.skyline = std::move(next);
    outX = bestX;
    outY = bestY;
    p.usedW = std::max(p.usedW, bestX + w - pad_);
    p.usedH = std::max(p.usedH, bestY + h - pad_);
    return true;
}

Packer::Placement Packer::place(int w, int h) {
    int pw = w + pad_, ph = h + pad_;
    if (w > max_ || h > max_) {
        throw std::runtime_error("picture larger than an atlas page");
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        int x, y;
        if (tryPlace(pages_[i], pw, ph, x, y)) {
            return {static_cast<int>(i), x, y};
        }
    }
    pages_.push_back(Page{{{0, 0, max_}}, 0, 0});
    int x, y;
    if (!tryPlace(pages_.back(), pw, ph, x, y)) {
        throw std::runtime_error("picture does not fit an empty page");
    }
    return {static_cast<int>(pages_.size() - 1), x, y};
}

} // namespace artgen
