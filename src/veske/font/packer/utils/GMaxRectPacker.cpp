/*
 * Finds places for rectangles on a canvas and enlarges the canvas when they do not fit. Adding a
 * block looks up a free area, writes the place into the record and cuts the block out of the free
 * areas it overlaps; _new is scratch space for that cut. When a list does not fit and expansion is
 * on, the canvas is enlarged, emptied and refilled with the tallest first. Records are shared with
 * the caller, so a refill overwrites the positions they had.
 */
#include "veske/font/packer/utils/GMaxRectPacker.hpp"

#include "platform/error/Error.hpp"

#include <algorithm>

namespace veske {

GMaxRectPacker::GMaxRectPacker(int p_width, int p_height, int p_maxWidth, int p_maxHeight, bool p_autoExpand,
                               int p_heuristics)
    : g2d_heuristics(p_heuristics), g2d_maxWidth(p_maxWidth), g2d_maxHeight(p_maxHeight),
      g2d_autoExpand(p_autoExpand), g2d_width(p_width), g2d_height(p_height) {
    if (p_width <= 0 || p_height <= 0) {
        throw platform::IllegalOperationError("Invalid packer size.");
    }
    clear();
}

std::vector<platform::Rectangle> GMaxRectPacker::getFreeAreas() const {
    std::vector<platform::Rectangle> out;
    out.reserve(_free.size());
    for (const auto& a : _free) {
        out.push_back({double(a.x), double(a.y), double(a.width), double(a.height)});
    }
    return out;
}

// Only the packer's own lists are emptied: a canvas that has grown keeps its size, and the records
// are not given back to their pool.
void GMaxRectPacker::clear() {
    g2d_rectangles.clear();
    _free.clear();
    _new.clear();
    _free.push_back({0, 0, g2d_width, g2d_height});
}

int GMaxRectPacker::chooseArea(const std::vector<Area>& areas, int w, int h, int heuristics) {
    int best = -1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Area& a = areas[i];
        if (a.width < w || a.height < h) {
            continue;
        }
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Area& b = areas[static_cast<std::size_t>(best)];
        bool better = false;
        switch (heuristics) {
        case SHORT_SIDE_FIT:
            better = std::min(a.width - w, a.height - h) < std::min(b.width - w, b.height - h);
            break;
        case LONG_SIDE_FIT:
            better = std::max(a.width - w, a.height - h) < std::max(b.width - w, b.height - h);
            break;
        case AREA_FIT: {
            long long area = (long long)a.width * a.height;
            long long bestArea = (long long)b.width * b.height;
            better = area < bestArea || (area == bestArea && a.width < b.width);
            break;
        }
        // BOTTOM_LEFT and unknown values end here: smallest y first, then smallest x. As y runs
        // downward, that is the highest free place on the canvas.
        default:
            better = a.y < b.y || (a.y == b.y && a.x < b.x);
            break;
        }
        if (better) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Keeps _new free of pieces that lie inside another. Equal pieces contain each other, so a
// duplicate is dropped at the first test.
void GMaxRectPacker::g2d_createNewArea(const Area& a) {
    for (const auto& earlier : _new) {
        if (earlier.contains(a)) {
            return;
        }
    }
    std::erase_if(_new, [&](const Area& earlier) { return a.contains(earlier); });
    _new.push_back(a);
}

void GMaxRectPacker::g2d_splitAvailableAreas(const Area& r) {
    std::vector<Area> kept;
    kept.reserve(_free.size() + 4);
    _new.clear();
    for (const auto& f : _free) {
        bool overlaps = !(r.x >= f.right() || r.right() <= f.x || r.y >= f.bottom() || r.bottom() <= f.y);
        if (!overlaps) {
            kept.push_back(f);
            continue;
        }
        // Up to four pieces remain, each as high or as wide as the old area, so they may overlap
        // one another. A 4 x 3 block in the top-left corner of a 10 x 10 area leaves 6 x 10 at x 4
        // and 10 x 7 at y 3.
        if (r.x > f.x) {
            g2d_createNewArea({f.x, f.y, r.x - f.x, f.height});
        }
        if (r.right() < f.right()) {
            g2d_createNewArea({r.right(), f.y, f.right() - r.right(), f.height});
        }
        if (r.y > f.y) {
            g2d_createNewArea({f.x, f.y, f.width, r.y - f.y});
        }
        if (r.bottom() < f.bottom()) {
            g2d_createNewArea({f.x, r.bottom(), f.width, f.bottom() - r.bottom()});
        }
    }
    kept.insert(kept.end(), _new.begin(), _new.end());
    _new.clear();
    _free.swap(kept);
}

bool GMaxRectPacker::g2d_addRectangle(const GPackerRectanglePtr& r, int p) {
    // The record's size may already include a margin, so only the difference is added. With p = 2
    // and no margin yet, 10 x 6 takes a 14 x 10 block; setPadding(0) below then moves the record 2
    // in from its corner and restores 10 x 6. Ending at margin 0 lets a later repack start from
    // the plain size.
    int w = r->width + 2 * (p - r->padding);
    int h = r->height + 2 * (p - r->padding);
    int index = chooseArea(_free, w, h, g2d_heuristics);
    if (index < 0) {
        return false;
    }
    const Area area = _free[static_cast<std::size_t>(index)];
    r->set(area.x, area.y, w, h);
    r->padding = p;
    g2d_splitAvailableAreas({r->x, r->y, w, h});
    if (p != 0) {
        r->setPadding(0);
    }
    g2d_rectangles.push_back(r);
    return true;
}

bool GMaxRectPacker::g2d_addRectangles(const std::vector<GPackerRectanglePtr>& list, int p) {
    for (const auto& r : list) {
        if (!g2d_addRectangle(r, p)) {
            return false;
        }
    }
    return true;
}

long long GMaxRectPacker::g2d_getRectanglesArea(const std::vector<GPackerRectanglePtr>& list) {
    long long a = 0;
    for (const auto& r : list) {
        a += (long long)r->width * r->height;
    }
    return a;
}

void GMaxRectPacker::sortList(std::vector<GPackerRectanglePtr>& list, int sort) {
    if (sort == SORT_ASCENDING) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->height < b->height; });
    } else if (sort == SORT_DESCENDING) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->height > b->height; });
    }
}

bool GMaxRectPacker::grow() {
    // The width doubles first unless it is already the larger side, so 1 x 1 becomes 2 x 1, 2 x 2,
    // then 4 x 2. A side at its maximum leaves growth to the other.
    if ((g2d_width <= g2d_height || g2d_height >= g2d_maxHeight) && g2d_width < g2d_maxWidth) {
        g2d_width = std::min(g2d_width * 2, g2d_maxWidth);
        return true;
    }
    if (g2d_height < g2d_maxHeight) {
        g2d_height = std::min(g2d_height * 2, g2d_maxHeight);
        return true;
    }
    return false;
}

bool GMaxRectPacker::g2d_packRectangles(std::vector<GPackerRectanglePtr>& p_rectangles, int p_padding,
                                        int p_sort) {
    sortList(p_rectangles, p_sort);
    std::vector<GPackerRectanglePtr> unplaced;
    bool all = true;
    for (const auto& r : p_rectangles) {
        // A failure does not end the loop, with or without expansion: rectangles further on may
        // still find a place.
        if (!g2d_addRectangle(r, p_padding)) {
            all = false;
            if (g2d_autoExpand) {
                unplaced.push_back(r);
            }
        }
    }
    if (all || !g2d_autoExpand) {
        return all;
    }
    // Rectangles of earlier packings are packed again too, with this call's margin. The pointers
    // are copied before clear() forgets them.
    std::vector<GPackerRectanglePtr> list = g2d_rectangles;
    list.insert(list.end(), unplaced.begin(), unplaced.end());
    sortList(list, SORT_DESCENDING);
    // The margins of this packing are not counted, so the sum is a lower bound: it skips canvases
    // that are surely too small, and the real placing decides the rest.
    long long needed = g2d_getRectanglesArea(list);
    if (!grow()) {
        // Already at the largest canvas: what was placed stays.
        return false;
    }
    while ((long long)g2d_width * g2d_height < needed && grow()) {
    }
    clear();
    while (!g2d_addRectangles(list, p_padding)) {
        if (!grow()) {
            return false;
        }
        clear();
    }
    return true;
}

bool GMaxRectPacker::packRectangle(const GPackerRectanglePtr& p_rect, int p_padding, bool) {
    if (g2d_addRectangle(p_rect, p_padding)) {
        return true;
    }
    if (!g2d_autoExpand) {
        return false;
    }
    std::vector<GPackerRectanglePtr> list = g2d_rectangles;
    list.push_back(p_rect);
    // The repack starts at the present size, since placing the tallest first may already make
    // room; the canvas grows only if that fails.
    clear();
    return g2d_packRectangles(list, p_padding, SORT_DESCENDING);
}

void GMaxRectPacker::draw(platform::Bitmap& p_bitmapData) const {
    for (const auto& r : g2d_rectangles) {
        if (r->bitmapData) {
            p_bitmapData.copyPixels(*r->bitmapData, 0, 0, r->bitmapData->width(), r->bitmapData->height(),
                                    r->x, r->y);
        }
    }
}

} // namespace veske
