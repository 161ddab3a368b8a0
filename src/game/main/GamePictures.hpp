#pragma once

#include "platform/display/Bitmap.hpp"

namespace rinkmash {

// The pictures shown before the package has loaded, drawn by the program itself: the game's title
// and the maker's logo (250 x 250 px).
class GamePictures {
public:
    static platform::Bitmap title(int width = 440, int height = 130);
    static platform::Bitmap makerLogo(int size = 250);
};

} // namespace rinkmash
