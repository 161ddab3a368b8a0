/*
 * Builds the shared filter lists of the text styles. Each method keeps its list in a static
 * pointer, fills it on the first call and returns that same list from then on, so a change made
 * through one caller reaches all later ones.
 */
#include "game/font/FontPresets.hpp"

#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"

namespace rinkmash {

const veske::FilterListPtr& FontPresets::filterStandardGlow() {
    static veske::FilterListPtr list;
    if (!list) {
        list = std::make_shared<veske::FilterList>();
        list->push_back(std::make_shared<platform::GlowFilter>(0x000000, 1, 2, 2, 4, 2));
    }
    return list;
}

const veske::FilterListPtr& FontPresets::filterStrongGlow() {
    static veske::FilterListPtr list;
    if (!list) {
        list = std::make_shared<veske::FilterList>();
        list->push_back(std::make_shared<platform::GlowFilter>(0x000000, 1, 2, 2, 10, 3));
    }
    return list;
}

const veske::FilterListPtr& FontPresets::filterShadowStrongGlow() {
    static veske::FilterListPtr list;
    if (!list) {
        list = std::make_shared<veske::FilterList>();
        list->push_back(std::make_shared<platform::GlowFilter>(0x000000, 1, 5, 5, 10, 1));
        // Added second, after the glow, so the list holds the glow first and the shadow last.
        list->push_back(std::make_shared<platform::DropShadowFilter>(3, 45, 0x000000, 0.8, 4, 4, 1, 1));
    }
    return list;
}

} // namespace rinkmash
