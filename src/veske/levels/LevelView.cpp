/*
 * Once the base view has handled the art, switches off its updates if the object reports static
 * art.
 */
#include "veske/levels/LevelView.hpp"

#include "platform/framework/GameObject.hpp"

namespace veske {

void LevelView::artReady(platform::ArtObject& art) {
    platform::View::artReady(art);
    if (platform::GameObject* o = art.object(); o != nullptr && o->staticArt()) {
        art.setUpdateArtEnabled(false);
    }
}

} // namespace veske
