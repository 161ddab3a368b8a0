/*
 * Turns alignment names into enum values and back; matching is exact and case-sensitive, and a
 * name that isn't recognised falls back to Left or Top, so it raises no error here.
 */
#include "platform/display/TextFormat.hpp"

namespace platform {

HAlign hAlignFromName(const std::string& n) {
    if (n == "center") return HAlign::Center;
    if (n == "right") return HAlign::Right;
    return HAlign::Left;
}

VAlign vAlignFromName(const std::string& n) {
    if (n == "center" || n == "middle") return VAlign::Center;
    if (n == "bottom") return VAlign::Bottom;
    return VAlign::Top;
}

const char* hAlignName(HAlign a) {
    switch (a) {
    case HAlign::Left: return "left";
    case HAlign::Center: return "center";
    case HAlign::Right: return "right";
    }
    return "left";
}

} // namespace platform
