#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"
#include "platform/tween/Tween.hpp"

#include <memory>

namespace veske {

// The pop a digit cell makes when its digit changes: it swells to 1.3 over half the duration,
// takes the new glyph (keeping its present size) and settles back to 1, fading in if it was
// hidden. The caller adds `out` to its clock; `in` follows as its next tween.
struct DigitPop {
    std::shared_ptr<platform::Tween> out;
    std::shared_ptr<platform::Tween> in;

    static DigitPop make(const std::shared_ptr<platform::Image>& cell, platform::TexturePtr glyph, double duration);
    // The fade of a cell whose digit is no longer shown: to transparent over half the duration,
    // then hidden. The caller adds it to its clock.
    static std::shared_ptr<platform::Tween> fadeOut(const std::shared_ptr<platform::Image>& cell,
                                                    double duration);
};

} // namespace veske
