#pragma once

#include <optional>
#include <string>

namespace rinkmash {

// The four places of the main touch set, "layout_1" to "layout_4", for a level of W x H with a
// button picture of Wt x Ht. Every zone reaches far beyond its picture.
struct ControlLayouts {
    struct Zone {
        int x = 0, y = 0, width = 0, height = 0;
        // The picture's offset inside the zone.
        int dx = 0, dy = 0;
        bool operator==(const Zone&) const = default;
    };
    struct Layout {
        Zone left, right, jump, kick;
        double jumpAlpha = 0.999;
    };

    static bool isLayout(const std::string& id);
    // None for any other id.
    static std::optional<Layout> compute(const std::string& id, int W, int H, int Wt, int Ht);
};

} // namespace rinkmash
