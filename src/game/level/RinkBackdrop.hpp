#pragma once

#include "platform/display/Sprite.hpp"

#include <functional>
#include <string>

namespace rinkmash {

// The pieces of the rink's surroundings that the match and the backdrop scenes share: rows of
// tiles (ground, ice, stands) and the crowd standing in the stands.
class RinkBackdrop {
public:
    static constexpr const char* SKY = "bg_sky";
    static constexpr const char* GROUND = "texture512_ground";
    static constexpr const char* ICE = "texture512x128_ice";
    static constexpr const char* STANDS = "bg_tribuna_mid_empty";
    static constexpr const char* CROWD_PREFIX = "bg_tribuna_people";
    static constexpr int CROWD_PER_TILE = 5;
    static constexpr int CROWD_PICTURES = 20;
    static constexpr int GROUND_HEIGHT = 90;

    // Uniform in [0, 1).
    using Random = std::function<double()>;

    // floor(width / tile width) + 1: enough tiles to cover `width` from x = 0 whatever the
    // remainder; 0 when the texture is missing.
    static int coverCount(const std::string& texture, double width);
    // ceil(width / tile width) + 1: one tile more than `width` needs, so that a row moving with a
    // parallax never shows its end; 0 when the texture is missing.
    static int spanCount(const std::string& texture, double width);
    // `count` images of `texture` side by side from x = 0, each at `y`; empty when the texture is
    // missing. Nothing in it is touchable.
    static platform::SpritePtr tileRow(const std::string& texture, int count, double y = 0);

    struct Stands {
        platform::SpritePtr stands;
        // Null when no crowd was asked for.
        platform::SpritePtr crowd;
    };
    // `tiles` empty stands side by side and, with `withCrowd`, five crowd pictures over each tile,
    // their bottom edges on the stands'.
    static Stands standsRow(int tiles, bool withCrowd, const Random& random);
    static Stands standsRow(int tiles, bool withCrowd);

    // The next crowd picture of a tile (1 to 20), never `previous` (0 = none yet).
    static int nextCrowdPicture(int previous, const Random& random);
};

} // namespace rinkmash
