/*
 * Drives the frame and owns the current state, the waiting state and the sound manager. setState
 * only records a request; the next update carries it out before input, the pre-update signal and
 * the state's own update, in that order.
 */
#include "platform/framework/Engine.hpp"

#include "platform/error/Error.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/state/RunState.hpp"

namespace platform {

namespace {
// The running engine, a slot of the run.
struct CurrentEngine {
    Engine* engine = nullptr;
};
Engine*& current() {
    return RunState::current().get<CurrentEngine>().engine;
}
} // namespace

Engine* Engine::instance() {
    return current();
}

Engine::Engine() : _stateLayer(std::make_shared<DisplayObjectContainer>()) {
    if (current() != nullptr) {
        // The destructor doesn't run after this throw, so the first engine stays registered.
        throw IllegalOperationError("Only one instance of Engine class allowed!");
    }
    _stateLayer->setName("states");
    _sound = std::make_unique<SoundManager>(std::make_unique<NullSoundBackend>());
    current() = this;
}

Engine::~Engine() {
    if (_state) {
        // The slot is cleared only further down, so instance() still finds this engine while the
        // state is destroyed.
        _state->destroy();
    }
    _state.reset();
    _future.reset();
    if (current() == this) {
        current() = nullptr;
    }
}

void Engine::setState(StatePtr next) {
    _future = std::move(next);
    // A separate flag, because a null next is a valid request to clear the state.
    _hasFuture = true;
}

void Engine::setSound(std::unique_ptr<SoundManager> sound) {
    if (!sound) {
        throw ArgumentError("Engine.setSound: sound manager is null");
    }
    _sound = std::move(sound);
}

void Engine::setPlaying(bool playing) {
    if (playing == _playing) {
        return;
    }
    _playing = playing;
    handlePlayingChange(playing);
    onPlayingChange.dispatch(playing);
}

void Engine::handlePlayingChange(bool) {}

void Engine::setViewSize(double width, double height) {
    _viewWidth = width;
    _viewHeight = height;
    if (_state && _state->view()) {
        _state->view()->setViewSize(width, height);
    }
}

void Engine::swapStates() {
    // The flag and _future are cleared before initialize, so a setState made from there waits for
    // the next frame.
    _hasFuture = false;
    StatePtr old = std::move(_state);
    _state = std::move(_future);
    _future.reset();
    if (_state) {
        _state->initialize();
        if (auto* v = _state->view()) {
            v->setViewSize(_viewWidth, _viewHeight);
            // Below whatever else shares the layer (an older state on its way out).
            _stateLayer->addChildAt(v->root(), 0);
        }
    }
    // Setting the current state again initialises it once more but must not destroy it.
    if (old && old != _state) {
        old->destroy();
    }
}

void Engine::update(double timeDelta) {
    if (_hasFuture) {
        swapStates();
    }
    // Input and onPreUpdate run even when not playing.
    _input.update();
    onPreUpdate.dispatch(timeDelta);
    if (_playing && _state) {
        StatePtr keep = _state; // a state may replace itself during its update
        keep->update(timeDelta);
    }
}

} // namespace platform
