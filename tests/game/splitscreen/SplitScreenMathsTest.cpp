/*
 * Checks the arithmetic of the split screen without drawing real pixels: the matrix and clip
 * rectangle of each half, how a camera's matrix is joined to them, and the draw calls that come
 * out of it. SplitScreenCamera works out the values and its update() stores them on a
 * SplitScreenSprite, which then draws its children once for each half. The last test follows one
 * quad along that whole path and reads its clip and corners from a renderer that only records
 * calls.
 */
#include "game/splitscreen/SplitScreenCamera.hpp"
#include "game/splitscreen/SplitScreenSprite.hpp"

#include "platform/display/NullRenderer.hpp"
#include "platform/display/Quad.hpp"
#include "platform/framework/Camera.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace rinkmash;
using Side = SplitScreenCamera::Side;

namespace {

constexpr double W = 1280, H = 720;

void expectPoint(const platform::Point& got, double x, double y, const std::string& what) {
    EXPECT_NEAR(got.x, x, 1e-9) << what;
    EXPECT_NEAR(got.y, y, 1e-9) << what;
}

TEST(SplitScreenCamera, MapsTheRinkIntoEachHalfTurnedToItsPlayer) {
    const auto left = SplitScreenCamera::halfMatrix({}, W, H, Side::Left);
    const auto right = SplitScreenCamera::halfMatrix({}, W, H, Side::Right);
    // The scale is H / W = 720 / 1280, so the rink's width of 1280 exactly fills the screen's
    // height of 720 once the picture is turned.
    const double s = 0.5625;
    struct Row {
        double x, y;
    };
    // Corners, the centre, the ice line (y 630) and a puck high above the rink.
    for (Row p : {Row{0, 0}, Row{W, 0}, Row{0, H}, Row{W, H}, Row{640, 360}, Row{100, 630}, Row{640, -300}}) {
        // For the left half the height above the floor becomes the distance from the left edge,
        // and x becomes the distance from the top. The point (100, 630) is 90 above the floor and
        // lands at (50.625, 56.25), and in the right half at (1229.375, 663.75). The puck at y
        // -300 reaches 0.5625 x 1020 = 573.75, still short of the centre line at 640.
        const std::string at = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        expectPoint(left.transformPoint(p.x, p.y), s * (H - p.y), s * p.x, "left " + at);
        expectPoint(right.transformPoint(p.x, p.y), W - s * (H - p.y), H - s * p.x, "right " + at);
        // The right picture is the left one turned half a turn about the screen's centre.
        const auto l = left.transformPoint(p.x, p.y);
        expectPoint(right.transformPoint(p.x, p.y), W - l.x, H - l.y, "half turn " + at);
        // A screen point maps back through the inverse to the world point it shows.
        expectPoint(left.inverted().transformPoint(l), p.x, p.y, "left inverse " + at);
        expectPoint(right.inverted().transformPoint(right.transformPoint(p.x, p.y)), p.x, p.y,
                    "right inverse " + at);
    }
    // Each player's own short edge holds the floor; the strips are 405 wide, 470 between them.
    expectPoint(left.transformPoint(0, H), 0, 0, "left corner");
    expectPoint(right.transformPoint(0, H), W, H, "right corner");
    // 0.5625 x 720 = 405 is the width of a strip, and the right one starts at 1280 - 405 = 875.
    // The ice line is 90 above the floor, which gives 50.625.
    EXPECT_DOUBLE_EQ(left.transformRect({0, 0, W, H}).width, 405);
    EXPECT_DOUBLE_EQ(right.transformRect({0, 0, W, H}).x, 875);
    EXPECT_DOUBLE_EQ(left.transformPoint(0, 630).x, 50.625);
    EXPECT_DOUBLE_EQ(W - right.transformPoint(0, 630).x, 50.625);
}

TEST(SplitScreenCamera, ClipsEachHalfAtTheCentreLine) {
    struct Row {
        double w, h, half;
    };
    // The odd width is the edge case: 855 / 2 = 427.5 is cut to 427, so both clips keep whole
    // pixels and the same width and meet at 427 without overlapping.
    for (Row r : {Row{1280, 720, 640}, Row{1024, 768, 512}, Row{855, 480, 427}}) {
        EXPECT_EQ(SplitScreenCamera::halfClip(r.w, r.h, Side::Left),
                  (platform::Rectangle{0, 0, r.half, r.h}));
        EXPECT_EQ(SplitScreenCamera::halfClip(r.w, r.h, Side::Right),
                  (platform::Rectangle{r.half, 0, r.half, r.h}));
    }
    // Taller than 1 / sqrt(2): the picture would reach past the centre line.
    const auto left = SplitScreenCamera::halfMatrix({}, 1024, 768, Side::Left);
    // Here the scale is 768 / 1024 = 0.75, so the strip is 0.75 x 768 = 576 wide, 64 more than its
    // half. Only the clip keeps it out of the other player's picture.
    EXPECT_GT(left.transformRect({0, 0, 1024, 768}).right(), 512);
}

TEST(SplitScreenCamera, AFixedCameraOnTheLevelRectangleGivesTheIdentityViewMatrix) {
    platform::Camera camera;
    camera.setViewSize(W, H);
    camera.setUp(nullptr, {0.5, 0.5}, {0, 0, W, H}, {1, 1});
    camera.setParallaxMode(platform::Camera::ParallaxMode::TopLeft);
    camera.reset();
    camera.update();
    SplitScreenSprite root;
    SplitScreenCamera split(W, H);
    split.update(camera, root);
    EXPECT_TRUE(root.transformationMatrix().isIdentity());
    EXPECT_EQ(root.leftTransformMatrix(), SplitScreenCamera::halfMatrix({}, W, H, Side::Left));
    EXPECT_EQ(root.rightTransformMatrix(), SplitScreenCamera::halfMatrix({}, W, H, Side::Right));
    EXPECT_EQ(root.leftClipRect, (platform::Rectangle{0, 0, 640, H}));
    EXPECT_EQ(root.rightClipRect, (platform::Rectangle{640, 0, 640, H}));
    // A moved camera moves both pictures: M comes first.
    camera.setTransformMatrix(platform::Matrix::translation(-10, 0));
    split.update(camera, root);
    // The camera takes (10, 0) to (0, 0), and the left half then turns that into (0.5625 x 720, 0)
    // = (405, 0). In the opposite order the result would be (395, 5.625), so this point tells the
    // two orders apart.
    expectPoint(root.leftTransformMatrix().transformPoint(10, 0), 405, 0, "moved camera");
}

TEST(SplitScreenSprite, DrawsItsLayersOnceInEachHalfWithItsOwnTransformAndClip) {
    platform::NullRenderer r(1280, 720);
    auto parent = std::make_shared<platform::DisplayObjectContainer>();
    auto root = std::make_shared<SplitScreenSprite>();
    parent->addChild(root);
    auto layer = std::make_shared<platform::DisplayObjectContainer>();
    root->addChild(layer);
    auto puck = std::make_shared<platform::Quad>(10, 10, 0xFF0000);
    puck->setPosition(100, 620);
    layer->addChild(puck);
    platform::Camera camera;
    camera.setViewSize(W, H);
    SplitScreenCamera split(W, H);
    split.update(camera, *root);

    platform::FrameSetup setup;
    setup.stageWidth = W;
    setup.stageHeight = H;
    r.beginFrame(setup);
    // The depth is noted before drawing so that the check afterwards proves that the two passes
    // take back the state they push. A clip or matrix left behind would affect whatever is drawn
    // next.
    const auto depth = r.stateDepth();
    platform::DisplayObjectContainer::renderChild(r, *parent);
    EXPECT_EQ(r.stateDepth(), depth);
    EXPECT_EQ(r.clipDepth(), 0u);
    r.endFrame();
    EXPECT_EQ(r.unbalancedFrames(), 0);
    // One quad gives two calls, the left half first and the right half second. The checks below
    // depend on that order.
    ASSERT_EQ(r.calls().size(), 2u);
    const auto& leftCall = r.calls()[0];
    const auto& rightCall = r.calls()[1];
    EXPECT_EQ(leftCall.clip, (platform::PixelRect{0, 0, 640, 720}));
    EXPECT_EQ(rightCall.clip, (platform::PixelRect{640, 0, 640, 720}));
    // The quad's top-left corner (100, 620) in each picture.
    const double s = 0.5625;
    // The corner is 100 above the floor and 100 along the rink, so both left coordinates are
    // 56.25, and the right ones are 1223.75 and 663.75.
    EXPECT_NEAR(leftCall.vertices[0].x, s * (H - 620), 1e-3);
    EXPECT_NEAR(leftCall.vertices[0].y, s * 100, 1e-3);
    EXPECT_NEAR(rightCall.vertices[0].x, W - s * (H - 620), 1e-3);
    EXPECT_NEAR(rightCall.vertices[0].y, H - s * 100, 1e-3);
    EXPECT_EQ(root->passesDrawn(), 2);
}

} // namespace
