/*
 * Hangs the split-screen container under the level's display as the host of its layers, and lets
 * the double camera turn the level camera into that container's two transforms.
 */
#include "game/splitscreen/SplitScreenView.hpp"

namespace rinkmash {

SplitScreenView::SplitScreenView(double lensWidth, double lensHeight)
    : _viewRoot(std::make_shared<SplitScreenSprite>()), _doubleCamera(lensWidth, lensHeight) {
    _viewRoot->setName("splitScreenRoot");
    root()->addChildAt(_viewRoot, 0);
    setLayerHost(_viewRoot);
    setViewSize(lensWidth, lensHeight);
    // Run once here so both halves have their transforms before the first applyCamera().
    _doubleCamera.update(camera(), *_viewRoot);
}

void SplitScreenView::applyCamera() {
    _doubleCamera.update(camera(), *_viewRoot);
}

void SplitScreenView::update(double timeDelta) {
    if (disposed()) {
        return;
    }
    veske::LevelView::update(timeDelta);
}

void SplitScreenView::dispose() {
    if (disposed()) {
        return;
    }
    // The base goes first, while the container still exists; afterwards viewRoot() is empty.
    veske::LevelView::dispose();
    _viewRoot.reset();
}

} // namespace rinkmash
