// What reaches the renderer, in which order: z then arrival, negative z under
// the parent's own picture, hidden subtrees, opacity of the node alone, and
// culling of what cannot show.

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "tests/engine/core/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using Names = std::vector<std::string>;

// The members are public because the table's build functions are plain lambdas: they get the test
// as a parameter and reach sprite() and scene through it.
class DrawOrderTest : public test::EngineTest {
  public:
    DrawOrderTest() {
        // The 20 x 20 size matters: the culling edges, the drawn bounds and the filled pixels
        // below are worked out from it.
        for (const char* n : {"p.png", "a.png", "b.png", "c.png", "d.png", "e.png"})
            assets.png(n, 20, 20);
        auto s = std::make_unique<Scene>();
        scene = s.get();
        director.runWithScene(std::move(s));
    }
    // The default place is the middle of the 1024 x 768 window. Positions are relative to the
    // parent, so a sprite two levels under p needs a place of its own: 512 added three times lies
    // far past the right edge and would be culled. Those cases pass {10, 10}.
    Sprite* sprite(Node* parent, const char* file, int z = 0, Vec2 at = {512, 384}) {
        Sprite* s = parent->addChild(Sprite::create(file), z);
        s->setPosition(at);
        return s;
    }
    // Changes to the tree show only in a newly drawn frame, so the step has to come before the
    // names are read.
    Names frame() {
        director.step(1.0f / 60);
        return drawnNames();
    }
    Scene* scene = nullptr;
};

struct OrderCase {
    const char* name;
    // Builds children of the parent sprite "p.png" (a..e) and rearranges them.
    std::function<void(DrawOrderTest&, Sprite* parent)> build;
    Names expected;
};

class DrawOrderTable : public DrawOrderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTable, Order) {
    Sprite* p = sprite(scene, "p.png");
    // All adding and rearranging is done before the first frame is drawn, so that frame has to go
    // by the z-orders as they stand then, not as they were when the children arrived.
    GetParam().build(*this, p);
    EXPECT_EQ(GetParam().expected, frame());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawOrderTable,
    ::testing::Values(OrderCase{"arrivalWithinEqualZ",
                                [](DrawOrderTest& t, Sprite* p) {
                                    t.sprite(p, "a.png");
                                    t.sprite(p, "b.png");
                                    t.sprite(p, "c.png");
                                },
                                {"p.png", "a.png", "b.png", "c.png"}},
                      OrderCase{"zBeforeArrival",
                                [](DrawOrderTest& t, Sprite* p) {
                                    t.sprite(p, "a.png", 5);
                                    t.sprite(p, "b.png", 1);
                                    t.sprite(p, "c.png", 3);
                                },
                                {"p.png", "b.png", "c.png", "a.png"}},
                      OrderCase{"negativeZUnderTheParent",
                                [](DrawOrderTest& t, Sprite* p) {
                                    // Zero already counts as above the parent. Only c at -2 and b
                                    // at -1 come before p, lowest first; a at 0 and d at 1 follow
                                    // it.
                                    t.sprite(p, "a.png", 0);
                                    t.sprite(p, "b.png", -1);
                                    t.sprite(p, "c.png", -2);
                                    t.sprite(p, "d.png", 1);
                                },
                                {"c.png", "b.png", "p.png", "a.png", "d.png"}},
                      // Giving a node its z-order again, even the same one, moves it to the
                      // end of its z group.
                      OrderCase{"setZOrderRestamps",
                                [](DrawOrderTest& t, Sprite* p) {
                                    Sprite* a = t.sprite(p, "a.png");
                                    t.sprite(p, "b.png");
                                    t.sprite(p, "c.png");
                                    a->setZOrder(0);
                                },
                                {"p.png", "b.png", "c.png", "a.png"}},
                      OrderCase{"setZOrderIntoAnotherGroup",
                                [](DrawOrderTest& t, Sprite* p) {
                                    t.sprite(p, "a.png", 2);
                                    Sprite* b = t.sprite(p, "b.png", 7);
                                    t.sprite(p, "c.png", 2);
                                    t.sprite(p, "d.png", 0);
                                    // b arrived before c but is the last to enter the group at 2,
                                    // so it draws after both a and c. d at 0 stays first.
                                    b->setZOrder(2);
                                },
                                {"p.png", "d.png", "a.png", "c.png", "b.png"}},
                      // The holders of a scene whose z-orders change after all were added,
                      // in the order 4, 2, 3: 3 ends above 4 although both are at 7.
                      OrderCase{"restampOrderDecidesTies",
                                [](DrawOrderTest& t, Sprite* p) {
                                    Sprite* a = t.sprite(p, "a.png", 2);
                                    Sprite* b = t.sprite(p, "b.png", 2);
                                    Sprite* c = t.sprite(p, "c.png", 2);
                                    t.sprite(p, "d.png", 2);
                                    // c reaches 7 before b does, so c draws first although b was
                                    // added earlier. a ends on top at 8, and d, never touched,
                                    // stays lowest at 2.
                                    c->setZOrder(7);
                                    a->setZOrder(8);
                                    b->setZOrder(7);
                                },
                                {"p.png", "d.png", "c.png", "b.png", "a.png"}},
                      OrderCase{"grandchildrenStayWithTheirParent",
                                [](DrawOrderTest& t, Sprite* p) {
                                    Sprite* a = t.sprite(p, "a.png", 1);
                                    // The 100 and -100 are compared only among the children of a.
                                    // Its whole group d, a, c is drawn at a's own z of 1, so b at
                                    // 2 still covers c.
                                    t.sprite(a, "c.png", 100, {10, 10});
                                    t.sprite(a, "d.png", -100, {10, 10});
                                    t.sprite(p, "b.png", 2);
                                },
                                {"p.png", "d.png", "a.png", "c.png", "b.png"}},
                      OrderCase{"hiddenSubtree",
                                [](DrawOrderTest& t, Sprite* p) {
                                    Sprite* a = t.sprite(p, "a.png");
                                    t.sprite(a, "c.png", 0, {10, 10});
                                    // d is drawn before its parent, so hiding a has to drop what
                                    // lies under it as well as what lies above.
                                    t.sprite(a, "d.png", -1, {10, 10});
                                    t.sprite(p, "b.png");
                                    a->setVisible(false);
                                },
                                {"p.png", "b.png"}},
                      OrderCase{"hiddenParentHidesEverything",
                                [](DrawOrderTest& t, Sprite* p) {
                                    t.sprite(p, "a.png");
                                    t.sprite(p, "b.png", -1);
                                    p->setVisible(false);
                                },
                                {}},
                      // Opacity belongs to the node alone: a transparent parent is skipped
                      // while its children still show.
                      OrderCase{"opacityDoesNotCascade",
                                [](DrawOrderTest& t, Sprite* p) {
                                    t.sprite(p, "a.png");
                                    p->setOpacity(0);
                                },
                                {"a.png"}},
                      OrderCase{
                          "outsideTheWindowIsCulled",
                          [](DrawOrderTest& t, Sprite* p) {
                              // These hang on the scene, so their positions are window points, and
                              // each picture reaches 10 points either side of its centre. The
                              // right edge of b is at -1 and that of c at 1; the bottom of d is at
                              // 777 - 10 = 767, just under the top edge at 768; the top of e is at
                              // -40.
                              t.sprite(t.scene, "a.png", 0, {1024 + 500, 384}); // a tool parked off screen
                              t.sprite(t.scene, "b.png", 0, {-11, 384});        // 20 wide: just outside
                              t.sprite(t.scene, "c.png", 0, {-9, 384});         // 1 point still inside
                              t.sprite(t.scene, "d.png", 0, {512, 768 + 9});    // its bottom row inside
                              t.sprite(t.scene, "e.png", 0, {512, -50});
                          },
                          {"p.png", "c.png", "d.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrderTest, CulledDrawsAreCountedNotSubmitted) {
    sprite(scene, "a.png", 0, {5000, 5000});
    Sprite* hidden = sprite(scene, "b.png");
    hidden->setOpacity(0);
    sprite(scene, "c.png");
    EXPECT_EQ(Names{"c.png"}, frame());
    const FrameStats& st = renderer().lastFrameStats();
    EXPECT_EQ(1, st.quads);
    EXPECT_EQ(1, st.drawCalls);
    EXPECT_EQ(1, st.culled); // the parked one; opacity 0 never reaches the renderer
    // One 20 x 20 quad fills 400 pixels; the parked and the transparent sprite add nothing.
    EXPECT_NEAR(400, st.pixelsFilled, 1e-6);
}

TEST_F(DrawOrderTest, ColourLayerAlphaIsItsOwn) {
    // A nearly invisible colour layer holds fully visible children.
    ColorLayer* veil = scene->addChild(std::make_unique<ColorLayer>(Color4B{123, 23, 22, 2}));
    Sprite* s = sprite(veil, "a.png");
    (void)s;
    director.step(1.0f / 60);
    ASSERT_EQ(2u, draws().size());
    // The layer comes before its child, which has z 0, so it is draw 0. It has no picture, and the
    // null texture is what tells its plain quad from a sprite.
    EXPECT_EQ(nullptr, draws()[0].texture);
    EXPECT_EQ(2, draws()[0].color.a);
    EXPECT_EQ(Rect(0, 0, 1024, 768), draws()[0].bounds);
    EXPECT_EQ("a.png", draws()[1].textureName);
    EXPECT_EQ(255, draws()[1].color.a);
}

TEST_F(DrawOrderTest, SpriteColourIsPremultipliedByItsOpacity) {
    Sprite* s = sprite(scene, "a.png");
    s->setColor({255, 128, 0});
    s->setOpacity(128);
    director.step(1.0f / 60);
    ASSERT_EQ(1u, draws().size());
    // Each channel is multiplied by 128/255: 255 becomes 128, 128 becomes 64.25 and is stored as
    // 64, and 0 stays 0. The alpha is the opacity itself.
    EXPECT_EQ((Color4B{128, 64, 0, 128}), draws()[0].color);
    EXPECT_EQ(BlendFunc::normal(), draws()[0].blend);
}

TEST_F(DrawOrderTest, OpaquePicturesDrawWithoutBlendingUnlessFaded) {
    assets.png("bg.png", 40, 30, 255);
    Sprite* bg = sprite(scene, "bg.png");
    director.step(1.0f / 60);
    ASSERT_EQ(1u, draws().size());
    EXPECT_EQ(BlendFunc::opaque(), draws()[0].blend);
    bg->setOpacity(200);
    director.step(1.0f / 60);
    EXPECT_EQ(BlendFunc::normal(), draws()[0].blend);
    // At full opacity the picture would go back to drawing without blending. Setting a blend
    // function by hand has to win over that choice, or the erasing sprite would simply paint its
    // picture.
    bg->setOpacity(255);
    bg->setBlendFunc(BlendFunc::erase());
    director.step(1.0f / 60);
    EXPECT_EQ(BlendFunc::erase(), draws()[0].blend);
}

TEST_F(DrawOrderTest, DrawnRectangleFollowsTheTransform) {
    Sprite* s = sprite(scene, "a.png", 0, {100, 100});
    s->setScale(2, 3);
    director.step(1.0f / 60);
    ASSERT_EQ(1u, draws().size());
    // The picture grows about its centre: 20 x 20 scaled by 2 and 3 is 40 x 60, so the lower left
    // corner is at 100 - 20 = 80 and 100 - 30 = 70.
    EXPECT_EQ(Rect(80, 70, 40, 60), draws()[0].bounds);
}

TEST_F(DrawOrderTest, MissingPictureBuildsAnEmptySpriteThatDrawsNothing) {
    // A missing file still yields a real sprite that can be added, placed and asked for its size,
    // so callers get a node with no texture instead of a null pointer.
    Sprite* s = sprite(scene, "no-such-file.png");
    EXPECT_EQ(Size(0, 0), s->contentSize());
    EXPECT_EQ(nullptr, s->texture());
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawOrderTest, TexturesAreSharedThroughTheCache) {
    Sprite* a = sprite(scene, "a.png");
    Sprite* b = sprite(scene, "a.png");
    // The raw pointers are compared because equal names or sizes would not prove sharing: two
    // sprites of one file must hold the very same texture object.
    EXPECT_EQ(a->texture().get(), b->texture().get());
    EXPECT_EQ(Size(20, 20), a->contentSize());
    b->setTexture("b.png");
    EXPECT_EQ("b.png", b->textureName());
}

} // namespace
} // namespace qm
