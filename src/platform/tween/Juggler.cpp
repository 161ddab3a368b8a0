#include "platform/tween/Juggler.hpp"

#include <algorithm>
#include <memory_resource>
#include <unordered_set>
#include <vector>

namespace platform {

// Kept in a shared block so that an advance can finish safely when a callback destroys the
// juggler. While an advance runs, `objects` never shrinks or grows (removed entries are emptied,
// additions wait in `pending`), so its entries stay where they are; and nothing taken out is let go
// before the advance ends (it waits in `retired`), so the object being advanced lives through its
// own callbacks without a reference taken per object per frame.
struct Juggler::State {
    std::vector<Entry> objects;
    std::vector<Entry> pending;
    std::vector<std::shared_ptr<void>> retired;
    // Its nodes come back to the pool: an animation added at every kick or hit allocates nothing.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_set<const IAnimatable*> members{&pool};
    const IAnimatable* self = nullptr;
    bool advancing = false;
    bool destroyed = false;
    bool paused = false;
    double elapsed = 0.0;

    // Objects taken out are released only at the end of an operation: their destructors may run
    // user code that calls back into the juggler.
    using Released = std::vector<std::shared_ptr<void>>;

    // Lets go of what an operation took out, or keeps it to the end of the advance under way.
    void release(Released& released) {
        if (advancing) {
            for (auto& r : released) {
                retired.push_back(std::move(r));
            }
        }
        released.clear();
    }

    void add(std::shared_ptr<IAnimatable> object) {
        if (!object || object.get() == self || !members.insert(object.get()).second) {
            return;
        }
        Entry e;
        e.tween = dynamic_cast<Tween*>(object.get());
        if (!e.tween) {
            e.call = dynamic_cast<DelayedCall*>(object.get());
        }
        e.object = std::move(object);
        (advancing ? pending : objects).push_back(std::move(e));
    }

    bool remove(const IAnimatable* object) {
        if (!object || members.erase(object) == 0) {
            return false;
        }
        Released keep;
        auto same = [object](const Entry& e) { return e.object.get() == object; };
        if (auto it = std::find_if(pending.begin(), pending.end(), same); it != pending.end()) {
            keep.push_back(std::move(it->object));
            pending.erase(it);
        } else if (auto jt = std::find_if(objects.begin(), objects.end(), same); jt != objects.end()) {
            keep.push_back(std::move(jt->object));
            if (!advancing) {
                objects.erase(jt);
            }
        }
        release(keep);
        return true;
    }

    static void cutChain(Tween* head, const TweenTarget& target, Released& released) {
        std::vector<const Tween*> seen;
        for (Tween* t = head; t && t->nextTween;) {
            if (t->nextTween->target().sameAs(target)) {
                released.push_back(std::move(t->nextTween));
                t->nextTween = nullptr;
                return;
            }
            seen.push_back(t);
            t = t->nextTween.get();
            if (std::find(seen.begin(), seen.end(), t) != seen.end()) {
                return; // a loop of next tweens
            }
        }
    }

    void removeTweens(const TweenTarget& target, Released& released) {
        auto sweep = [&](std::vector<Entry>& list) {
            for (auto& e : list) {
                if (!e.tween || !e.object) {
                    continue;
                }
                if (e.tween->target().sameAs(target)) {
                    members.erase(e.object.get());
                    released.push_back(std::move(e.object));
                    e.object = nullptr;
                } else {
                    cutChain(e.tween, target, released);
                }
            }
        };
        sweep(objects);
        sweep(pending);
        auto empty = [](const Entry& e) { return !e.object; };
        std::erase_if(pending, empty);
        if (!advancing) {
            std::erase_if(objects, empty);
        }
    }

    void clear(Released& released) {
        for (auto* list : {&objects, &pending}) {
            for (auto& e : *list) {
                if (e.object) {
                    released.push_back(std::move(e.object));
                    e.object = nullptr;
                }
            }
        }
        pending.clear();
        members.clear();
        if (!advancing) {
            objects.clear();
        }
    }

    // After object i was advanced: a completed tween or call leaves, and a tween still in the
    // juggler hands over to its next tween.
    // `object` is still alive: whatever took it out during its advance left it in `retired`.
    void settle(std::size_t i, const IAnimatable* object, Tween* tween, DelayedCall* call) {
        const bool done = (tween && tween->isComplete()) || (call && call->isComplete());
        if (!done || i >= objects.size() || objects[i].object.get() != object) {
            return;
        }
        members.erase(object);
        retired.push_back(std::move(objects[i].object));
        if (tween && !tween->targetLost() && tween->nextTween) {
            add(tween->nextTween);
        }
    }

    void finishAdvance() {
        advancing = false;
        std::erase_if(objects, [](const Entry& e) { return !e.object; });
        for (auto& e : pending) {
            objects.push_back(std::move(e));
        }
        pending.clear();
        // Last: a destructor may call back into the juggler, which no longer advances.
        Released gone = std::move(retired);
        retired.clear();
        gone.clear();
    }
};

Juggler::Juggler() : _state(std::make_shared<State>()) {
    _state->self = this;
}

Juggler::~Juggler() {
    _state->destroyed = true;
    State::Released released;
    _state->clear(released);
    _state->release(released);
}

void Juggler::add(std::shared_ptr<IAnimatable> object) {
    _state->add(std::move(object));
}

bool Juggler::remove(const std::shared_ptr<IAnimatable>& object) {
    return _state->remove(object.get());
}

bool Juggler::contains(const std::shared_ptr<IAnimatable>& object) const {
    return object && _state->members.count(object.get()) != 0;
}

std::shared_ptr<Tween> Juggler::tween(TweenTarget target, double time, Transition transition) {
    auto t = std::make_shared<Tween>(std::move(target), time, std::move(transition));
    add(t);
    return t;
}

void Juggler::removeTweens(const TweenTarget& target) {
    if (!target.given()) {
        return;
    }
    State::Released released;
    _state->removeTweens(target, released);
    _state->release(released);
}

bool Juggler::containsTweens(const TweenTarget& target) const {
    auto of = [&target](const Entry& e) { return e.object && e.tween && e.tween->target().sameAs(target); };
    return std::any_of(_state->objects.begin(), _state->objects.end(), of) ||
           std::any_of(_state->pending.begin(), _state->pending.end(), of);
}

DelayedCallHandle Juggler::delayedCall(std::function<void()> fn, double seconds) {
    auto call = std::make_shared<DelayedCall>(std::move(fn), seconds);
    add(call);
    return DelayedCallHandle(call);
}

void Juggler::purge() {
    State::Released released;
    _state->clear(released);
    _state->release(released);
}

void Juggler::advanceTime(double seconds) {
    // A local reference: a callback may destroy this juggler, and then only the state is left.
    std::shared_ptr<State> st = _state;
    if (st->paused || st->advancing) {
        return;
    }
    if (seconds > 0.0) {
        st->elapsed += seconds;
    }
    st->advancing = true;
    struct Finish {
        State& s;
        ~Finish() { s.finishAdvance(); }
    } finish{*st};

    const std::size_t n = st->objects.size();
    for (std::size_t i = 0; i < n && !st->destroyed; ++i) {
        const Entry& e = st->objects[i];
        IAnimatable* object = e.object.get();
        if (object == nullptr) {
            continue;
        }
        Tween* const tween = e.tween;
        DelayedCall* const call = e.call;
        try {
            object->advanceTime(seconds);
        } catch (...) {
            st->settle(i, object, tween, call);
            throw;
        }
        st->settle(i, object, tween, call);
    }
}

bool Juggler::paused() const {
    return _state->paused;
}
void Juggler::setPaused(bool paused) {
    _state->paused = paused;
}
double Juggler::elapsedTime() const {
    return _state->elapsed;
}

} // namespace platform
