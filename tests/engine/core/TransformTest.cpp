// Placement of nodes: anchor, scale per axis, clockwise rotation, layers
// placed by their corner while scaling about their centre, and bounding boxes
// that follow running actions.

#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "tests/engine/core/TestSupport.h"

namespace qm {
namespace {

// Checks where nodes and layers end up by comparing computed points and boxes with numbers worked
// out by hand. The placement tables set anchor, scale, rotation and position straight on a node or
// layer that is in no scene, then read its transforms back. The running-action table instead hands
// its node to a scene and steps the director, because actions move on with the frames. Results are
// compared through the two expectNear overloads, which share the tolerance below.
constexpr float kTol = 1e-3f;

using TransformTest = test::EngineTest;

void expectNear(Vec2 want, Vec2 got) {
    EXPECT_NEAR(want.x, got.x, kTol);
    EXPECT_NEAR(want.y, got.y, kTol);
}
// Compares the four edges instead of origin and size, so a wrong width or height shows up at maxX
// or maxY, and the tolerance applies to where the far edges really lie.
void expectNear(Rect want, Rect got) {
    EXPECT_NEAR(want.minX(), got.minX(), kTol);
    EXPECT_NEAR(want.minY(), got.minY(), kTol);
    EXPECT_NEAR(want.maxX(), got.maxX(), kTol);
    EXPECT_NEAR(want.maxY(), got.maxY(), kTol);
}

// One row of the placement table: the values set on the node, then the results expected from them.
// In "scaleXY" the local point (100, 50) lies (50, 25) from the anchor, the scale of 2 and 3 makes
// that (100, 75), and with the position at (0, 0) this is also the point in the parent.
struct PlacementCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, or googletest refuses it.
    const char* name;
    Size size;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY;
    // Degrees, positive clockwise with y up: at 90 an offset of (50, 0) from the anchor becomes
    // (0, -50).
    float rotationDeg;
    Vec2 local;    // a point in the node's own space
    Vec2 inParent; // where it lands in the parent's space
    Rect box;      // the node's bounding box in the parent's space
};

class PlacementTest : public test::EngineTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, LocalPointAndBoundingBox) {
    const PlacementCase& c = GetParam();
    // Without a parent the node's world space is its parent space, so the round trip at the end
    // passes through this one transform and its inverse.
    Node n;
    n.setContentSize(c.size);
    n.setAnchorPoint(c.anchor);
    n.setPosition(c.position);
    n.setScale(c.scaleX, c.scaleY);
    n.setRotation(c.rotationDeg);
    // The offset from the anchor is scaled first, then rotated, then moved to the position. In
    // "scaleThenRotate" (100, 25) is (50, 0) from the anchor, becomes (100, 0) by scale, (0, -100)
    // by rotation, and lands at (500, 400). Rotating before the per-axis scale would stretch the
    // other side of the node.
    expectNear(c.inParent, n.localTransform().apply(c.local));
    // The box is upright in the parent's space and encloses the turned corners, so it can be
    // larger than the node: the 100 x 100 square at 45 degrees reaches 50 * sqrt(2) = 70.7107 each
    // way from its anchor.
    expectNear(c.box, n.boundingBox());
    // Back again, as touch hit tests do.
    expectNear(c.local, n.convertToNodeSpace(n.convertToWorldSpace(c.local)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlacementTest,
    ::testing::Values(
        // The anchor point sits at the position.
        PlacementCase{"centreAnchor",
                      {100, 50},
                      {0.5f, 0.5f},
                      {200, 300},
                      1,
                      1,
                      0,
                      {50, 25},
                      {200, 300},
                      {150, 275, 100, 50}},
        PlacementCase{
            "cornerAnchor", {100, 50}, {0, 0}, {200, 300}, 1, 1, 0, {0, 0}, {200, 300}, {200, 300, 100, 50}},
        PlacementCase{"topRightAnchor",
                      {100, 50},
                      {1, 1},
                      {200, 300},
                      1,
                      1,
                      0,
                      {0, 0},
                      {100, 250},
                      {100, 250, 100, 50}},
        PlacementCase{"bottomCentreAnchor",
                      {100, 50},
                      {0.5f, 0},
                      {0, 0},
                      1,
                      1,
                      0,
                      {100, 50},
                      {50, 50},
                      {-50, 0, 100, 50}},
        // Scale is about the anchor, per axis; a negative scale mirrors.
        PlacementCase{
            "scaleXY", {100, 50}, {0.5f, 0.5f}, {0, 0}, 2, 3, 0, {100, 50}, {100, 75}, {-100, -75, 200, 150}},
        PlacementCase{"scaleAboutCorner",
                      {100, 50},
                      {0, 0},
                      {10, 10},
                      0.5f,
                      0.5f,
                      0,
                      {100, 50},
                      {60, 35},
                      {10, 10, 50, 25}},
        PlacementCase{
            "mirrorX", {100, 50}, {0.5f, 0.5f}, {0, 0}, -1, 1, 0, {100, 25}, {-50, 0}, {-50, -25, 100, 50}},
        // Rotation is clockwise: the right edge turns downwards.
        PlacementCase{
            "rotate90", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 90, {100, 25}, {0, -50}, {-25, -50, 50, 100}},
        PlacementCase{
            "rotate90top", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 90, {50, 50}, {25, 0}, {-25, -50, 50, 100}},
        PlacementCase{"rotateMinus90",
                      {100, 50},
                      {0.5f, 0.5f},
                      {0, 0},
                      1,
                      1,
                      -90,
                      {100, 25},
                      {0, 50},
                      {-25, -50, 50, 100}},
        PlacementCase{
            "rotate180", {100, 50}, {0, 0}, {0, 0}, 1, 1, 180, {100, 50}, {-100, -50}, {-100, -50, 100, 50}},
        PlacementCase{"rotate45box",
                      {100, 100},
                      {0.5f, 0.5f},
                      {0, 0},
                      1,
                      1,
                      45,
                      {100, 50},
                      {35.3553f, -35.3553f},
                      {-70.7107f, -70.7107f, 141.4214f, 141.4214f}},
        PlacementCase{"scaleThenRotate",
                      {100, 50},
                      {0.5f, 0.5f},
                      {500, 500},
                      2,
                      1,
                      90,
                      {100, 25},
                      {500, 400},
                      {475, 400, 50, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// A child at layer point P shows at centre + s * (P - centre) + position.
struct LayerCase {
    const char* name;
    // Added after the scaling, so it is not itself scaled: moving the layer by 110 moves its
    // children by 110 on screen at a scale of 0.95 too.
    Vec2 layerPosition;
    float scale;
    Vec2 childAt;
};

class LayerPlacementTest : public test::EngineTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerPlacementTest, LayerScalesAboutItsCentreButIsPlacedByItsCorner) {
    const LayerCase& c = GetParam();
    Layer layer;
    Size w = director.winSize();
    // The expected value below takes the centre from the window size, which is right only while a
    // new layer is as large as the window; the test stops here if that changes.
    ASSERT_EQ(w, layer.contentSize());
    layer.setPosition(c.layerPosition);
    layer.setScale(c.scale);
    Node* child = layer.addChild(std::make_unique<Node>());
    child->setPosition(c.childAt);
    Vec2 centre{w.width / 2, w.height / 2};
    // For "scaledDown" in the 1024 x 768 window the centre is (512, 384), so the child at (100,
    // 200) shows at 512 + 0.6 * (100 - 512) = 264.8 and 384 + 0.6 * (200 - 384) = 273.6.
    Vec2 want = centre + (c.childAt - centre) * c.scale + c.layerPosition;
    expectNear(want, child->convertToWorldSpace({0, 0}));
    // The child is given no size, so the origin of its box must fall on the same point as its own
    // (0, 0).
    expectNear(want, child->worldBoundingBox().origin);
}

INSTANTIATE_TEST_SUITE_P(Table, LayerPlacementTest,
                         ::testing::Values(LayerCase{"identity", {0, 0}, 1, {100, 200}},
                                           LayerCase{"moved", {0, 70}, 1, {505, 279}},
                                           LayerCase{"scaledDown", {0, 0}, 0.6f, {100, 200}},
                                           LayerCase{"scaledAtCentre", {0, 0}, 0.6f, {512, 384}},
                                           LayerCase{"scaledAndMoved", {110, 100}, 0.95f, {0, 0}},
                                           LayerCase{"zoomed", {-30, 15}, 2, {800, 700}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, LayerRotatesAboutItsCentre) {
    Layer layer;
    layer.setRotation(180);
    Node* child = layer.addChild(std::make_unique<Node>());
    child->setPosition(0, 0);
    // Half a turn about (512, 384) carries the lower left corner to the upper right one. Turning
    // about the corner would have left the child at (0, 0).
    expectNear({1024, 768}, child->convertToWorldSpace({0, 0}));
}

TEST_F(TransformTest, WorldBoundingBoxComposesParents) {
    Node parent;
    parent.setContentSize({200, 200});
    parent.setPosition(300, 300);
    parent.setScale(2);
    Node* child = parent.addChild(std::make_unique<Node>());
    child->setContentSize({10, 20});
    child->setPosition(100, 100); // the parent's centre
    // The child's position is the parent's anchor point, so it lands on (300, 300) whatever the
    // scale. Its 10 x 20 size doubles to 20 x 40 about its own centre, which puts the origin at
    // (300 - 10, 300 - 20).
    expectNear({290, 280, 20, 40}, child->worldBoundingBox());
    // The plain bounding box is in the parent's space and leaves out the parent's scale: (100 - 5,
    // 100 - 10) with the size as set.
    expectNear({95, 90, 10, 20}, child->boundingBox());
}

// The bounding box follows what running actions do to the node.
struct RunningBoxCase {
    const char* name;
    // A factory instead of a finished action, so the row can be copied freely and the action is
    // made inside the test that runs it.
    std::function<ActionPtr()> action;
    // Frames of 1/60 s, the default of steps(): 30 frames are half of a one-second action.
    int frames;
    Rect box;
};

class RunningBoxTest : public test::EngineTest, public ::testing::WithParamInterface<RunningBoxCase> {};

TEST_P(RunningBoxTest, BoundingBoxMidAction) {
    const RunningBoxCase& c = GetParam();
    auto scene = std::make_unique<Scene>();
    Node* n = scene->addChild(std::make_unique<Node>());
    // The scene has to be running before the steps, which drive the actions of its nodes. The move
    // passes on ownership and leaves the scene where it is in memory, so n stays valid.
    director.runWithScene(std::move(scene));
    n->setContentSize({100, 50});
    n->setPosition(500, 400);
    n->runAction(c.action());
    steps(c.frames);
    expectNear(c.box, n->boundingBox());
}

// Boxes follow from the centre (500, 400) and the size 100 x 50. Halfway from scale 1 to 2 the
// scale is 1.5, giving 150 x 75 with its corner at (500 - 75, 400 - 37.5) = (425, 362.5). A
// quarter turn swaps the sides to 50 x 100, with the corner at (475, 350).
INSTANTIATE_TEST_SUITE_P(
    Table, RunningBoxTest,
    ::testing::Values(
        RunningBoxCase{"scaleHalfway", [] { return scaleTo(1, 2); }, 30, {425, 362.5f, 150, 75}},
        RunningBoxCase{"scaleDone", [] { return scaleTo(1, 2); }, 60, {400, 350, 200, 100}},
        RunningBoxCase{"rotateQuarter", [] { return rotateBy(1, 90); }, 60, {475, 350, 50, 100}},
        // Two jumps in 1 s: at 0.25 s the node is at the top of the first.
        RunningBoxCase{"jumpTop",
                       [] {
                           // One jump lasts 0.5 s, so 15 frames are half of it and the node is up
                           // by the full 80: the centre is at y 480 and the lower edge at 480 - 25
                           // = 455.
                           return jumpBy(1, {0, 0}, 80, 2);
                       },
                       15,
                       {450, 455, 100, 50}},
        RunningBoxCase{"jumpLanded",
                       [] {
                           // When both jumps are over the height is back to zero and the sideways
                           // move of 100 remains: centre (600, 400), corner (550, 375).
                           return jumpBy(1, {100, 0}, 80, 2);
                       },
                       60,
                       {550, 375, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qm
