// Render textures: a snapshot taken now, an erasing brush stamped into it,
// and the texture shown in the window.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/render/NullRenderer.h"

namespace qm::test {
namespace {

// The picture the snapshot is taken of: a red window with a yellow square at
// (200, 600), under a layer that sits at the window origin.
struct Picture {
    Layer* layer = nullptr;
    Sprite* square = nullptr;
    ColorLayer* background = nullptr;
};

Picture buildPicture(Scene& scene) {
    Picture p;
    p.layer = scene.addChild(std::make_unique<Layer>());
    p.background = p.layer->addChild(std::make_unique<ColorLayer>(Color4B{255, 0, 0, 255}));
    p.square =
        p.layer->addChild(Sprite::createWithTexture(solidTexture("square", 40, 40, {255, 255, 0, 255})));
    p.square->setPosition(200, 600);
    return p;
}

// A 10 x 10 opaque brush, scaled 5: it erases 50 x 50 points per stamp.
std::unique_ptr<Sprite> makeBrush() {
    auto brush = Sprite::createWithTexture(solidTexture("fire.png", 10, 10, {255, 255, 255, 255}));
    brush->setBlendFunc(BlendFunc::erase());
    brush->setScale(5);
    return brush;
}

class RenderTextureTest : public GlTest {
protected:
    Pixels target(const RenderTexture& rt) {
        Pixels p;
        EXPECT_TRUE(gl->readTargetPixels(*rt.texture(), p.rgba, p.width, p.height));
        return p;
    }
};

// The snapshot is in the texture as soon as end() returns, before any frame,
// with every node where it shows in the window.
TEST_F(RenderTextureTest, SnapshotIsDrawnAtEndNotWithTheNextFrame) {
    QM_REQUIRE_GL();
    auto scene = std::make_unique<Scene>();
    Picture pic = buildPicture(*scene);
    Size w = director->winSize();
    auto* mask = scene->addChild(RenderTexture::create(int(w.width), int(w.height)), 3);
    mask->setPosition(w.width / 2, w.height / 2);
    director->runWithScene(std::move(scene));

    mask->beginWithClear(0, 0, 0, 0);
    mask->visitInto(*pic.background);
    mask->visitInto(*pic.square);
    mask->end();
    Pixels t = target(*mask);
    ASSERT_EQ(t.width, int(w.width));
    EXPECT_TRUE(looksLike(t.at(200, 600), 255, 255, 0)) << "square";
    EXPECT_TRUE(looksLike(t.at(200, 500), 255, 0, 0)) << "background";
    EXPECT_TRUE(looksLike(t.at(200, 635), 255, 0, 0)) << "the square is upright";

    // A later clear wipes it at once too, outside begin/end.
    mask->clear(0, 0, 0, 0);
    EXPECT_TRUE(looksLike(target(*mask).at(200, 600), 0, 0, 0, 0));
    EXPECT_TRUE(mask->isKnownTransparent());
}

// The erase-reveal step: the snapshot covers the changed picture; brush
// stamps along a stroke leave alpha 0 under the brush and the snapshot
// elsewhere, so the window shows the new picture only where it was rubbed.
TEST_F(RenderTextureTest, EraseStrokeUncoversThePictureUnderneath) {
    QM_REQUIRE_GL();
    auto scene = std::make_unique<Scene>();
    Picture pic = buildPicture(*scene);
    Size w = director->winSize();
    auto* mask = pic.layer->addChild(RenderTexture::create(int(w.width), int(w.height)), 3);
    mask->setPosition(w.width / 2, w.height / 2);
    Sprite* brush = pic.layer->addChild(makeBrush(), -1);
    brush->setPosition(12000, 12000);
    director->runWithScene(std::move(scene));
    director->step(0);

    mask->beginWithClear(0, 0, 0, 0);
    mask->visitInto(*pic.background);
    mask->visitInto(*pic.square);
    mask->end();
    // The live picture changes underneath: it turns green.
    pic.background->setColor({0, 160, 0});
    director->step(0);
    EXPECT_TRUE(looksLike(frame().at(500, 300), 255, 0, 0)) << "the snapshot hides the change";

    // One stamp per point along (400, 300) -> (600, 300).
    Vec2 from{400, 300}, to{600, 300};
    float d = from.distance(to);
    mask->begin();
    for (int k = 0; k < d; ++k) {
        brush->setPosition(to + (from - to) * (k / d));
        mask->visitInto(*brush);
    }
    mask->end();

    Pixels t = target(*mask);
    for (Vec2 p : {Vec2{400, 300}, Vec2{500, 300}, Vec2{600, 300}, Vec2{380, 280}, Vec2{620, 320}})
        EXPECT_TRUE(looksLike(t.at(int(p.x), int(p.y)), 0, 0, 0, 0))
            << "under the brush at " << p.x << "," << p.y;
    for (Vec2 p : {Vec2{500, 340}, Vec2{500, 260}, Vec2{360, 300}, Vec2{640, 300}, Vec2{200, 600}})
        EXPECT_EQ(t.at(int(p.x), int(p.y)).a, 255) << "snapshot kept at " << p.x << "," << p.y;
    EXPECT_FALSE(mask->isKnownTransparent());

    director->step(0);
    Pixels f = frame();
    EXPECT_TRUE(looksLike(f.at(500, 300), 0, 160, 0)) << "rubbed: the new picture";
    EXPECT_TRUE(looksLike(f.at(500, 400), 255, 0, 0)) << "not rubbed: the snapshot";
    EXPECT_TRUE(looksLike(f.at(200, 600), 255, 255, 0));
}

// Targets nest: drawing into one while another is open returns to the outer
// one, and the window frame around them is unaffected.
TEST_F(RenderTextureTest, TargetsNestInsideAFrame) {
    QM_REQUIRE_GL();
    auto outer = RenderTexture::create(64, 64);
    auto inner = RenderTexture::create(32, 32);
    auto blue = Sprite::createWithTexture(solidTexture("blue", 64, 64, {0, 0, 255, 255}));
    blue->setPosition(32, 32);
    auto white = Sprite::createWithTexture(solidTexture("white", 8, 8, {255, 255, 255, 255}));
    white->setPosition(16, 16);

    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ColorLayer>(Color4B{0, 80, 0, 255}));
    director->runWithScene(std::move(scene));
    director->step(0);

    outer->beginWithClear(1, 0, 0, 1);
    inner->beginWithClear(0, 0, 0, 0);
    inner->visitInto(*blue);
    inner->end();
    outer->visitInto(*white);
    outer->end();

    Pixels o = target(*outer), i = target(*inner);
    EXPECT_TRUE(looksLike(i.at(5, 5), 0, 0, 255));
    EXPECT_TRUE(looksLike(o.at(16, 16), 255, 255, 255));
    EXPECT_TRUE(looksLike(o.at(40, 40), 255, 0, 0)) << "blue went to the inner target only";
    EXPECT_TRUE(looksLike(frame().at(10, 10), 0, 80, 0)) << "last window frame untouched";
}

// A lost context takes every drawing with it. A texture with a restore
// routine is drawn again before it is next shown or drawn into; one without
// comes back transparent and shows what lies under it, never black.
TEST_F(RenderTextureTest, ALostDrawingComesBackBeforeItIsNextUsed) {
    QM_REQUIRE_GL();
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ColorLayer>(Color4B{0, 80, 0, 255}));
    auto* kept = scene->addChild(RenderTexture::create(100, 100));
    kept->setPosition(50, 50);
    auto* bare = scene->addChild(RenderTexture::create(100, 100));
    bare->setPosition(250, 50);
    auto red = Sprite::createWithTexture(solidTexture("red", 100, 100, {255, 0, 0, 255}));
    red->setPosition(50, 50);
    auto white = Sprite::createWithTexture(solidTexture("white", 10, 10, {255, 255, 255, 255}));
    white->setPosition(20, 20);
    int restores = 0;
    auto drawRed = [&](RenderTexture& rt) {
        ++restores;
        rt.beginWithClear(0, 0, 0, 0);
        rt.visitInto(*red);
        rt.end();
    };
    kept->setRestore(drawRed);
    director->runWithScene(std::move(scene));
    for (RenderTexture* rt : {kept, bare}) {
        rt->beginWithClear(0, 0, 0, 0);
        rt->visitInto(*red);
        rt->end();
    }
    EXPECT_EQ(0, restores) << "nothing was lost yet";

    gl->simulateContextLoss();
    director->step(0);
    Pixels f = frame();
    EXPECT_TRUE(looksLike(f.at(50, 50), 255, 0, 0)) << "redrawn before it showed";
    EXPECT_TRUE(looksLike(f.at(250, 50), 0, 80, 0)) << "no way back: transparent, not black";
    EXPECT_TRUE(bare->isKnownTransparent());
    EXPECT_EQ(1, restores);

    // Drawn into before it shows: the stamp lands on the restored drawing.
    gl->simulateContextLoss();
    kept->begin();
    kept->visitInto(*white);
    kept->end();
    Pixels t = target(*kept);
    EXPECT_TRUE(looksLike(t.at(20, 20), 255, 255, 255));
    EXPECT_TRUE(looksLike(t.at(70, 70), 255, 0, 0));
    EXPECT_EQ(2, restores);

    // Cleared over, it has nothing to come back to.
    gl->simulateContextLoss();
    kept->beginWithClear(0, 0, 1, 1);
    kept->end();
    director->step(0);
    EXPECT_TRUE(looksLike(frame().at(50, 50), 0, 0, 255));
    EXPECT_EQ(2, restores);
}

// Under the null renderer every call is recorded and nothing breaks, with or
// without a Director.
TEST(RenderTextureNullTest, RecordsUnderTheNullRenderer) {
    {
        RenderTexture orphan(16, 16); // no Director: calls do nothing
        Sprite s;
        orphan.begin();
        orphan.visitInto(s);
        orphan.end();
        orphan.clear(0, 0, 0, 0);
    }
    Director director;
    auto* null = static_cast<NullRenderer*>(&director.renderer());
    auto scene = std::make_unique<Scene>();
    auto* mask = scene->addChild(RenderTexture::create(1024, 768), 3);
    mask->setPosition(512, 384);
    auto* brush = scene->addChild(makeBrush(), -1);
    brush->setPosition(12000, 12000);
    director.runWithScene(std::move(scene));

    director.step(0);
    EXPECT_TRUE(null->draws().empty()) << "a transparent mask is not drawn";

    mask->beginWithClear(0, 0, 0, 0);
    brush->setPosition(100, 100);
    mask->visitInto(*brush);
    mask->end();
    brush->setPosition(12000, 12000);
    ASSERT_EQ(null->targetDraws().size(), 1u);
    EXPECT_EQ(null->targetDraws()[0].blend, BlendFunc::erase());
    EXPECT_EQ(null->targetDraws()[0].target, mask->texture().get());
    EXPECT_EQ(null->targetClears(), 1);

    director.step(0);
    EXPECT_TRUE(null->draws().empty()) << "erasing a transparent mask leaves nothing to draw";

    // A picture drawn in makes the mask drawn again, but only where it landed.
    auto picture = std::make_unique<Sprite>(
        std::make_shared<Texture>("pic", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)));
    picture->setPosition(200, 300);
    mask->begin();
    mask->visitInto(*picture);
    mask->end();
    director.step(0);
    ASSERT_EQ(null->draws().size(), 1u);
    EXPECT_EQ(null->draws()[0].texture, mask->texture().get());
    EXPECT_EQ(null->draws()[0].bounds, Rect(196, 296, 8, 8));

    // A clear to a colour inks the whole texture.
    mask->clear(0, 0, 0, 1);
    director.step(0);
    ASSERT_EQ(null->draws().size(), 1u);
    EXPECT_EQ(null->draws()[0].bounds, Rect(0, 0, 1024, 768));
}

} // namespace
} // namespace qm::test
