#pragma once

#include "game/objects/ILevel.hpp"

#include <memory>

namespace rinkmash {

// An object's match level, cast once per state: the puck and the characters ask for it every frame,
// and the cross-cast through the level's class tree costs more than the rest of their lookups.
// The state is remembered by owner, so a new state at an old address is cast again.
class LevelLookup {
public:
    ILevel* of(const std::shared_ptr<platform::State>& state) const {
        if (_state.owner_before(state) || state.owner_before(_state)) {
            _state = state;
            _level = ILevel::of(state.get());
        }
        return _level;
    }

private:
    mutable std::weak_ptr<platform::State> _state;
    mutable ILevel* _level = nullptr;
};

} // namespace rinkmash
