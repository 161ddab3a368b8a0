#pragma once

#include <string>

namespace platform {

// How a display object's pixels combine with what is below. Auto takes the parent's mode.
enum class BlendMode { Auto, Normal, None, Add, Multiply };

inline const char* blendModeName(BlendMode m) {
    switch (m) {
    case BlendMode::Auto: return "auto";
    case BlendMode::Normal: return "normal";
    case BlendMode::None: return "none";
    case BlendMode::Add: return "add";
    case BlendMode::Multiply: return "multiply";
    }
    return "auto";
}

} // namespace platform
