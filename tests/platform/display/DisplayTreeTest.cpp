/*
 * Exercises the display tree without drawing: transforms and bounds between coordinate spaces,
 * size setters, parent and child bookkeeping, and stage events. Objects are held by shared_ptr, so
 * a test can still inspect one after it has left its parent. Expected numbers come from working
 * the transforms by hand, leaf first: pivot, scale, rotation, position, then the parent's own.
 * Most comparisons allow a small error because the rotations go through sine and cosine.
 */
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"

#include "DisplayTestSupport.hpp"

#include <numbers>
#include <string>
#include <vector>

using namespace platform;
using platform::test::expectPointNear;

namespace {
constexpr double PI = std::numbers::pi;
}

// The range is open at the bottom and closed at the top, so -PI comes back as PI. Whole turns are
// taken off: 3 PI / 2 less 2 PI is -PI / 2.
TEST(DisplayTree, RotationIsNormalisedIntoMinusPiToPi) {
    Quad q(10, 10);
    struct Case {
        double in, out;
    } cases[] = {{0, 0}, {PI, PI}, {-PI, PI}, {3 * PI / 2, -PI / 2}, {-3 * PI / 2, PI / 2}, {7 * PI, PI}, {2 * PI, 0}};
    for (auto c : cases) {
        q.setRotation(c.in);
        EXPECT_NEAR(q.rotation(), c.out, 1e-9) << "in " << c.in;
    }
}

TEST(DisplayTree, BoundsOfScaledRotatedTreeInEverySpace) {
    auto stage = Stage::create(720, 480);
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = std::make_shared<Sprite>();
    inner->setRotation(PI / 2);
    inner->setScaleX(-1); // mirrored, then turned
    auto q = std::make_shared<Quad>(20, 10);
    // The pivot is the point that lands on the position, so the quad's corner sits at 5 - 10 = -5
    // and 0 - 5 = -5 in its parent.
    q->setPivot(10, 5);
    q->setPosition(5, 0);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(q);

    // Quad's own space.
    EXPECT_EQ(q->getBounds(q.get()), (Rectangle{0, 0, 20, 10}));
    // Inner: centred on (5, 0), 20 x 10.
    EXPECT_EQ(q->getBounds(inner.get()), (Rectangle{-5, -5, 20, 10}));
    // Outer: mirror x then a quarter turn maps (x, y) -> (-y, -x): 10 wide, 20 high, centre (0, -5).
    Rectangle inOuter = q->getBounds(outer.get());
    // The centre (0, -5) less half of the 10 x 20 size gives the corner (-5, -15).
    EXPECT_NEAR(inOuter.x, -5, 1e-9);
    EXPECT_NEAR(inOuter.y, -15, 1e-9);
    EXPECT_NEAR(inOuter.width, 10, 1e-9);
    EXPECT_NEAR(inOuter.height, 20, 1e-9);
    // Stage: doubled and moved.
    Rectangle inStage = q->getBounds(stage.get());
    // Outer scales by 2 and then moves by (100, 50): -5 * 2 + 100 = 90 and -15 * 2 + 50 = 20.
    EXPECT_NEAR(inStage.x, 90, 1e-9);
    EXPECT_NEAR(inStage.y, 20, 1e-9);
    EXPECT_NEAR(inStage.width, 20, 1e-9);
    EXPECT_NEAR(inStage.height, 40, 1e-9);
    // From the stage to a leaf: the inverse mapping.
    Rectangle back = stage->getBounds(q.get());
    // The quad is the only thing with an area under the stage, so the stage's bounds in quad space
    // are the quad's own.
    Rectangle quadInQuad = q->getBounds(q.get());
    EXPECT_NEAR(back.x, quadInQuad.x, 1e-9);
    EXPECT_NEAR(back.width, quadInQuad.width, 1e-9);
    // Points round-trip.
    Point g = q->localToGlobal({3, 4});
    // On the way out (3, 4) becomes (-2, -1) in inner, (1, 2) in outer and (102, 54) on the stage;
    // globalToLocal has to undo all three steps.
    expectPointNear(q->globalToLocal(g), {3, 4});
    // width/height are parent-space bounds.
    EXPECT_NEAR(inner->width(), 10, 1e-9);
    EXPECT_NEAR(inner->height(), 20, 1e-9);
}

TEST(DisplayTree, WidthSetterScalesEvenWhenScaleWasZero) {
    Quad q(20, 10);
    q.setWidth(50);
    EXPECT_DOUBLE_EQ(q.scaleX(), 2.5);
    // At scale 0 the current height is 0 as well, so scaling by wanted over current height would
    // divide by zero. The expected 3 is 30 over the unscaled height 10.
    q.setScaleY(0);
    q.setHeight(30);
    EXPECT_DOUBLE_EQ(q.scaleY(), 3);
    q.setScaleX(-1);
    q.setWidth(40);
    EXPECT_DOUBLE_EQ(q.scaleX(), -2); // a mirrored object stays mirrored
}

TEST(DisplayTree, AddingMovesRemovingKeepsAndCyclesAreRefused) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto q1 = std::make_shared<Quad>(1, 1);
    auto q2 = std::make_shared<Quad>(1, 1);
    a->addChild(q1);
    a->addChild(q2);
    // The order changes from q1, q2 to q2, q1 with no duplicate entry; index -1 counts from the
    // end.
    a->addChild(q1); // re-adding raises it
    EXPECT_EQ(a->getChildAt(-1), q1);
    a->addChildAt(q1, 0);
    EXPECT_EQ(a->getChildIndex(q1.get()), 0);
    b->addChild(q1); // moves between parents
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(q1->parent(), b.get());
    EXPECT_THROW(q1->parent()->getChildAt(5), RangeError);

    // With a inside b, adding b to a would close a loop in the tree, and adding a to itself is the
    // shortest such loop.
    b->addChild(a);
    EXPECT_THROW(a->addChild(b), ArgumentError);
    EXPECT_THROW(a->addChild(a), ArgumentError);
    // q2 is a grandchild of b, so contains looks below the direct children.
    EXPECT_TRUE(b->contains(q2.get()));

    // Plain removal leaves a and its child usable, which is why a can be added again; passing true
    // to removeFromParent disposes the whole subtree.
    b->removeChild(a);
    EXPECT_FALSE(a->disposed());
    EXPECT_FALSE(q2->disposed());
    b->addChild(a);
    a->removeFromParent(true);
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(q2->disposed());
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, StageEventsReachTheWholeSubtreeOnce) {
    auto stage = Stage::create(100, 100);
    auto branch = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    auto sub = std::make_shared<Sprite>();
    branch->addChild(sub);
    sub->addChild(leaf);
    std::vector<std::string> log;
    // The listeners read the name when the event fires, so naming the objects afterwards still
    // works. Each captures its own pointer by value.
    for (auto* o : std::vector<DisplayObject*>{branch.get(), sub.get(), leaf.get()}) {
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, o](Event&) { log.push_back("+" + o->name()); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, o](Event&) { log.push_back("-" + o->name()); });
    }
    branch->setName("branch");
    sub->setName("sub");
    leaf->setName("leaf");

    auto off = std::make_shared<Sprite>();
    off->addChild(branch); // not on the stage: nothing
    EXPECT_TRUE(log.empty());
    // Adding the ancestor puts the whole branch on the stage at once; events arrive parent before
    // child, once for each object.
    stage->addChild(off);
    EXPECT_EQ(log, (std::vector<std::string>{"+branch", "+sub", "+leaf"}));
    EXPECT_EQ(leaf->stage(), stage.get());
    log.clear();
    off->removeChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"-branch", "-sub", "-leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
}

// The pivot is not at the origin, so the position has to make up for where the matrix sends it, or
// tx and ty would come back shifted. The negative y scale checks that a mirrored matrix survives
// being split into separate properties and rebuilt.
TEST(DisplayTree, SetTransformationMatrixKeepsThePivotInPlace) {
    Quad q(10, 10);
    q.setPivot(5, 5);
    Matrix m = Matrix::scaling(2, -3);
    m.rotate(0.5);
    m.translate(40, 7);
    q.setTransformationMatrix(m);
    const Matrix& got = q.transformationMatrix();
    EXPECT_NEAR(got.a, m.a, 1e-9);
    EXPECT_NEAR(got.b, m.b, 1e-9);
    EXPECT_NEAR(got.c, m.c, 1e-9);
    EXPECT_NEAR(got.d, m.d, 1e-9);
    EXPECT_NEAR(got.tx, m.tx, 1e-9);
    EXPECT_NEAR(got.ty, m.ty, 1e-9);
}
