// The GL backend on a software rasterizer: where and how quads land, blending,
// batching, culling and screenshots.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/PngWriter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

namespace qm::test {
namespace {

std::unique_ptr<Scene> sceneWith(std::vector<std::unique_ptr<Node>> nodes) {
    auto scene = std::make_unique<Scene>();
    for (auto& n : nodes)
        scene->addChild(std::move(n));
    return scene;
}

std::unique_ptr<Sprite> spriteAt(std::shared_ptr<Texture> tex, float x, float y) {
    auto s = Sprite::createWithTexture(std::move(tex));
    s->setPosition(x, y);
    return s;
}

using GlRendererTest = GlTest;

// The program makes its context on a thread of its own while the launch goes
// on, then draws with it here: handed over, it draws as one made here, in the
// first frame and in the second (where the render targets' warm-up runs).
TEST_F(GlRendererTest, AContextMadeOnAnotherThreadDrawsHereOnceHandedOver) {
    director.reset();
    context.reset();
    gl = nullptr;
    std::unique_ptr<GlContext> made;
    std::thread([&made] {
        made = GlContext::createSurfaceless(1024, 768);
        if (made) made->release();
    }).join();
    if (!made) GTEST_SKIP() << "no surfaceless EGL here";
    ASSERT_TRUE(made->makeCurrent());
    context = std::move(made);
    director = std::make_unique<Director>();
    director->setFrameSize(1024, 768);
    auto r = std::make_unique<GlRenderer>(*context);
    ASSERT_TRUE(r->isReady());
    gl = r.get();
    director->setRenderer(std::move(r));
    std::vector<std::unique_ptr<Node>> nodes;
    nodes.push_back(spriteAt(solidTexture("green", 20, 20, {0, 255, 0, 255}), 100, 200));
    director->runWithScene(sceneWith(std::move(nodes)));
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        director->step(0);
        Pixels p = frame();
        EXPECT_TRUE(looksLike(p.at(100, 200), 0, 255, 0));
        EXPECT_TRUE(looksLike(p.at(112, 200), 0, 0, 0));
    }
}

// A 20 x 20 green sprite at window point (100, 200), for several screen
// sizes: the point lands on the pixel the window's scale says.
TEST_F(GlRendererTest, SpriteLandsWhereItsPointMapsOnTheScreen) {
    struct Case {
        int pixelW, pixelH;
    } cases[] = {{1024, 768}, {1366, 768}, {512, 384}, {2048, 1536}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelW) + "x" + std::to_string(c.pixelH));
        if (!startGl(c.pixelW, c.pixelH)) return;
        float k = c.pixelH / 768.0f; // pixels per window point
        auto green = solidTexture("green", 20, 20, {0, 255, 0, 255});
        std::vector<std::unique_ptr<Node>> nodes;
        nodes.push_back(spriteAt(green, 100, 200));
        director->runWithScene(sceneWith(std::move(nodes)));
        director->step(0);
        Pixels p = frame();
        ASSERT_EQ(p.width, c.pixelW);
        ASSERT_EQ(p.height, c.pixelH);
        EXPECT_TRUE(looksLike(p.at(int(100 * k), int(200 * k)), 0, 255, 0));
        EXPECT_TRUE(looksLike(p.at(int(92 * k), int(208 * k)), 0, 255, 0)) << "top-left inside";
        EXPECT_TRUE(looksLike(p.at(int(112 * k), int(200 * k)), 0, 0, 0)) << "right of the sprite";
        EXPECT_TRUE(looksLike(p.at(int(100 * k), int(188 * k)), 0, 0, 0)) << "below the sprite";
    }
}

// A render target wider than the driver allows is refused: a debug build
// says so once however many follow, names what it was making, and drawing
// goes on around it.
TEST_F(GlRendererTest, RefusedRenderTargetsAreReportedOnceAndDrawingGoesOn) {
    QM_REQUIRE_GL();
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not ask the driver";
#endif
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    Texture tooWide = Texture::makeRenderTarget("too wide", maxSide + 1, 4);
    Texture tooTall = Texture::makeRenderTarget("too tall", 4, maxSide + 1);
    Texture fine = Texture::makeRenderTarget("fine", 64, 64);
    Renderer& r = director->renderer();
    const Color4B green{0, 255, 0, 255};
    const Vertex quad[4] = {
        {0, 0, 0, 0, green}, {64, 0, 1, 0, green}, {64, 64, 1, 1, green}, {0, 64, 0, 1, green}};

    ::testing::internal::CaptureStderr();
    r.beginFrame({1024, 768}, 1024, 768);
    for (Texture* t : {&tooWide, &tooTall}) {
        r.beginTarget(*t, true);
        r.drawQuad(nullptr, quad, BlendFunc::opaque());
        r.endTarget();
    }
    const int refused = gl->resourceErrorCount();
    r.beginTarget(fine, true);
    r.drawQuad(nullptr, quad, BlendFunc::opaque());
    r.endTarget();
    r.drawQuad(nullptr, quad, BlendFunc::opaque());
    r.endFrame();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(refused, 4) << "each target's texture and framebuffer";
    EXPECT_EQ(gl->resourceErrorCount(), refused) << "draws into the refused ones are not blamed on the next";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("render target of " + std::to_string(maxSide + 1) + " x 4"), std::string::npos)
        << said;
    Pixels t;
    ASSERT_TRUE(gl->readTargetPixels(fine, t.rgba, t.width, t.height));
    EXPECT_TRUE(looksLike(t.at(32, 32), 0, 255, 0));
    EXPECT_TRUE(looksLike(frame().at(32, 32), 0, 255, 0));
}

// A window resized under a running scene shows that scene whole, letterboxed
// at its own shape, and touches land on it; the next scene fills the new shape.
TEST_F(GlRendererTest, ResizedWindowLetterboxesTheRunningSceneUntilTheNext) {
    if (!startGl(1366, 768)) return;
    auto red = std::make_unique<Scene>();
    red->addChild(std::make_unique<ColorLayer>(Color4B{255, 0, 0, 255}));
    auto corner = solidTexture("green", 20, 20, {0, 255, 0, 255});
    red->addChild(spriteAt(corner, 1356, 758)); // the window's top-right corner
    director->runWithScene(std::move(red));
    director->step(0);

    director->setFrameSize(800, 800);
    EXPECT_EQ(director->winSize(), (Size{1366, 768})) << "the running scene's size";
    director->step(0);
    Pixels p = frame();
    ASSERT_EQ(p.width, 800);
    ASSERT_EQ(p.height, 800);
    // 1366 x 768 points in 800 x 450 pixels, centred: bars of 175 above and below.
    const Rect shown = director->shownPixels();
    EXPECT_NEAR(shown.minY(), 175, 1);
    EXPECT_NEAR(shown.size.width, 800, 0.5f);
    EXPECT_TRUE(looksLike(p.at(400, 100), 0, 0, 0)) << "bar below";
    EXPECT_TRUE(looksLike(p.at(400, 700), 0, 0, 0)) << "bar above";
    EXPECT_TRUE(looksLike(p.at(400, 400), 255, 0, 0)) << "the scene";
    EXPECT_TRUE(looksLike(p.at(795, 620), 0, 255, 0)) << "its corner still on screen";
    // Pixels as the window system gives them: top-left origin.
    const Vec2 centre = director->pixelToPoint(400, 400);
    EXPECT_NEAR(centre.x, 683, 1);
    EXPECT_NEAR(centre.y, 384, 1);
    const Vec2 topRight = director->pixelToPoint(799, 176);
    EXPECT_NEAR(topRight.x, 1366, 3);
    EXPECT_NEAR(topRight.y, 768, 3);

    auto next = std::make_unique<Scene>();
    EXPECT_EQ(director->winSize(), (Size{768, 768})) << "a new scene takes the new shape";
    next->addChild(std::make_unique<ColorLayer>(Color4B{0, 0, 255, 255}));
    director->replaceScene(std::move(next));
    director->step(0);
    director->step(0);
    p = frame();
    EXPECT_TRUE(looksLike(p.at(400, 10), 0, 0, 255)) << "no bars";
    EXPECT_EQ(director->shownPixels(), (Rect{0, 0, 800, 800}));
}

// A transition after a resize draws the scene that leaves as it was shown,
// letterboxed at its own shape, not stretched over the new one; the snapshot
// transitions as much as the fade that draws it live.
TEST_F(GlRendererTest, ATransitionAfterAResizeDrawsTheLeavingSceneLetterboxed) {
    if (!startGl(1366, 768)) return;
    for (int kind = 0; kind < 2; ++kind) {
        director->setFrameSize(1366, 768);
        director->step(0);
        auto red = std::make_unique<Scene>();
        red->addChild(std::make_unique<ColorLayer>(Color4B{255, 0, 0, 255}));
        director->replaceScene(std::move(red));
        director->step(0);
        director->step(0);

        director->setFrameSize(800, 800);
        auto blue = std::make_unique<Scene>();
        blue->addChild(std::make_unique<ColorLayer>(Color4B{0, 0, 255, 255}));
        director->replaceScene(kind == 0 ? TransitionFade::create(1, std::move(blue))
                                         : TransitionSplitCols::create(1, std::move(blue)));
        director->step(0);
        director->step(0.1f); // early on: mostly the red scene
        Pixels p = frame();
        SCOPED_TRACE(kind == 0 ? "fade" : "split columns");
        EXPECT_TRUE(looksLike(p.at(400, 60), 0, 0, 0)) << "the bar below the leaving scene";
        EXPECT_TRUE(looksLike(p.at(400, 740), 0, 0, 0)) << "the bar above it";
        const Color4B mid = p.at(400, 400);
        EXPECT_GT(mid.r, 100) << "the leaving scene in the middle";
        EXPECT_LT(mid.b, 40);
        director->step(2);
    }
}

// Image rows run top-down: the top half of the picture shows on top; and a
// 50%-alpha premultiplied red over blue blends as "over".
TEST_F(GlRendererTest, ImagesKeepTheirOrientationAndBlendPremultiplied) {
    QM_REQUIRE_GL();
    std::vector<uint8_t> px(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &px[(y * 8 + x) * 4];
            bool top = y < 4;
            p[0] = top ? 255 : 0;
            p[2] = top ? 0 : 255;
            p[3] = 255;
        }
    auto twoTone = std::make_shared<Texture>("twoTone", 8, 8, std::move(px));
    auto blue = solidTexture("blue", 40, 40, {0, 0, 255, 255});
    auto halfRed = solidTexture("halfRed", 40, 40, {128, 0, 0, 128});

    auto scene = std::make_unique<Scene>();
    auto tone = spriteAt(twoTone, 300, 300);
    tone->setScale(10); // 80 x 80 points
    scene->addChild(std::move(tone));
    scene->addChild(spriteAt(blue, 600, 300));
    scene->addChild(spriteAt(halfRed, 600, 300));
    director->runWithScene(std::move(scene));
    director->step(0);
    Pixels p = frame();
    EXPECT_TRUE(looksLike(p.at(300, 330), 255, 0, 0)) << "top half";
    EXPECT_TRUE(looksLike(p.at(300, 270), 0, 0, 255)) << "bottom half";
    EXPECT_TRUE(looksLike(p.at(600, 300), 128, 0, 127));
}

// A fully opaque picture is drawn with blending off; a translucent one after
// it switches blending back on. Both look right.
TEST_F(GlRendererTest, OpaquePicturesDrawWithoutBlending) {
    QM_REQUIRE_GL();
    auto opaque = solidTexture("bg.jpg", 64, 64, {10, 200, 30, 255});
    ASSERT_TRUE(opaque->isOpaque());
    auto scene = std::make_unique<Scene>();
    scene->addChild(spriteAt(opaque, 200, 200));
    director->runWithScene(std::move(scene));
    director->step(0);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_TRUE(looksLike(frame().at(200, 200), 10, 200, 30));

    auto glass = solidTexture("glass", 16, 16, {0, 0, 100, 100});
    director->runningScene()->addChild(spriteAt(glass, 200, 200));
    director->step(0);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    // dst * (1 - 100/255) + src
    EXPECT_TRUE(looksLike(frame().at(200, 200), 6, 122, 118));
}

// Consecutive quads of one texture and blend are one draw call; a texture
// change between every quad costs one call per quad, unless both pictures
// share an atlas page.
TEST_F(GlRendererTest, BatchesConsecutiveQuadsOfOneTexture) {
    QM_REQUIRE_GL();
    constexpr int kSprites = 24;
    struct Case {
        const char* name;
        bool alternate;
        bool atlas;
        int drawCalls;
    } cases[] = {{"one texture", false, false, 1},
                 {"alternating textures", true, false, kSprites},
                 {"alternating textures on one atlas page", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl->setAtlasEnabled(c.atlas);
        // New textures each time: the switch applies when they are uploaded.
        auto a = solidTexture("a", 8, 8, {255, 0, 0, 255});
        auto b = solidTexture("b", 8, 8, {0, 0, 255, 255});
        auto scene = std::make_unique<Scene>();
        for (int i = 0; i < kSprites; ++i)
            scene->addChild(spriteAt(c.alternate && i % 2 ? b : a, 20.0f + 30 * i, 100));
        director->replaceScene(std::move(scene));
        director->step(0);
        EXPECT_EQ(director->renderer().lastFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(director->renderer().lastFrameStats().quads, kSprites);
        Pixels p = frame();
        EXPECT_TRUE(looksLike(p.at(20, 100), 255, 0, 0));
        EXPECT_TRUE(looksLike(p.at(50, 100), c.alternate ? 0 : 255, 0, c.alternate ? 255 : 0));
    }
}

// Tools parked at W + 500 and fully transparent nodes are never submitted.
TEST_F(GlRendererTest, NodesThatCannotShowAreNotSubmitted) {
    QM_REQUIRE_GL();
    auto tex = solidTexture("tool", 100, 100, {255, 255, 0, 255});
    float w = director->winSize().width;
    auto scene = std::make_unique<Scene>();
    scene->addChild(spriteAt(tex, w + 500, 400));
    auto faded = spriteAt(tex, 300, 300);
    faded->setOpacity(0);
    scene->addChild(std::move(faded));
    auto checkPoint = spriteAt(tex, 500, 300);
    checkPoint->setVisible(false);
    scene->addChild(std::move(checkPoint));
    scene->addChild(spriteAt(tex, w - 10, 400)); // half inside: drawn
    director->runWithScene(std::move(scene));
    director->step(0);
    const FrameStats& st = director->renderer().lastFrameStats();
    EXPECT_EQ(st.quads, 1);
    EXPECT_EQ(st.drawCalls, 1);
    EXPECT_GE(st.culled, 1);
    Pixels p = frame();
    EXPECT_TRUE(looksLike(p.at(300, 300), 0, 0, 0));
    EXPECT_TRUE(looksLike(p.at(int(w) - 5, 400), 255, 255, 0));
}

// A screenshot written as PNG reads back as the same pixels.
TEST_F(GlRendererTest, ScreenshotRoundTripsThroughPng) {
    QM_REQUIRE_GL();
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ColorLayer>(Color4B{30, 60, 90, 255}));
    scene->addChild(spriteAt(solidTexture("dot", 50, 50, {250, 250, 250, 255}), 100, 700));
    director->runWithScene(std::move(scene));
    director->step(0);
    Pixels p = frame();
    std::string path = ::testing::TempDir() + "qm_render_shot.png";
    ASSERT_TRUE(writePng(path, p.rgba, p.width, p.height));
    TextureCache cache;
    auto back = cache.get(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->pixelWidth(), p.width);
    ASSERT_EQ(back->pixelHeight(), p.height);
    // Read before the file goes: a picture is decoded when first needed.
    EXPECT_EQ(back->pixels(), p.rgba);
    std::remove(path.c_str());
    // Top-down rows: the dot near the top is in the first rows of the file.
    const uint8_t* top = &back->pixels()[(size_t(768 - 1 - 700) * p.width + 100) * 4];
    EXPECT_EQ(top[0], 250);
    EXPECT_FALSE(writePng(path, p.rgba, p.width + 1, p.height)) << "buffer too small";
}

} // namespace
} // namespace qm::test
