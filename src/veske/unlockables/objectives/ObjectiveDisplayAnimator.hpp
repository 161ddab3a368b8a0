#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/unlockables/objectives/IObjectiveDisplay.hpp"

#include <memory>
#include <vector>

namespace veske {

// The display slots of the objective stacks and their completion animation. The engine's own animator
// is an empty frame: it keeps a slot per stack but fills none and never raises its signals. A game that
// shows objectives derives from it, fills the slots and raises the two signals:
// onNewDisplayReady_Sig(newDisplay, i) once the completion of slot i has played and a fresh display is
// ready, and onNextAnimationReady_Sig(i) once slot i may animate again. It is a sprite, so the
// manager's getDisplayObject() can be added to a screen as it is.
class ObjectiveDisplayAnimator : public platform::Sprite {
public:
    explicit ObjectiveDisplayAnimator(int nOfObjectives = 3);
    ~ObjectiveDisplayAnimator() override = default;

    virtual void setDisplayPosition(int index, double x, double y);
    // The display of a slot; none for an index outside 0 ... nOfObjectives - 1.
    virtual std::shared_ptr<IObjectiveDisplay> getActiveDisplay(int index) const;
    // Removes every listener of both signals and drops the displays, then disposes the sprite.
    void dispose() override;

    int numOfObjectives() const { return _nOfObjectives; }

    platform::Signal<std::shared_ptr<IObjectiveDisplay>, int> onNewDisplayReady_Sig;
    platform::Signal<int> onNextAnimationReady_Sig;

protected:
    std::vector<std::shared_ptr<IObjectiveDisplay>> _activeDisplays;

private:
    int _nOfObjectives;
};

} // namespace veske
