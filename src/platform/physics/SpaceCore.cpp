#include "platform/physics/SpaceCore.hpp"

#include "platform/physics/PhysicsUnits.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform::detail {

namespace {

FixtureRecord* recordOf(b2Fixture* f) {
    return reinterpret_cast<FixtureRecord*>(f->GetUserData().pointer);
}

// A side is gone when its wrapper was dropped or is being destroyed.
bool gone(const FixtureRecord& r) {
    return r.body == nullptr || r.body->destroyed();
}

void* userDataOf(const FixtureRecord& r) {
    return r.body ? r.body->userData() : r.userData;
}

} // namespace

void RuleSlot::detach() {
    if (!alive) {
        return;
    }
    alive = false;
    if (auto c = core.lock()) {
        c->rulesDirty = true;
    }
}

SpaceCore::SpaceCore(const SpaceDef& d)
    : world(b2Vec2(PhysicsUnits::toMetres(d.gravity.x), PhysicsUnits::toMetres(d.gravity.y))), def(d) {
    world.SetContactListener(this);
    // A sleeping puck would never notice a pick-up spawned on it; nothing here sleeps.
    world.SetAllowSleeping(false);
}

SpaceCore::~SpaceCore() {
    world.SetContactListener(nullptr);
    for (Body* b : std::vector<Body*>(bodies.begin(), bodies.end())) {
        b->detach();
    }
    bodies.clear();
    for (auto& r : rules) {
        r->alive = false;
    }
    _events.clear();
}

std::shared_ptr<PairState> SpaceCore::pairFor(const FixtureRecord& a, const FixtureRecord& b) {
    const bool aFirst = a.bodyId < b.bodyId;
    const FixtureRecord& lo = aFirst ? a : b;
    const FixtureRecord& hi = aFirst ? b : a;
    auto key = std::make_pair(lo.bodyId, hi.bodyId);
    auto it = _pairs.find(key);
    if (it != _pairs.end()) {
        return it->second;
    }
    auto p = std::allocate_shared<PairState>(std::pmr::polymorphic_allocator<PairState>(&_pool));
    p->ids[0] = lo.bodyId;
    p->ids[1] = hi.bodyId;
    p->bodies[0] = lo.body->weak_from_this();
    p->bodies[1] = hi.body->weak_from_this();
    _pairs.emplace(key, p);
    return p;
}

void SpaceCore::release(const std::shared_ptr<PairState>& pair) {
    if (pair->records == 0 && pair->touching == 0 && !pair->pendingEnd) {
        auto it = _pairs.find(std::make_pair(pair->ids[0], pair->ids[1]));
        if (it != _pairs.end() && it->second == pair) {
            _pairs.erase(it);
        }
    }
}

void SpaceCore::BeginContact(b2Contact* contact) {
    FixtureRecord* a = recordOf(contact->GetFixtureA());
    FixtureRecord* b = recordOf(contact->GetFixtureB());
    if (!a || !b || gone(*a) || gone(*b)) {
        return;
    }
    ContactRecord record;
    record.pair = pairFor(*a, *b);
    record.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record.pair->records++;
    auto& stored = _contacts[contact] = std::move(record);
    // Sensors get no pre-contact, so they count at once; solid pairs wait for PreSolve to let them through.
    if (stored.sensor) {
        count(contact, stored);
    }
}

void SpaceCore::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    auto it = _contacts.find(contact);
    if (it == _contacts.end()) {
        // A body whose wrapper is gone waits for its removal at the end of the step: it pushes nothing.
        FixtureRecord* a = recordOf(contact->GetFixtureA());
        FixtureRecord* b = recordOf(contact->GetFixtureB());
        if (a && b && (a->body == nullptr || b->body == nullptr)) {
            contact->SetEnabled(false);
        }
        return;
    }
    FixtureRecord* a = recordOf(contact->GetFixtureA());
    FixtureRecord* b = recordOf(contact->GetFixtureB());
    if (a->body == nullptr || b->body == nullptr) {
        contact->SetEnabled(false);
        return;
    }
    ContactRecord& record = it->second;
    if (record.pureVerdict < 0) {
        record.pureVerdict = allowed(contact, *a, *b, true) ? 1 : 0;
    }
    const bool enabled = record.pureVerdict == 1 && allowed(contact, *a, *b, false);
    // A rule may have dropped one of the two (it leaves when the step ends).
    if (!enabled || a->body == nullptr || b->body == nullptr) {
        contact->SetEnabled(false);
        return;
    }
    if (!record.counted) {
        count(contact, record);
    }
}

bool SpaceCore::allowed(b2Contact* contact, FixtureRecord& a, FixtureRecord& b, bool pure) {
    if (rules.empty() || a.body == nullptr || b.body == nullptr) {
        return true;
    }
    const CallbackTags ta = a.body->callbackTags();
    const CallbackTags tb = b.body->callbackTags();
    // Most pairs concern no rule: they are let through without holding on to the bodies.
    const bool concerned = std::any_of(rules.begin(), rules.end(), [&](const std::shared_ptr<RuleSlot>& r) {
        return r->alive && r->pure == pure &&
               (((ta & r->selfTags) && (tb & r->otherTags)) || ((tb & r->selfTags) && (ta & r->otherTags)));
    });
    if (!concerned) {
        return true;
    }
    // A rule that drops the last reference to one of the two must not pull it away under the call.
    auto keepA = a.body->shared_from_this();
    auto keepB = b.body->shared_from_this();
    // Index loop: a rule may add rules; removed ones are only marked until the step ends.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        RuleSlot* r = rules[i].get();
        if (!r->alive || r->pure != pure) {
            continue;
        }
        try {
            if ((ta & r->selfTags) && (tb & r->otherTags)) {
                PreContact pc(contact, *a.body, *b.body, true, a.tag, b.tag);
                if (!r->rule(pc)) {
                    return false;
                }
            }
            if ((tb & r->selfTags) && (ta & r->otherTags)) {
                PreContact pc(contact, *b.body, *a.body, false, b.tag, a.tag);
                if (!r->rule(pc)) {
                    return false;
                }
            }
        } catch (...) {
            // Box2D cannot unwind: keep the first error and raise it when the step is over.
            if (!_ruleError) {
                _ruleError = std::current_exception();
            }
        }
    }
    return true;
}

void SpaceCore::count(b2Contact* contact, ContactRecord& record) {
    record.counted = true;
    PairState& p = *record.pair;
    if (p.touching++ > 0) {
        return;
    }
    if (p.pendingEnd) {
        // The reshaped body still touches: the contact simply goes on.
        p.pendingEnd = false;
        return;
    }
    queueBegin(contact, p, record.pair);
}

void SpaceCore::queueBegin(b2Contact* contact, PairState& p, const std::shared_ptr<PairState>& shared) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    FixtureRecord* ra = recordOf(fa);
    FixtureRecord* rb = recordOf(fb);
    const bool aIsLow = ra->bodyId == p.ids[0];
    FixtureRecord* rec[2] = {aIsLow ? ra : rb, aIsLow ? rb : ra};

    ContactEvent base;
    base.sensor = fa->IsSensor() || fb->IsSensor();
    PhysVec2 normalLow{};
    if (!base.sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from A to B, and which one is A is up to the broad phase.
        normalLow = aIsLow ? PhysVec2{wm.normal.x, wm.normal.y} : PhysVec2{-wm.normal.x, -wm.normal.y};
        base.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < base.pointCount; ++i) {
            base.points[i] = {PhysicsUnits::toPixels(wm.points[i].x), PhysicsUnits::toPixels(wm.points[i].y)};
        }
    }
    p.sensor = base.sensor;
    for (int side = 0; side < 2; ++side) {
        p.tags[side] = rec[side]->tag;
        p.userData[side] = userDataOf(*rec[side]);
    }
    for (int side = 0; side < 2; ++side) {
        QueuedEvent ev;
        ev.begin = true;
        ev.pair = shared;
        ev.side = side;
        ev.self = rec[side]->body->shared_from_this();
        ev.other = rec[1 - side]->body->shared_from_this();
        ev.data = base;
        ev.data.selfShapeTag = rec[side]->tag;
        ev.data.otherShapeTag = rec[1 - side]->tag;
        ev.data.normal = side == 0 ? normalLow : -normalLow;
        ev.data.otherUserData = rec[1 - side]->body->userData();
        _events.push_back(std::move(ev));
    }
}

void SpaceCore::EndContact(b2Contact* contact) {
    auto it = _contacts.find(contact);
    if (it == _contacts.end()) {
        return;
    }
    ContactRecord record = std::move(it->second);
    _contacts.erase(it);
    std::shared_ptr<PairState> pair = record.pair;
    pair->records--;
    if (record.counted && --pair->touching == 0) {
        FixtureRecord* ra = recordOf(contact->GetFixtureA());
        FixtureRecord* rb = recordOf(contact->GetFixtureB());
        const bool aIsLow = ra->bodyId == pair->ids[0];
        FixtureRecord* rec[2] = {aIsLow ? ra : rb, aIsLow ? rb : ra};
        bool isGone[2] = {gone(*rec[0]), gone(*rec[1])};
        for (int side = 0; side < 2; ++side) {
            pair->tags[side] = rec[side]->tag;
            pair->userData[side] = userDataOf(*rec[side]);
        }
        const bool reshape =
            reshaping && !isGone[0] && !isGone[1] && (rec[0]->body == reshaping || rec[1]->body == reshaping);
        if (reshape) {
            // Wait one step: the new shapes have no contacts yet.
            if (!pair->pendingEnd) {
                pair->pendingEnd = true;
                pair->pendingSince = stepCount;
                _pendingEnds.push_back(pair);
            }
        } else {
            queueEnd(pair, !isGone[0], !isGone[1]);
        }
    }
    release(pair);
}

void SpaceCore::queueEnd(const std::shared_ptr<PairState>& pair, bool tell0, bool tell1) {
    const bool tell[2] = {tell0, tell1};
    for (int side = 0; side < 2; ++side) {
        if (!tell[side]) {
            continue;
        }
        auto self = pair->bodies[side].lock();
        if (!self) {
            continue;
        }
        QueuedEvent ev;
        ev.begin = false;
        ev.pair = pair;
        ev.side = side;
        ev.self = std::move(self);
        ev.other = pair->bodies[1 - side].lock();
        ev.data.sensor = pair->sensor;
        ev.data.selfShapeTag = pair->tags[side];
        ev.data.otherShapeTag = pair->tags[1 - side];
        ev.data.otherDestroyed = !tell[1 - side];
        _events.push_back(std::move(ev));
    }
}

void SpaceCore::forgetPendingEnds(std::uint64_t bodyId) {
    for (auto& p : _pendingEnds) {
        if (p->pendingEnd && (p->ids[0] == bodyId || p->ids[1] == bodyId)) {
            p->pendingEnd = false;
            queueEnd(p, p->ids[0] != bodyId, p->ids[1] != bodyId);
            release(p);
        }
    }
}

void SpaceCore::bury(b2Body* body, std::uint64_t bodyId, std::vector<Body::Fixture> fixtures) {
    _graves.push_back(Grave{body, bodyId, std::move(fixtures)});
}

bool SpaceCore::bulletMayCross(float dt) const {
    // One walk over the bodies notes the bullets on the way (a match has one, the puck); only a
    // world with more of them than noted walks again.
    constexpr std::size_t noted = 4;
    std::array<const b2Body*, noted> bullets{};
    std::size_t bulletCount = 0;
    float fastestOther = 0.0f;
    for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody) {
            continue;
        }
        if (b->IsBullet() && b->GetType() == b2_dynamicBody) {
            if (bulletCount < noted) {
                bullets[bulletCount] = b;
            }
            ++bulletCount;
        } else {
            fastestOther = std::max(fastestOther, b->GetLinearVelocity().Length());
        }
    }
    if (bulletCount == 0) {
        return false;
    }
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    auto mayCross = [&](const b2Body* b) {
        float smallest = -1.0f;
        for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            if (f->IsSensor()) {
                continue;
            }
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, identity, 0);
            const b2Vec2 size = box.upperBound - box.lowerBound;
            const float s = std::min(size.x, size.y);
            smallest = smallest < 0.0f ? s : std::min(smallest, s);
        }
        if (smallest < 0.0f) {
            return false;
        }
        // Moving less than a quarter of its own size against anything, a step always ends with the
        // bullet overlapping what it runs into, on the near side: the discrete solver is enough.
        const float reach = (b->GetLinearVelocity().Length() + fastestOther) * dt;
        return reach > 0.25f * smallest;
    };
    if (bulletCount <= noted) {
        return std::any_of(bullets.begin(), bullets.begin() + static_cast<std::ptrdiff_t>(bulletCount),
                           mayCross);
    }
    for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->IsBullet() && b->GetType() == b2_dynamicBody && mayCross(b)) {
            return true;
        }
    }
    return false;
}

void SpaceCore::restIdleKinematics() {
    // A kinematic body that does not move costs an island solve and a fixture sync every step and
    // changes nothing; asleep it costs nothing, and a dynamic body touching it still pulls it into
    // its own island. Box2D seeds islands in body-list order, so the solve (and its rounding) stays
    // exactly the same only while no dynamic body comes after the resting one: such a body stays
    // awake. A velocity set on it wakes it; nothing here lets dynamic bodies sleep.
    const b2Body* lastDynamic = nullptr;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) {
            lastDynamic = b;
        }
    }
    bool afterDynamics = lastDynamic == nullptr;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b == lastDynamic) {
            afterDynamics = true;
            continue;
        }
        if (b->GetType() != b2_kinematicBody) {
            continue;
        }
        const bool idle = b->GetLinearVelocity() == b2Vec2_zero && b->GetAngularVelocity() == 0.0f;
        const bool awake = !(afterDynamics && idle);
        if (b->IsAwake() != awake) {
            b->SetAwake(awake);
        }
    }
}

void SpaceCore::step(float dt, int velocityIterations, int positionIterations) {
    auto keep = shared_from_this();
    ++stepCount;
    // Continuous collision costs a fifth of a match frame, nearly all of it on the characters'
    // resting contacts with the rink, which never need it; it runs only where a bullet needs it.
    world.SetContinuousPhysics(bulletMayCross(dt));
    restIdleKinematics();
    world.Step(dt, velocityIterations, positionIterations);
    afterStep();
}

void SpaceCore::afterStep() {
    _inAfterStep = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_inAfterStep};

    // Bodies dropped by a pre-contact rule leave now; their partners hear an end.
    auto graves = std::move(_graves);
    _graves.clear();
    for (auto& g : graves) {
        forgetPendingEnds(g.bodyId);
        world.DestroyBody(g.body);
    }
    graves.clear();

    auto ops = std::move(deferred);
    deferred.clear();
    for (auto& op : ops) {
        op();
    }

    std::erase_if(_pendingEnds, [this](const std::shared_ptr<PairState>& p) {
        if (!p->pendingEnd) {
            return true;
        }
        if (p->pendingSince >= stepCount) {
            return false;
        }
        p->pendingEnd = false;
        if (p->touching == 0) {
            queueEnd(p, true, true);
        }
        release(p);
        return true;
    });

    if (rulesDirty) {
        std::erase_if(rules, [](const std::shared_ptr<RuleSlot>& r) { return !r->alive; });
        rulesDirty = false;
    }

    reset.flag = false;
    flush();

    if (_ruleError) {
        auto e = _ruleError;
        _ruleError = nullptr;
        std::rethrow_exception(e);
    }
}

void SpaceCore::flushIfIdle() {
    if (!locked() && !_inAfterStep) {
        flush();
    }
}

void SpaceCore::flush() {
    if (_flushing) {
        return;
    }
    _flushing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_flushing};
    auto keep = shared_from_this();
    while (!_events.empty()) {
        QueuedEvent ev = std::move(_events.front());
        _events.pop_front();
        auto alive = [](const std::shared_ptr<Body>& b) { return b && !b->destroyed(); };
        if (ev.begin) {
            // The other body may have been destroyed by an earlier listener: the contact still began
            // in the step, and the end follows.
            if (!alive(ev.self)) {
                continue;
            }
            ev.pair->delivered[ev.side] = true;
            ev.data.self = ev.self.get();
            ev.data.other = ev.other.get();
            ev.self->onBeginContact.dispatch(ev.data);
        } else {
            if (!ev.pair->delivered[ev.side]) {
                continue;
            }
            ev.pair->delivered[ev.side] = false;
            if (!alive(ev.self)) {
                continue;
            }
            ev.data.self = ev.self.get();
            ev.data.other = ev.other.get();
            ev.data.otherUserData = ev.other ? ev.other->userData() : ev.pair->userData[1 - ev.side];
            ev.self->onEndContact.dispatch(ev.data);
        }
    }
}

} // namespace platform::detail

// Box2D times every phase of a step with gettimeofday for its profile, about seventy calls a step,
// which cost a sixth of a whole match frame. Nothing here reads the profile, so the program brings
// its own b2Timer that does nothing; the library calls it through the dynamic linker, which binds
// the program's definitions first. They live in this file because every program with a physics
// space links it.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
