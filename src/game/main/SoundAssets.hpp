#pragma once

#include "veske/assets/ASoundAssets.hpp"

namespace rinkmash {

// The game's sounds: every id of the asset lists in its group, in the lists' order. The files lie
// under "sounds/" in the package: WAV, and Ogg Vorbis for the long loops. "Button_RollOver" has no
// file and is never registered.
class SoundAssets : public veske::ASoundAssets {
public:
    SoundAssets();
};

} // namespace rinkmash
