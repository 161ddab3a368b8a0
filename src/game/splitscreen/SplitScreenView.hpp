#pragma once

#include "game/splitscreen/SplitScreenCamera.hpp"
#include "game/splitscreen/SplitScreenSprite.hpp"
#include "veske/levels/LevelView.hpp"

#include <memory>

namespace rinkmash {

// The view of the two-player match: the layers of the level's art live in a SplitScreenSprite at the
// bottom of the level's display, which draws them once in each half of the screen, each turned to
// its player. What the level adds to its display itself (clock, options, scoreboard, controls) lies
// above and is drawn once. The world takes no touches: hit tests would go through the container's
// own matrix, not the two drawing transforms.
class SplitScreenView : public veske::LevelView {
public:
    // `lensWidth` x `lensHeight`: the stage, which is also the level rectangle.
    SplitScreenView(double lensWidth, double lensHeight);

    const std::shared_ptr<SplitScreenSprite>& viewRoot() const { return _viewRoot; }
    SplitScreenCamera& doubleCamera() { return _doubleCamera; }

    bool rootTouchable() const { return _viewRoot->touchable(); }
    void setRootTouchable(bool value) { _viewRoot->setTouchable(value); }

    void update(double timeDelta) override;
    void dispose() override;

protected:
    void applyCamera() override;

private:
    std::shared_ptr<SplitScreenSprite> _viewRoot;
    SplitScreenCamera _doubleCamera;
};

} // namespace rinkmash
