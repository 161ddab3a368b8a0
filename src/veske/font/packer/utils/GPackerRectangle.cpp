/*
 * Hands out the packer's rectangle records and recycles them instead of allocating each time. A
 * record goes from get() through changes of place and margin to dispose(), which puts it on the
 * spare list of the current RunState for a later get(). The right and bottom edges are stored, not
 * computed on demand, so code that moves or resizes a record must update them too.
 */
#include "veske/font/packer/utils/GPackerRectangle.hpp"

#include "platform/state/RunState.hpp"

namespace veske {

namespace {
std::vector<std::shared_ptr<GPackerRectangle>>& pool() {
    struct Block {
        std::vector<std::shared_ptr<GPackerRectangle>> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

std::shared_ptr<GPackerRectangle> GPackerRectangle::get(int p_x, int p_y, int p_width, int p_height,
                                                        std::string p_id,
                                                        std::shared_ptr<platform::Bitmap> p_bitmapData,
                                                        double p_pivotX, double p_pivotY) {
    std::shared_ptr<GPackerRectangle> r;
    auto& spare = pool();
    if (!spare.empty()) {
        r = std::move(spare.back());
        spare.pop_back();
    } else {
        r = std::make_shared<GPackerRectangle>();
    }
    // A reused record still carries values of its last use, so every field is written. The padding
    // is set directly, since setPadding() would shift the new bounds.
    r->set(p_x, p_y, p_width, p_height);
    r->id = std::move(p_id);
    r->bitmapData = std::move(p_bitmapData);
    r->pivotX = p_pivotX;
    r->pivotY = p_pivotY;
    r->padding = 0;
    r->userData.clear();
    return r;
}

std::size_t GPackerRectangle::poolSize() {
    return pool().size();
}

void GPackerRectangle::set(int p_x, int p_y, int p_width, int p_height) {
    x = p_x;
    y = p_y;
    width = p_width;
    height = p_height;
    right = x + width;
    bottom = y + height;
}

void GPackerRectangle::setPadding(int p_value) {
    // A 14 x 10 record at (0, 0) going from margin 2 to 0 has d = -2 and becomes 10 x 6 at (2, 2),
    // with right 12 and bottom 8.
    int d = p_value - padding;
    x -= d;
    y -= d;
    width += 2 * d;
    height += 2 * d;
    right += d;
    bottom += d;
    padding = p_value;
}

platform::Rectangle GPackerRectangle::getRect() const {
    return {double(x), double(y), double(width), double(height)};
}

std::string GPackerRectangle::toString() const {
    std::string bd;
    if (bitmapData) {
        bd = "(x=0, y=0, w=" + std::to_string(bitmapData->width()) +
             ", h=" + std::to_string(bitmapData->height()) + ")";
    }
    return "[" + id + "] x: " + std::to_string(x) + " y: " + std::to_string(y) +
           " w: " + std::to_string(width) + " h: " + std::to_string(height) + " bd: " + bd +
           " p: " + std::to_string(padding);
}

void GPackerRectangle::dispose() {
    bitmapData.reset();
    // Call this once per get(), after the last use: the list is not checked for duplicates, and
    // pointers held elsewhere still refer to this record.
    pool().push_back(shared_from_this());
}

} // namespace veske
