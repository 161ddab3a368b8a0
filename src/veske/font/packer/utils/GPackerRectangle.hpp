#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/Rectangle.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

// A rectangle record of the packer: position (top-left, y downward), size, the margin its bounds
// include at present, and what the caller carries with it (an id, the pixels, a pivot). Records
// come from a pool shared by the whole app: get() reuses a spare one, dispose() gives it back.
class GPackerRectangle : public std::enable_shared_from_this<GPackerRectangle> {
public:
    static std::shared_ptr<GPackerRectangle> get(int p_x, int p_y, int p_width, int p_height,
                                                 std::string p_id = "",
                                                 std::shared_ptr<platform::Bitmap> p_bitmapData = nullptr,
                                                 double p_pivotX = 0, double p_pivotY = 0);
    // Spare records in the pool.
    static std::size_t poolSize();

    void set(int p_x, int p_y, int p_width, int p_height);
    // Grows (or shrinks) the bounds by the change of margin on every side.
    void setPadding(int p_value);
    platform::Rectangle getRect() const;
    std::string toString() const;
    // Drops the pixels and puts the record back into the pool.
    void dispose();

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right = 0;
    int bottom = 0;
    std::string id;
    std::shared_ptr<platform::Bitmap> bitmapData;
    double pivotX = 0;
    double pivotY = 0;
    int padding = 0;
    std::vector<double> userData;
};

using GPackerRectanglePtr = std::shared_ptr<GPackerRectangle>;

} // namespace veske
