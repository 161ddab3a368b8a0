/*
 * Sorts the ids of AssetList::sounds() by group into the three inherited name lists, so a sound
 * added to that table lands here without further code, in table order within its group.
 */
#include "game/assets/SoundAssets.hpp"

#include "game/assets/AssetList.hpp"

namespace rinkmash {

SoundAssets::SoundAssets() {
    path = "sounds/";
    fileExtension = std::string(AssetList::soundExtension);
    for (const auto& sound : AssetList::sounds()) {
        std::string id(sound.id);
        switch (sound.group) {
        case AssetList::SoundGroup::SFX:
            soundNames.push_back(id);
            break;
        case AssetList::SoundGroup::UI:
            uiSoundNames.push_back(id);
            break;
        case AssetList::SoundGroup::BGM:
            musicNames.push_back(id);
            break;
        }
    }
}

} // namespace rinkmash
