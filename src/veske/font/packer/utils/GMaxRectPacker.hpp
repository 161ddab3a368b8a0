#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/Rectangle.hpp"
#include "veske/font/packer/utils/GPackerRectangle.hpp"

#include <vector>

namespace veske {

// Places rectangles on a canvas by the maximal-rectangles method: it keeps every maximal free
// rectangle, puts a new rectangle into the top-left corner of the free one its placement rule
// prefers and splits every free rectangle the new one overlaps. With auto-expand it grows the
// canvas in powers of two (never past its maximum) and packs everything again.
//
// A packing answers true only when every rectangle was placed. Placed rectangles belong to the
// caller; the packer keeps them in placement order.
class GMaxRectPacker {
public:
    static constexpr int BOTTOM_LEFT = 0;
    static constexpr int SHORT_SIDE_FIT = 1;
    static constexpr int LONG_SIDE_FIT = 2;
    static constexpr int AREA_FIT = 3;
    static constexpr int SORT_NONE = 0;
    static constexpr int SORT_ASCENDING = 1;
    static constexpr int SORT_DESCENDING = 2;

    // IllegalOperationError "Invalid packer size." for a width or height of 0 or less.
    GMaxRectPacker(int p_width = 1, int p_height = 1, int p_maxWidth = 2048, int p_maxHeight = 2048,
                   bool p_autoExpand = false, int p_heuristics = BOTTOM_LEFT);

    int getWidth() const { return g2d_width; }
    int getHeight() const { return g2d_height; }
    std::vector<GPackerRectanglePtr> getRectangles() const { return g2d_rectangles; }
    // The free areas, in list order (for tests and tools).
    std::vector<platform::Rectangle> getFreeAreas() const;

    struct Area {
        int x, y, width, height;
        int right() const { return x + width; }
        int bottom() const { return y + height; }
        bool contains(const Area& o) const {
            return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
        }
    };
    // The placement rule: the index of the area a w x h block goes into, or -1. Areas are read in
    // order and a later one wins only when strictly better, so ties keep the earlier one.
    static int chooseArea(const std::vector<Area>& areas, int w, int h, int heuristics);

    // Places one rectangle, with a margin of p_padding on every side; when it finds no place and
    // auto-expand is on, everything placed so far and this one are packed again on a larger canvas.
    // The third argument has no effect.
    bool packRectangle(const GPackerRectanglePtr& p_rect, int p_padding = 0,
                       bool p_forceValidTextureSize = true);
    // Sorts the caller's list by height (unless SORT_NONE) and places it in that order.
    bool g2d_packRectangles(std::vector<GPackerRectanglePtr>& p_rectangles, int p_padding = 0,
                            int p_sort = SORT_DESCENDING);
    // An empty canvas of the present size: one free area over all of it, nothing placed.
    void clear();
    // Draws every placed rectangle's pixels at its place.
    void draw(platform::Bitmap& p_bitmapData) const;

private:
    bool g2d_addRectangle(const GPackerRectanglePtr& r, int p);
    // Places the list in order; stops at the first one that finds no place (false).
    bool g2d_addRectangles(const std::vector<GPackerRectanglePtr>& list, int p);
    void g2d_splitAvailableAreas(const Area& r);
    void g2d_createNewArea(const Area& a);
    // One growth step; false when both sides are at their maximum.
    bool grow();
    static long long g2d_getRectanglesArea(const std::vector<GPackerRectanglePtr>& list);
    static void sortList(std::vector<GPackerRectanglePtr>& list, int sort);

    int g2d_heuristics;
    int g2d_maxWidth;
    int g2d_maxHeight;
    bool g2d_autoExpand;
    int g2d_width;
    int g2d_height;
    std::vector<Area> _free;
    std::vector<Area> _new;
    std::vector<GPackerRectanglePtr> g2d_rectangles;
};

} // namespace veske
