/*
 * Builds small stages of named quads, feeds them pointer input and checks which object answers and
 * in what order the events arrive. The hit tests mostly ask the stage directly for the object at a
 * point. The touch tests send Down, Move, Hover and Up phases, while listeners turn each event
 * into a short string, so a whole sequence is compared as one vector. No renderer is involved:
 * geometry, parent links and the view port alone decide the results.
 */
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

#include "DisplayTestSupport.hpp"

#include <numbers>
#include <string>
#include <vector>

using namespace platform;
using platform::test::expectPointNear;
using Phase = TouchInput::Phase;

namespace {

// The position is in the parent's coordinates, and the name is what the logs print, so objects
// compared in one test need distinct names.
std::shared_ptr<Quad> quadAt(double x, double y, double w, double h, const std::string& name) {
    auto q = std::make_shared<Quad>(w, h);
    q->setPosition(x, y);
    q->setName(name);
    return q;
}

// Records every touch event that reaches an object: phase of the touch it holds, and target name.
struct Recorder {
    // One log for all the objects listened to, so the order of events across objects is checked
    // too.
    std::vector<std::string> log;
    void listen(DisplayObject& o) {
        // The listener keeps this recorder and the object by reference, so both must still exist
        // whenever a touch is dispatched to that object.
        o.addEventListener(Event::TOUCH, [this, &o](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            const Touch* t = te.getTouch(&o);
            // An event can reach an object without holding a touch on it; that is logged as "none"
            // rather than dropped.
            log.push_back(o.name() + ":" + (t ? std::string(touchPhaseName(t->phase())) : "none"));
        });
    }
};

} // namespace

// Children added later lie in front, so the order of the addChild calls decides which quad is
// asked first.
TEST(HitTest, BarrierUntouchableAndInvisibleRules) {
    auto stage = Stage::create(200, 100);
    auto below = quadAt(0, 0, 100, 100, "below");
    auto barrier = quadAt(0, 0, 50, 100, "barrier");
    barrier->setAlpha(0.001);
    auto passive = std::make_shared<Sprite>();
    passive->addChild(quadAt(50, 0, 50, 100, "passiveChild"));
    // Set on the container, not on the quad inside it: the child covering x from 50 to 100 must be
    // passed over along with its parent.
    passive->setTouchable(false);
    // Added last and as wide as the others, this quad would win at x = 25 and x = 75 if invisible
    // objects could be hit.
    auto hidden = quadAt(0, 0, 100, 100, "hidden");
    hidden->setVisible(false);
    stage->addChild(below);
    stage->addChild(barrier);
    stage->addChild(passive);
    stage->addChild(hidden);

    struct Case {
        double x, y;
        DisplayObject* expected;
    } cases[] = {
        {25, 50, barrier.get()},  // nearly transparent, still hit
        {75, 50, below.get()},    // the untouchable subtree lets it through
        {150, 50, stage.get()},   // empty stage
        {-1, 50, nullptr},        // off the stage
        {100, 50, stage.get()},   // right edge is outside the quad
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stage->hitTestPoint(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(HitTest, RotatedScaledContainerMapsThroughItsInverse) {
    auto stage = Stage::create(400, 400);
    auto box = std::make_shared<Sprite>();
    box->setPosition(200, 200);
    box->setRotation(std::numbers::pi / 2);
    box->setScale(2);
    auto q = quadAt(0, 0, 10, 20, "q");
    box->addChild(q);
    stage->addChild(box);
    // Local (5, 10) -> scaled (10, 20) -> turned (-20, 10) -> (180, 210).
    expectPointNear(q->localToGlobal({5, 10}), {180, 210});
    EXPECT_EQ(stage->hitTestPoint(180, 210), q.get());
    // Unturned, the doubled quad would span x 200 to 220 and y 200 to 240, which holds this point;
    // turned, it spans x 160 to 200 and y 200 to 220, which does not.
    EXPECT_EQ(stage->hitTestPoint(210, 205), stage.get()); // where an unturned quad would be
    Point seen;
    q->addEventListener(Event::TOUCH, [&](Event& e) {
        seen = static_cast<TouchEvent&>(e).touches().front().getLocation(*q);
    });
    stage->touch(0, Phase::Down, 180, 210);
    expectPointNear(seen, {5, 10});
}

TEST(Touch, TargetIsFixedWhenTheTouchBegins) {
    auto stage = Stage::create(200, 100);
    auto a = quadAt(0, 0, 100, 100, "a");
    auto b = quadAt(100, 0, 100, 100, "b");
    stage->addChild(a);
    stage->addChild(b);
    Recorder r;
    r.listen(*a);
    // Nothing from b may appear in the log, though the Move and the Up at x = 150 lie over it.
    r.listen(*b);
    stage->touch(1, Phase::Down, 50, 50);
    stage->touch(1, Phase::Move, 150, 50);
    stage->touch(1, Phase::Up, 150, 50);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
    EXPECT_TRUE(stage->touchProcessor().currentTouches().empty());
}

TEST(Touch, TheTargetKeepsItsTouchAfterLeavingTheStage) {
    auto stage = Stage::create(200, 100);
    auto a = quadAt(0, 0, 100, 100, "a");
    stage->addChild(a);
    Recorder r;
    r.listen(*a);
    stage->touch(0, Phase::Down, 10, 10);
    // The local pointer keeps the quad alive after its parent lets go, so it can still be sent the
    // end of the touch.
    a->removeFromParent();
    stage->touch(0, Phase::Up, 10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:began", "a:ended"}));
}

TEST(Touch, HoverLeavingAnObjectSendsItAnEventThatNoLongerInvolvesIt) {
    auto stage = Stage::create(200, 100);
    auto parent = std::make_shared<Sprite>();
    auto a = quadAt(0, 0, 100, 100, "a");
    auto b = quadAt(100, 0, 100, 100, "b");
    parent->addChild(a);
    parent->addChild(b);
    stage->addChild(parent);
    std::vector<std::string> seenByParent;
    // Listening on the parent catches the events of both children as they bubble up, in one
    // sequence.
    parent->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        seenByParent.push_back(std::string(te.interactsWith(a.get()) ? "a" : "-") +
                               (te.interactsWith(b.get()) ? "b" : "-"));
    });
    stage->touch(0, Phase::Hover, 50, 50);
    stage->touch(0, Phase::Hover, 150, 50);
    // Over a; then a hears of the pointer now over b; then b's own hover.
    EXPECT_EQ(seenByParent, (std::vector<std::string>{"a-", "-b", "-b"}));
}

TEST(Touch, MultiTouchReportsOtherTouchesAsStationary) {
    auto stage = Stage::create(200, 100);
    auto a = quadAt(0, 0, 100, 100, "a");
    auto b = quadAt(100, 0, 100, 100, "b");
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> onB;
    b->addEventListener(Event::TOUCH, [&](Event& e) {
        for (const auto& t : static_cast<TouchEvent&>(e).touches()) {
            // Touch id, phase and target name run together: "1stationarya" is touch 1, resting, on
            // a.
            onB.push_back(std::to_string(t.id()) + touchPhaseName(t.phase()) + t.target()->name());
        }
    });
    stage->touch(1, Phase::Down, 10, 10);
    stage->touch(2, Phase::Down, 110, 10);
    EXPECT_EQ(onB, (std::vector<std::string>{"1stationarya", "2beganb"}));

    // Both fingers are lifted before the log is cleared and the mode changed, so the second half
    // starts with no touch under way.
    stage->touch(1, Phase::Up, 10, 10);
    stage->touch(2, Phase::Up, 110, 10);
    onB.clear();
    stage->setMultitouchEnabled(false);
    stage->touch(1, Phase::Down, 10, 10);
    // With multitouch off, a second finger is ignored while the first is down, so b hears nothing.
    stage->touch(2, Phase::Down, 110, 10);
    EXPECT_TRUE(onB.empty());
}

TEST(Touch, HandCursorAndViewPortMapping) {
    auto stage = Stage::create(720, 480);
    stage->setViewPort({0, 0, 1440, 960});
    auto button = quadAt(100, 100, 50, 50, "button");
    button->setUseHandCursor(true);
    stage->addChild(button);
    std::vector<Stage::Cursor> changes;
    stage->onCursorChanged.add([&](Stage::Cursor c) { changes.push_back(c); });
    Point hit;
    button->addEventListener(Event::TOUCH, [&](Event& e) {
        const Touch* t = static_cast<TouchEvent&>(e).getTouch(button.get());
        // The event sent when the pointer leaves holds no touch on the button, so the last
        // position over it is kept.
        if (t) {
            hit = {t->globalX(), t->globalY()};
        }
    });
    stage->processTouch({0, Phase::Hover, 250, 250}); // output pixels: stage (125, 125)
    EXPECT_EQ(stage->cursor(), Stage::Cursor::Hand);
    expectPointNear(hit, {125, 125});
    stage->processTouch({0, Phase::Hover, 10, 10});
    // The second point maps to (5, 5), off the button. The callback runs once for each change of
    // cursor.
    EXPECT_EQ(changes, (std::vector<Stage::Cursor>{Stage::Cursor::Hand, Stage::Cursor::Auto}));
}
