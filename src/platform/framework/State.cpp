#include "platform/framework/State.hpp"

#include "platform/error/Error.hpp"

#include <algorithm>

namespace platform {

State::State() = default;

State::~State() {
    if (!_destroyed) {
        destroy();
    }
}

std::unique_ptr<View> State::createView() { return std::make_unique<View>(); }

void State::initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    _view = createView();
    auto snapshot = _objects;
    for (const auto& o : snapshot) {
        if (!o->kill()) {
            _view->addArt(*o);
        }
    }
}

void State::addObject(const GameObjectPtr& object) {
    if (!object) {
        throw ArgumentError("State.add: object is null");
    }
    if (_destroyed) {
        throw IllegalOperationError("State.add: the state is destroyed");
    }
    if (object->_state == this) {
        return;
    }
    if (object->_state != nullptr) {
        throw IllegalOperationError("State.add: \"" + object->name() + "\" already belongs to another state");
    }
    object->_state = this;
    try {
        object->handleAddedToState();
    } catch (...) {
        object->_state = nullptr;
        throw;
    }
    _objects.push_back(object);
    _killsToScan = true;
    if (_view) {
        _view->addArt(*object);
    }
}

void State::remove(GameObject& object) {
    if (object._state == this) {
        object.setKill(true);
    }
}

GameObjectPtr State::getObjectByName(const std::string& name) const {
    for (const auto& o : _objects) {
        if (o->name() == name && !o->kill()) {
            return o;
        }
    }
    return nullptr;
}

void State::update(double timeDelta) {
    // Objects added during the loop are appended and wait for the next frame; nothing leaves the
    // list before removeKilled, so the first `count` entries stay in place without a copy. The list
    // holds each object through its own update (a destroy meanwhile holds them until the loop ends),
    // so the loop takes no reference of its own.
    struct Updating {
        State& state;
        explicit Updating(State& s) : state(s) { ++state._updateDepth; }
        ~Updating() {
            if (--state._updateDepth == 0) {
                state._heldThroughUpdate.clear();
            }
        }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;
    };
    {
        const Updating updating(*this);
        const std::size_t count = _objects.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_destroyed) {
                return;
            }
            GameObject* o = _objects[i].get();
            if (!o->kill() && o->updateCallEnabled() && o->_state == this) {
                o->update(timeDelta);
            }
        }
    }
    removeKilled();
    if (_view) {
        _view->update(timeDelta);
    }
}

void State::removeKilled() {
    if (!_killsToScan && _killsSeen == GameObject::killsMarked()) {
        return;
    }
    // Destroying may kill further objects; loop until none is left.
    for (;;) {
        const std::uint64_t marks = GameObject::killsMarked();
        auto it = std::find_if(_objects.begin(), _objects.end(), [](const GameObjectPtr& o) { return o->kill(); });
        if (it == _objects.end()) {
            _killsSeen = marks;
            _killsToScan = false;
            return;
        }
        GameObjectPtr o = *it;
        _objects.erase(it);
        if (_view) {
            _view->removeArt(*o);
        }
        o->_state = nullptr;
        if (!o->destroyed()) {
            o->destroy();
        }
    }
}

void State::destroy() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    std::vector<GameObjectPtr> taken;
    // From inside an update, what is taken out stays held until the update is over.
    std::vector<GameObjectPtr>& objects = _updateDepth > 0 ? _heldThroughUpdate : taken;
    objects = std::move(_objects);
    _objects.clear();
    for (const auto& o : objects) {
        if (_view) {
            _view->removeArt(*o);
        }
        o->_state = nullptr;
        if (!o->destroyed()) {
            o->destroy();
        }
    }
    if (_view) {
        _view->dispose();
    }
}

} // namespace platform
