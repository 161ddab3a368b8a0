#pragma once

#include "game/level/Level.hpp"
#include "game/splitscreen/SplitScreenView.hpp"

#include <memory>

namespace rinkmash {

// The match for two people on one phone: the ordinary match, with a second touch set for the left
// character (channel 1), both sets and both pictures of the rink turned a quarter turn to face the
// player at their short edge, and the clock and the options button in the middle of the screen.
// On a desktop the two keyboard halves drive the same two channels.
class SplitScreenLevel : public Level {
public:
    // Where a point of the single-player layout space (W x H) lands on the screen in each half: the
    // split view's mapping of the rink, also the control containers' own.
    static platform::Matrix controlsMatrix(SplitScreenCamera::Side side, double W, double H);

    using Level::Level;

    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    void destroy() override;

    SplitScreenView* splitView() const;

    std::unique_ptr<ControlButton> leftBtn2, rightBtn2, jumpBtn2, kickBtn2;
    std::shared_ptr<platform::Sprite> leftControls;
    std::shared_ptr<platform::Sprite> rightControls;

    // The layout each set shows ("layout_1" ... "layout_4").
    const std::string& secondSetLayout() const { return _secondLayout; }

protected:
    std::unique_ptr<platform::View> createView() override;
    void extendedInitialisation() override;
    void onMatchEnded() override;

private:
    void setSecondSetActive(bool on);
    void placeSecondSet(const std::string& layout);

    std::string _secondLayout;
    platform::ScopedConnection _restart;
};

} // namespace rinkmash
