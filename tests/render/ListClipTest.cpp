// A list view clips what it draws to its frame, on the real GL backend: an
// item half out of the viewport shows only its inside half, whichever end it
// pokes past, at any pixel scale; sprites drawn before and after the list
// (batchable with its items) are not clipped; a render target drawn into
// while a clip is in force starts unclipped, and the clip is back after it.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ListView.h"

namespace qm::test {
namespace {

constexpr Color4B kGreen{0, 255, 0, 255};

class ListClipTest : public GlTest {
protected:
    // One texture for every sprite, so only the clip can split their batch.
    std::shared_ptr<Texture> green = solidTexture("green", 8, 8, kGreen);

    std::unique_ptr<Sprite> square(float size, float x, float y) {
        auto s = Sprite::createWithTexture(green);
        s->setScale(size / 8);
        s->setPosition(x, y);
        return s;
    }

    // A 100 x 100 viewport at (200, 200) over three 80-point items 10 apart:
    // at the top the second item reaches 70 points below the viewport; at
    // the bottom it reaches 70 points above it. Beside it, a square before
    // the list and one after it.
    ListView* buildScene() {
        auto scene = std::make_unique<Scene>();
        scene->addChild(square(60, 100, 300));
        auto list = ListView::create();
        list->setContentSize({100, 100});
        list->setPosition(200, 200);
        list->setItemsMargin(10);
        for (int i = 0; i < 3; ++i)
            list->pushBackCustomItem(square(80, 0, 0));
        list->jumpToTop();
        ListView* raw = scene->addChild(std::move(list));
        scene->addChild(square(60, 600, 300));
        director->runWithScene(std::move(scene));
        return raw;
    }
};

TEST_F(ListClipTest, ItemsShowOnlyInsideTheListAtEitherEndAndAtAnyPixelScale) {
    for (int pixelH : {768, 1536}) {
        SCOPED_TRACE(std::to_string(pixelH) + " pixels high");
        if (!startGl(pixelH * 4 / 3, pixelH)) return;
        const float k = pixelH / 768.0f;
        auto at = [&](const Pixels& p, float x, float y) { return p.at(int(x * k), int(y * k)); };
        ListView* list = buildScene();

        director->step(0);
        Pixels p = frame();
        EXPECT_TRUE(looksLike(at(p, 240, 260), 0, 255, 0)) << "first item, in view";
        EXPECT_TRUE(looksLike(at(p, 240, 205), 0, 255, 0)) << "top of the second item, in view";
        EXPECT_TRUE(looksLike(at(p, 240, 197), 0, 0, 0)) << "second item below the list";
        EXPECT_TRUE(looksLike(at(p, 240, 150), 0, 0, 0)) << "second item below the list";
        EXPECT_TRUE(looksLike(at(p, 100, 300), 0, 255, 0)) << "square before the list";
        EXPECT_TRUE(looksLike(at(p, 600, 300), 0, 255, 0)) << "square after the list";
        EXPECT_TRUE(looksLike(at(p, 600, 275), 0, 255, 0)) << "square after the list, below its top";

        list->jumpToBottom();
        director->step(0);
        p = frame();
        EXPECT_TRUE(looksLike(at(p, 240, 240), 0, 255, 0)) << "last item, in view";
        EXPECT_TRUE(looksLike(at(p, 240, 295), 0, 255, 0)) << "bottom of the second item, in view";
        EXPECT_TRUE(looksLike(at(p, 240, 303), 0, 0, 0)) << "second item above the list";
        EXPECT_TRUE(looksLike(at(p, 240, 350), 0, 0, 0)) << "second item above the list";
    }
}

TEST_F(ListClipTest, AListVisitedIntoARenderTargetIsClippedThereToo) {
    QM_REQUIRE_GL();
    ListView* list = buildScene();
    director->step(0);
    auto rt = RenderTexture::create(1024, 768);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitInto(*list);
    rt->end();
    Pixels p;
    ASSERT_TRUE(gl->readTargetPixels(*rt->texture(), p.rgba, p.width, p.height));
    EXPECT_TRUE(looksLike(p.at(240, 205), 0, 255, 0)) << "in view";
    EXPECT_TRUE(looksLike(p.at(240, 150), 0, 0, 0, 0)) << "below the list";
}

TEST_F(ListClipTest, ATargetBegunUnderAClipIsUnclippedAndTheClipIsBackAfterIt) {
    QM_REQUIRE_GL();
    Renderer& r = director->renderer();
    Texture target = Texture::makeRenderTarget("target", 64, 64);
    auto quad = [&](float w, float h) {
        const Vertex v[4] = {
            {0, 0, 0, 0, kGreen}, {w, 0, 1, 0, kGreen}, {w, h, 1, 1, kGreen}, {0, h, 0, 1, kGreen}};
        r.drawQuad(nullptr, v, BlendFunc::opaque());
    };
    r.beginFrame({1024, 768}, 1024, 768);
    r.pushClip({0, 0, 10, 10});
    quad(1024, 768);
    r.beginTarget(target, true);
    Rect clip;
    EXPECT_FALSE(r.currentClip(clip)) << "a target starts unclipped";
    quad(64, 64);
    r.pushClip({0, 0, 1, 1}); // left pushed: ends with the target
    r.endTarget();
    ASSERT_TRUE(r.currentClip(clip));
    EXPECT_EQ(clip, (Rect{0, 0, 10, 10}));
    quad(1024, 768);
    r.popClip();
    r.endFrame();

    Pixels t;
    ASSERT_TRUE(gl->readTargetPixels(target, t.rgba, t.width, t.height));
    EXPECT_TRUE(looksLike(t.at(60, 60), 0, 255, 0)) << "the target's far corner";
    Pixels w = frame();
    EXPECT_TRUE(looksLike(w.at(5, 5), 0, 255, 0)) << "inside the window's clip";
    EXPECT_TRUE(looksLike(w.at(500, 500), 0, 0, 0)) << "outside the window's clip, after the target";
    EXPECT_TRUE(looksLike(w.at(12, 5), 0, 0, 0)) << "just right of the window's clip";
}

} // namespace
} // namespace qm::test
