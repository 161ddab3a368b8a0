/*
 * Builds the rows of images that dress the rink. The two counting functions turn a width into a
 * number of tiles, which the caller passes to tileRow or standsRow. Nothing is kept between calls,
 * and a missing texture gives a count of 0 or an empty row instead of an error.
 */
#include "game/level/RinkBackdrop.hpp"

#include "baseutils/utils/Utils.hpp"
#include "platform/display/Image.hpp"
#include "veske/assets/AAssets.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

int RinkBackdrop::coverCount(const std::string& texture, double width) {
    auto tile = veske::AAssets::getTexture(texture);
    if (!tile || tile->width() <= 0) {
        return 0;
    }
    // With tiles 512 wide, a width of 1000 gives 1 + 1 = 2; an exact 1024 gives 3, one more than
    // needed.
    return static_cast<int>(std::floor(width / tile->width())) + 1;
}

int RinkBackdrop::spanCount(const std::string& texture, double width) {
    auto tile = veske::AAssets::getTexture(texture);
    if (!tile || tile->width() <= 0) {
        return 0;
    }
    // With tiles 512 wide, both 1000 and 1024 give 2 + 1 = 3.
    return static_cast<int>(std::ceil(width / tile->width())) + 1;
}

platform::SpritePtr RinkBackdrop::tileRow(const std::string& texture, int count, double y) {
    auto row = std::make_shared<platform::Sprite>();
    row->setTouchable(false);
    if (auto tile = veske::AAssets::getTexture(texture)) {
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<platform::Image>(tile);
            image->setPosition(i * tile->width(), y);
            image->setTouchable(false);
            row->addChild(image);
        }
    }
    return row;
}

int RinkBackdrop::nextCrowdPicture(int previous, const Random& random) {
    int k = 0;
    // Draws again until the picture differs from the last one, so the random source must vary: a
    // constant one could loop forever.
    do {
        // A draw of 0.5 gives picture 10; a draw of exactly 0 would give 0, which max lifts to 1.
        k = std::max(1, static_cast<int>(std::ceil(random() * CROWD_PICTURES)));
    } while (k == previous);
    return k;
}

RinkBackdrop::Stands RinkBackdrop::standsRow(int tiles, bool withCrowd, const Random& random) {
    Stands result{tileRow(STANDS, tiles), nullptr};
    if (!withCrowd) {
        return result;
    }
    result.crowd = std::make_shared<platform::Sprite>();
    result.crowd->setTouchable(false);
    auto tile = veske::AAssets::getTexture(STANDS);
    if (!tile) {
        return result;
    }
    for (int i = 0; i < tiles; ++i) {
        const double x = i * tile->width();
        // Starting afresh for each tile means that two neighbours across a tile border may show
        // the same picture.
        int previous = 0;
        for (int j = 0; j < CROWD_PER_TILE; ++j) {
            previous = nextCrowdPicture(previous, random);
            if (auto picture = veske::AAssets::getTexture(CROWD_PREFIX + std::to_string(previous))) {
                auto person = std::make_shared<platform::Image>(picture);
                // The step is the picture's own width, so the five stand edge to edge only if they
                // are equally wide.
                person->setX(x + person->width() * j);
                person->setTouchable(false);
                result.crowd->addChild(person);
            }
        }
    }
    return result;
}

RinkBackdrop::Stands RinkBackdrop::standsRow(int tiles, bool withCrowd) {
    return standsRow(tiles, withCrowd, [] { return baseutils::Utils::fastRandom(); });
}

} // namespace rinkmash
