#pragma once

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/framework/Console.hpp"
#include "platform/framework/State.hpp"
#include "platform/input/InputController.hpp"
#include "platform/sound/SoundManager.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>

namespace platform {

// The game-object framework's engine: one current state and at most one waiting to replace it.
// The swap happens at the start of a frame: the new state becomes current (and is initialised
// as such), then the old one is destroyed. While `playing` is off, no state is updated.
class Engine {
public:
    Engine();
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance();

    const StatePtr& state() const { return _state; }
    const StatePtr& futureState() const { return _future; }
    // The state to switch to at the start of the next frame (nullptr clears the current one).
    void setState(StatePtr next);

    bool playing() const { return _playing; }
    void setPlaying(bool playing);
    Signal<bool> onPlayingChange;

    // Fired each frame before the state updates (input controllers update here).
    Signal<double> onPreUpdate;

    // Where state displays are shown; the shell puts it on the stage below its own layers.
    const std::shared_ptr<DisplayObjectContainer>& stateLayer() const { return _stateLayer; }
    void setViewSize(double width, double height);

    Console& console() { return _console; }

    // Input channels; updated at the start of every frame, before any object.
    InputController& input() { return _input; }
    // The sound manager (a silent back end until the shell installs a real one).
    SoundManager& sound() { return *_sound; }
    void setSound(std::unique_ptr<SoundManager> sound);

    // One frame: swap a waiting state in, then (while playing) update the current one.
    virtual void update(double timeDelta);

protected:
    virtual void handlePlayingChange(bool playing);

private:
    void swapStates();

    StatePtr _state;
    StatePtr _future;
    bool _hasFuture = false;
    bool _playing = true;
    std::shared_ptr<DisplayObjectContainer> _stateLayer;
    Console _console;
    InputController _input;
    std::unique_ptr<SoundManager> _sound;
    double _viewWidth = 0;
    double _viewHeight = 0;
};

} // namespace platform
