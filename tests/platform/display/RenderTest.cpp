#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Sprite3D.hpp"
#include "platform/display/Stage.hpp"
#include "platform/tween/Juggler.hpp"

#include "DisplayTestSupport.hpp"

#include <cmath>
#include <numbers>

using namespace platform;
using platform::test::expectPointNear;

namespace {

// Draws its children twice, once per half of the stage, each half under its own matrix and clip:
// the way a split-screen view draws one world for two players.
class TwoViews : public Sprite {
public:
    Matrix left = Matrix::translation(0, 0);
    Matrix right = Matrix::translation(360, 0);
    std::size_t depthSeen = 0;
    void render(Renderer& r) override {
        depthSeen = r.stateDepth();
        for (const auto& [m, clip] : {std::pair{left, Rectangle{0, 0, 360, 480}}, std::pair{right, Rectangle{360, 0, 360, 480}}}) {
            r.pushState();
            r.setMatrix(m);
            r.pushStageClipRect(clip);
            for (const auto& c : children()) {
                renderChild(r, *c);
            }
            r.popClipRect();
            r.popState();
        }
    }
};

// Emits its own triangles, as a particle system does.
class Triangles : public DisplayObject {
public:
    void render(Renderer& r) override {
        Vertex v[3] = {{0, 0, 0xFF00FF00, 0, 0}, {10, 0, 0x80FF0000, 1, 0}, {0, 10, 0xFFFFFFFF, 0, 1}};
        int idx[3] = {0, 1, 2};
        r.drawTriangles(nullptr, v, 3, idx, 3);
    }
};

// Forgets to pop what it pushed.
class Leaky : public DisplayObject {
public:
    void render(Renderer& r) override {
        r.pushState();
        r.pushClipRect({0, 0, 1, 1});
    }
};

Point vertexAt(const NullRenderer::DrawCall& c, std::size_t i) { return {c.vertices[i].x, c.vertices[i].y}; }

} // namespace

TEST(Render, ImagesOfOneTextureBatchIntoOneCall) {
    auto stage = Stage::create(720, 480);
    auto t1 = Texture::empty(16, 16);
    auto t2 = Texture::empty(16, 16);
    for (int i = 0; i < 50; ++i) {
        auto img = std::make_shared<Image>(t1);
        img->setPosition(i * 5, i * 3);
        img->setRotation(i * 0.1);
        stage->addChild(img);
    }
    NullRenderer r(720, 480);
    stage->renderFrame(r);
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].quadCount(), 50u);
    EXPECT_EQ(r.lastFrameDrawCalls(), 1);

    // A different texture, a quad and another blend mode each start a new batch.
    stage->addChildAt(std::make_shared<Image>(t2), 25);
    stage->addChildAt(std::make_shared<Quad>(5, 5), 10);
    stage->getChildAt(-1)->setBlendMode(BlendMode::Add);
    r.clearRecord();
    stage->renderFrame(r);
    ASSERT_EQ(r.calls().size(), 6u);
    EXPECT_EQ(r.calls()[1].texture, 0u);
    EXPECT_EQ(r.calls()[3].texture, t2->root()->id());
    EXPECT_EQ(r.calls()[5].blend, BlendMode::Add);
}

TEST(Render, ReplacedMatricesAndClipsStayBalancedAcrossACustomRender) {
    auto stage = Stage::create(720, 480);
    stage->setViewPort({0, 0, 1440, 960});
    auto views = std::make_shared<TwoViews>();
    views->right = Matrix::rotation(std::numbers::pi / 2);
    views->right.translate(360, 0);
    auto q = std::make_shared<Quad>(10, 20);
    q->setPosition(5, 0);
    views->addChild(q);
    auto parts = std::make_shared<Triangles>();
    parts->setPosition(100, 100);
    views->addChild(parts);
    stage->addChild(views);
    NullRenderer r(1440, 960);
    stage->renderFrame(r);

    EXPECT_EQ(r.unbalancedFrames(), 0);
    EXPECT_EQ(views->depthSeen, 2u); // stage level + the container's own push
    ASSERT_EQ(r.calls().size(), 2u);
    const auto& leftCall = r.calls()[0];
    const auto& rightCall = r.calls()[1];
    // Each pass holds the quad and the triangles, clipped to its half, in output pixels.
    EXPECT_EQ(leftCall.clip, (PixelRect{0, 0, 720, 960}));
    EXPECT_EQ(rightCall.clip, (PixelRect{720, 0, 720, 960}));
    EXPECT_EQ(leftCall.vertices.size(), 7u);
    expectPointNear(vertexAt(leftCall, 0), {10, 0});
    // Right pass: the quad's corner (5, 0) turned a quarter and moved to x 360, then doubled.
    expectPointNear(vertexAt(rightCall, 0), {720, 10}, 1e-4);
    // The triangles follow the same matrix: local (0, 0) at (100, 100) -> (-100, 100) + (360, 0).
    expectPointNear(vertexAt(rightCall, 4), {520, 200}, 1e-4);
    // Vertex colour and alpha of custom geometry survive.
    EXPECT_EQ(rightCall.vertices[5].a, 0x80);
    EXPECT_EQ(rightCall.vertices[5].r, 0xFF);
}

TEST(Render, AnUnbalancedObjectIsReportedAndTheNextFrameIsClean) {
    auto stage = Stage::create(100, 100);
    auto leaky = std::make_shared<Leaky>();
    stage->addChild(leaky);
    NullRenderer r(100, 100);
    stage->renderFrame(r);
    EXPECT_EQ(r.unbalancedFrames(), 1);
    leaky->removeFromParent();
    stage->addChild(std::make_shared<Quad>(10, 10));
    r.clearRecord();
    stage->renderFrame(r);
    EXPECT_EQ(r.unbalancedFrames(), 1);
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_FALSE(r.calls()[0].clip.has_value());
}

TEST(Render, ClipRectCutsDrawingAndTouchesAndAlphaMultiplies) {
    auto stage = Stage::create(200, 200);
    auto box = std::make_shared<Sprite>();
    box->setPosition(10, 10);
    box->setClipRect(Rectangle{0, 0, 50, 50});
    box->setAlpha(0.5);
    auto q = std::make_shared<Quad>(100, 100, 0x336699);
    q->setAlpha(0.5);
    box->addChild(q);
    stage->addChild(box);
    NullRenderer r(200, 200);
    stage->renderFrame(r);
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].clip, (PixelRect{10, 10, 50, 50}));
    EXPECT_EQ(r.calls()[0].vertices[0].a, 64); // 0.25
    EXPECT_EQ(r.calls()[0].vertices[0].g, 0x66);
    EXPECT_EQ(stage->hitTestPoint(40, 40), q.get());
    EXPECT_EQ(stage->hitTestPoint(80, 80), stage.get()); // the quad is there, but clipped away
    EXPECT_EQ(box->getBounds(stage.get()), (Rectangle{10, 10, 50, 50}));
}

TEST(Render, ColourMatrixFilterDrawsAFilteredCopyOfTheTexture) {
    auto stage = Stage::create(100, 100);
    auto tex = Texture::fromBitmap(Bitmap(4, 4, 0xFFFF0000));
    auto holder = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(tex);
    holder->addChild(img);
    auto grey = std::make_shared<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    holder->setFilter(grey);
    stage->addChild(holder);
    NullRenderer r(100, 100);
    stage->renderFrame(r);
    ASSERT_EQ(r.calls().size(), 1u);
    const TextureData* drawn = r.calls()[0].textureData;
    ASSERT_NE(drawn, tex->root().get());
    std::uint32_t p = drawn->bitmap()->getPixel(1, 1);
    EXPECT_EQ((p >> 16) & 0xff, (p >> 8) & 0xff);
    EXPECT_EQ((p >> 16) & 0xff, p & 0xff);
    EXPECT_NEAR(double((p >> 16) & 0xff), 0.299 * 255, 1.0);
}

TEST(Render, Sprite3DProjectsDrawingAndTouchesAlike) {
    auto stage = Stage::create(720, 480);
    auto s3 = std::make_shared<Sprite3D>();
    s3->setPosition(360, 240);
    auto q = std::make_shared<Quad>(100, 100);
    s3->addChild(q);
    stage->addChild(s3);
    // Twice the focal distance away: half size, toward the stage centre.
    s3->setZ(stage->focalLength());
    expectPointNear(q->localToGlobal({100, 100}), {410, 290}, 1e-6);
    EXPECT_EQ(stage->hitTestPoint(409, 289), q.get());
    EXPECT_EQ(stage->hitTestPoint(420, 300), stage.get());
    s3->setZ(0);
    s3->setRotationY(0.4);
    s3->setRotationX(-0.3);
    expectPointNear(q->globalToLocal(q->localToGlobal({30, 70})), {30, 70}, 1e-6);

    NullRenderer r(720, 480);
    stage->renderFrame(r);
    ASSERT_EQ(r.calls().size(), 2u);
    std::uint64_t cache = r.calls()[0].target;
    EXPECT_NE(cache, 0u);                    // the children went into a texture...
    EXPECT_EQ(r.calls()[1].target, 0u);      // ...drawn on the screen as a grid
    EXPECT_EQ(r.calls()[1].texture, cache);
    EXPECT_EQ(r.calls()[1].vertices.size(), 25u); // a tilted 100-pixel square: a 4 x 4 grid
    // Seen edge-on, a container is not touched at all.
    s3->setRotationY(std::numbers::pi / 2);
    s3->setRotationX(0);
    EXPECT_EQ(stage->hitTestPoint(361, 250), stage.get());
}

TEST(Render, RenderTextureDrawsThroughTheCurrentRenderer) {
    NullRenderer r(100, 100);
    auto rt = RenderTexture::create(32, 16, false, 2);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->root()->pixelWidth(), 64);
    Quad q(8, 8, 0xFF0000);
    q.setPosition(4, 4);
    rt->draw(q);
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].target, rt->root()->id());
    expectPointNear(vertexAt(r.calls()[0], 0), {8, 8}); // texture pixels at scale 2
    ASSERT_EQ(r.clears().size(), 1u);                    // not persistent: cleared before the draw
    EXPECT_EQ(r.bindings().back(), 0u);                  // and the screen bound again
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST(Render, TweensDriveDisplayPropertiesByName) {
    Juggler juggler;
    auto s3 = std::make_shared<Sprite3D>();
    juggler.tween(s3, 1.0)->animate("x", 100).animate("rotationX", 1).animate("alpha", 0);
    auto q = std::make_shared<Quad>(10, 10);
    s3->addChild(q);
    juggler.tween(q, 1.0)->animate("width", 30).animate("scaleY", 2);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(s3->x(), 50);
    EXPECT_DOUBLE_EQ(s3->rotationX(), 0.5);
    EXPECT_DOUBLE_EQ(s3->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(q->width(), 20);
    EXPECT_DOUBLE_EQ(q->scaleY(), 1.5);
}
