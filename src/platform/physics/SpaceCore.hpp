#pragma once

#include "platform/physics/Body.hpp"
#include "platform/physics/ContactEvent.hpp"
#include "platform/physics/PreContact.hpp"
#include "platform/physics/SpaceDef.hpp"
#include "platform/signals/Connection.hpp"

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::detail {

// Box2D fixture user data points here.
struct FixtureRecord {
    Body* body = nullptr; // null once the body's wrapper is gone
    std::uint64_t bodyId = 0;
    void* userData = nullptr; // kept for a body whose wrapper is gone
    int tag = 0;
};

// The contact state of two bodies: how many of their shape pairs touch, and what each side was told.
struct PairState {
    std::uint64_t ids[2] = {0, 0}; // lower id first; side 0 and side 1
    int touching = 0;              // counted shape pairs
    int records = 0;               // ContactRecords pointing here
    bool delivered[2] = {false, false};
    // The count fell to zero because one body was reshaped; decided after the next step.
    bool pendingEnd = false;
    std::uint64_t pendingSince = 0;
    std::weak_ptr<Body> bodies[2];
    int tags[2] = {0, 0};
    void* userData[2] = {nullptr, nullptr};
    bool sensor = false;
};

// One touching Box2D contact (a shape pair).
struct ContactRecord {
    std::shared_ptr<PairState> pair;
    bool counted = false; // a solid pair counts once pre-contact has let it through
    bool sensor = false;
    // What the pure rules said at the first pre-contact of this shape pair (-1: not asked yet).
    int pureVerdict = -1;
};

struct QueuedEvent {
    bool begin = true;
    std::shared_ptr<PairState> pair;
    int side = 0;
    std::shared_ptr<Body> self;
    std::shared_ptr<Body> other;
    ContactEvent data;
};

struct RuleSlot final : SlotBase {
    CallbackTags selfTags = 0;
    CallbackTags otherTags = 0;
    bool pure = true;
    PreContactRule rule;
    std::weak_ptr<class SpaceCore> core;
    void detach() override;
};

// The Box2D world and the bookkeeping that turns its per-shape, in-step callbacks into per-body,
// after-step events. Shared by the Space and (weakly) by its bodies.
class SpaceCore final : public b2ContactListener, public std::enable_shared_from_this<SpaceCore> {
public:
    explicit SpaceCore(const SpaceDef& def);
    ~SpaceCore() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    bool locked() const { return world.IsLocked(); }
    void step(float dt, int velocityIterations, int positionIterations);
    // Delivers queued events unless a step or a delivery is already under way.
    void flushIfIdle();
    // Bookkeeping before Box2D destroys a body: pending ends of its pairs become ends now.
    void forgetPendingEnds(std::uint64_t bodyId);
    void bury(b2Body* body, std::uint64_t bodyId, std::vector<Body::Fixture> fixtures);

    b2World world;
    SpaceDef def;
    std::uint64_t nextBodyId = 1;
    std::uint64_t stepCount = 0;
    std::unordered_set<Body*> bodies;
    std::vector<std::function<void()>> deferred;
    const Body* reshaping = nullptr;
    std::vector<std::shared_ptr<RuleSlot>> rules;
    bool rulesDirty = false;

private:
    struct PairKeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };

    std::shared_ptr<PairState> pairFor(const FixtureRecord& a, const FixtureRecord& b);
    void release(const std::shared_ptr<PairState>& pair);
    void count(b2Contact* contact, ContactRecord& record);
    bool allowed(b2Contact* contact, FixtureRecord& a, FixtureRecord& b, bool pure);
    void queueBegin(b2Contact* contact, PairState& pair, const std::shared_ptr<PairState>& shared);
    void queueEnd(const std::shared_ptr<PairState>& pair, bool tell0, bool tell1);
    // Whether a bullet moves far enough in this step, against the fastest other moving body, to pass
    // through something between two positions.
    bool bulletMayCross(float dt) const;
    void restIdleKinematics();
    void afterStep();
    void flush();

    // Contacts begin and end every few frames: their records, pair states and queued events come
    // from one pool that keeps what they give back, so the steady state allocates nothing. It is
    // declared first, so it goes last.
    std::pmr::unsynchronized_pool_resource _pool;
    std::pmr::unordered_map<b2Contact*, ContactRecord> _contacts{&_pool};
    std::pmr::unordered_map<std::pair<std::uint64_t, std::uint64_t>, std::shared_ptr<PairState>, PairKeyHash>
        _pairs{&_pool};
    std::vector<std::shared_ptr<PairState>> _pendingEnds;
    std::pmr::deque<QueuedEvent> _events{&_pool};
    struct Grave {
        b2Body* body;
        std::uint64_t bodyId;
        std::vector<Body::Fixture> fixtures;
    };
    std::vector<Grave> _graves;
    bool _flushing = false;
    bool _inAfterStep = false;
    std::exception_ptr _ruleError;
};

} // namespace platform::detail
