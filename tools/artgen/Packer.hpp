#pragma once

#include <vector>

namespace artgen {

// Skyline bottom-left packer: places rectangles on pages of at most maxSize x maxSize, keeping
// `padding` pixels between neighbours. Rectangles are placed in the order given.
class Packer {
public:
    struct Placement {
        int page;
        int x;
        int y;
    };

    Packer(int maxSize, int padding) : max_(maxSize), pad_(padding) {}
    Placement place(int w, int h);
    int pages() const { return static_cast<int>(pages_.size()); }
    // Used extent of a page (right and bottom edges of what was placed).
    int usedWidth(int page) const { return pages_[page].usedW; }
    int usedHeight(int page) const { return pages_[page].usedH; }

private:
    struct Segment {
        int x, y, w;
    };
    struct Page {
        std::vector<Segment> skyline;
        int usedW = 0, usedH = 0;
    };
    bool tryPlace(Page& p, int w, int h, int& outX, int& outY);

    int max_;
    int pad_;
    std::vector<Page> pages_;
};

} // namespace artgen
