/*
 * Guards the public face of the physics world: it checks arguments and the stepping state,
 * converts between pixels and metres, and hands the work to a shared SpaceCore. Bodies are given
 * that same core when they are created. A step runs Box2D first and delivers contact events
 * afterwards, so creating a body is refused during the former. Debug drawing goes through a
 * short-lived adapter that turns Box2D's callbacks into sink calls in pixels.
 */
#include "platform/physics/Space.hpp"

#include "platform/error/Error.hpp"
#include "platform/physics/PhysicsUnits.hpp"
#include "platform/physics/SpaceCore.hpp"

#include <box2d/b2_draw.h>

#include <cmath>

namespace platform {

namespace {

PhysVec2 px(const b2Vec2& v) {
    return {PhysicsUnits::toPixels(v.x), PhysicsUnits::toPixels(v.y)};
}
DebugColor colour(const b2Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Translates Box2D's drawing callbacks for a sink it only refers to, so the sink must outlive it.
// With only the shape flag set, the world's debug draw leaves out joints, boxes and centres of
// mass.
class DebugDrawAdapter final : public b2Draw {
public:
    explicit DebugDrawAdapter(DebugDrawSink& sink) : _sink(sink) { SetFlags(e_shapeBit); }

    void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { polygon(v, n, c, false); }
    void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { polygon(v, n, c, true); }
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& c) override {
        _sink.drawCircle(px(centre), PhysicsUnits::toPixels(radius), colour(c), false);
    }
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& c) override {
        _sink.drawCircle(px(centre), PhysicsUnits::toPixels(radius), colour(c), true);
        // The extra radius line makes a circle's rotation visible.
        _sink.drawSegment(px(centre), px(centre + radius * axis), colour(c));
    }
    void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
        _sink.drawSegment(px(a), px(b), colour(c));
    }
    void DrawTransform(const b2Transform& xf) override {
        const float axis = 0.4f;
        _sink.drawSegment(px(xf.p), px(xf.p + axis * xf.q.GetXAxis()), {1, 0, 0, 1});
        _sink.drawSegment(px(xf.p), px(xf.p + axis * xf.q.GetYAxis()), {0, 1, 0, 1});
    }
    void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
        // Unlike the position, the size is not scaled from metres; it is taken as a diameter and
        // halved.
        _sink.drawCircle(px(p), size * 0.5f, colour(c), true);
    }

private:
    void polygon(const b2Vec2* v, int32 n, const b2Color& c, bool filled) {
        std::vector<PhysVec2> pts;
        pts.reserve(static_cast<std::size_t>(n));
        for (int32 i = 0; i < n; ++i) {
            pts.push_back(px(v[i]));
        }
        _sink.drawPolygon(pts, colour(c), filled);
    }

    DebugDrawSink& _sink;
};

} // namespace

Space::Space(const SpaceDef& def) : _core(std::make_shared<detail::SpaceCore>(def)) {}

Space::~Space() = default;

std::shared_ptr<Body> Space::createBody(const BodyDef& def) {
    if (_core->locked()) {
        throw IllegalOperationError("A body cannot be created while the space is stepping");
    }
    // Every shape is checked before the body is made, so a bad one throws without using up an id.
    for (const auto& s : def.shapes) {
        s.validate();
    }
    return std::make_shared<Body>(Body::Key{}, _core, def, _core->nextBodyId++);
}

void Space::step(float dt) {
    step(dt, _core->def.velocityIterations, _core->def.positionIterations);
}

void Space::step(float dt, int velocityIterations, int positionIterations) {
    // The negated test also refuses NaN; a step of zero is accepted.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        throw ArgumentError("Invalid time step");
    }
    if (_core->locked()) {
        throw IllegalOperationError("The space is already stepping");
    }
    // Contact listeners run before this returns, and the first exception thrown by a rule comes
    // out here after them.
    _core->step(dt, velocityIterations, positionIterations);
}

PhysVec2 Space::gravity() const {
    return px(_core->world.GetGravity());
}

void Space::setGravity(PhysVec2 g) {
    _core->world.SetGravity(b2Vec2(PhysicsUnits::toMetres(g.x), PhysicsUnits::toMetres(g.y)));
}

bool Space::locked() const {
    return _core->locked();
}

std::size_t Space::bodyCount() const {
    return _core->bodies.size();
}

Connection Space::addPreContactRule(CallbackTags selfTags, CallbackTags otherTags, PreContactRule rule, bool pure) {
    auto slot = std::make_shared<detail::RuleSlot>();
    slot->pure = pure;
    slot->selfTags = selfTags;
    slot->otherTags = otherTags;
    slot->rule = std::move(rule);
    slot->core = _core;
    // The core's list owns the slot and the connection only watches it. Rules of the same purity
    // are asked in the order they were added, and the first false ends the asking.
    _core->rules.push_back(slot);
    return Connection(std::weak_ptr<detail::SlotBase>(std::shared_ptr<detail::SlotBase>(slot)));
}

void Space::debugDraw(DebugDrawSink& sink) const {
    DebugDrawAdapter adapter(sink);
    _core->world.SetDebugDraw(&adapter);
    _core->world.DebugDraw();
    // The adapter lives on this stack frame, so the world must drop its pointer before returning.
    _core->world.SetDebugDraw(nullptr);
}

} // namespace platform
