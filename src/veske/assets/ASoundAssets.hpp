#pragma once

#include <string>
#include <vector>

namespace veske {

// An app's sounds: the ids registered in each sound group, and where their files are.
class ASoundAssets {
public:
    virtual ~ASoundAssets() = default;

    std::string path = "sound/";
    std::string fileExtension = ".mp3";
    // Group "SFX".
    std::vector<std::string> soundNames;
    // Group "BGM".
    std::vector<std::string> musicNames;
    // Group "UI".
    std::vector<std::string> uiSoundNames;
};

} // namespace veske
