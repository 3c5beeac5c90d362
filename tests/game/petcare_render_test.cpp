// Pet care's erase-reveal as the child sees it, on real GL (Mesa's software
// rasterizer headless): the tap changes nothing on screen, a stroke uncovers
// the new look along its path only, the finish everywhere.

#include "engine/core/RenderTexture.h"
#include "engine/ui/Menu.h"

#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/kit/EraseReveal.h"
#include "tests/game/petcare_access.h"
#include "tests/game/scene_render_fixture.h"
#include <algorithm>
#include <cstdlib>

namespace {

using qm::Vec2;
using qm::test::Box;
using qm::test::changed;
using View = PrincessPetCare_View;

class PetCareRender : public qm::test::SceneRenderTest<View> {
protected:
    // The scene's private state and nodes.
    PrincessPetCare_ViewTestAccess pet() const { return PrincessPetCare_ViewTestAccess(*view); }
    void takeTool(int tool) {
        const Vec2 slot{512 - 307, 175};
        for (int i = 0; i < 6 * 60 && !(pet().Tool_Menus[size_t(tool)]->position() == slot); ++i)
            director->step(kFrame);
        path({slot, slot});
        ASSERT_EQ(pet().Active_Tool, tool);
    }
    void removeSplinters() {
        for (qm::Sprite* g : pet().Body_Glass) {
            const Vec2 finger = g->position() + Vec2{80, -70};
            path({finger, finger, Vec2{512 - 307 + 80, 175 - 70}});
        }
    }
};

} // namespace

TEST_F(PetCareRender, TheLeafStrokeUncoversTheNewLookAlongItsPathOnly) {
    QM_REQUIRE_GL();
    takeTool(View::kTweezers);
    step(1);
    removeSplinters();
    ASSERT_EQ(pet().Active_Tool, View::kBetweenSteps);
    step(4.5f); // particles gone, black faded out, next button in the slot

    // The eyes blink on their own; they are left out of every comparison.
    const Box body{480, 100, 940, 500}, head{480, 620, 940, 700};
    const qm::test::Pixels before = frame();
    takeTool(View::kLeafRemover);
    const qm::test::Pixels tapped = frame();
    // The pet's translucent rims (outlines, glows) now show twice, the pet
    // below and its snapshot above: a hair stronger on a few percent of the
    // pixels, invisible to the eye. Anything more is a misplaced snapshot.
    EXPECT_LT(changed(before, tapped, body), 0.02) << "the snapshot hides the change at the tap";
    EXPECT_LT(changed(before, tapped, head), 0.02);

    // One stroke across the middle; the tool ends at its right end.
    path({Vec2{560, 460}, Vec2{840, 460}});
    const qm::test::Pixels stroked = frame();

    // Mid-step the new look is drawn as one flattened picture; drawn layer by
    // layer it must look the same, but for the rounding of the extra pass.
    ASSERT_TRUE(pet().Flat_Look->isVisible());
    unflattenLook(*pet().Flat_Look, *pet().Pet_Look);
    director->step(kFrame);
    const qm::test::Pixels layered = frame();
    EXPECT_LE(qm::test::largestDifference(stroked, layered, body), 2)
        << "the flattened look differs from its layers";
    flattenLook(*pet().Flat_Look, *pet().Pet_Look);
    // Finish with the usual sweep, then wait out the fade and the bursts.
    for (float y : {650.f, 560.f, 460.f, 360.f, 260.f, 160.f})
        path({Vec2{490, y}, Vec2{925, y}}, 30);
    ASSERT_EQ(pet().Active_Tool, View::kBetweenSteps);
    step(4.5f);
    const qm::test::Pixels done = frame();

    const Box inStroke{600, 420, 760, 500}; // well inside the 250-point band, left of the tool
    const Box aboveStroke{500, 630, 930, 690};
    ASSERT_GT(changed(before, done, inStroke), 0.02) << "the leaves must show in the probe boxes";
    ASSERT_GT(changed(before, done, aboveStroke), 0.02);
    EXPECT_LT(changed(stroked, done, inStroke), 0.01) << "along the stroke the new look shows";
    EXPECT_LT(changed(stroked, before, aboveStroke), 0.01) << "away from it the old look stays";
    EXPECT_FALSE(pet().Leaf_Layer->isVisible());
}

// A phone may lose its GPU context while a finger is still rubbing: the
// half-rubbed snapshot and the flattened look beneath it come back exactly,
// and the rub goes on from there.
TEST_F(PetCareRender, ALostContextMidRubComesBackAsTheChildLeftIt) {
    QM_REQUIRE_GL();
    takeTool(View::kTweezers);
    step(1);
    removeSplinters();
    step(4.5f);
    takeTool(View::kLeafRemover);

    auto& in = director->eventDispatcher();
    in.touchBegan(1, {560, 460});
    director->step(kFrame);
    for (float x = 580; x <= 700; x += 20) {
        in.touchMoved(1, {x, 460});
        director->step(kFrame);
    }
    ASSERT_TRUE(pet().Flat_Look->isVisible());
    const Box pet{480, 100, 940, 500};
    const qm::test::Pixels rubbed = frame();

    gl->simulateContextLoss();
    director->step(kFrame);
    EXPECT_LE(qm::test::largestDifference(rubbed, frame(), pet), 1) << "the picture came back changed";

    // Rubbing on after the loss erases the restored snapshot as before.
    for (float x = 720; x <= 840; x += 20) {
        in.touchMoved(1, {x, 460});
        director->step(kFrame);
    }
    in.touchEnded(1, {840, 460});
    director->step(kFrame);
    EXPECT_GT(changed(rubbed, frame(), Box{740, 420, 800, 500}), 0.02) << "the new look shows where rubbed";
}

// Each tool's tap draws the old look into the mask and the new one into its
// flattened picture: each in a frame of its own, so that no frame from the
// tap to the first rub fills more than its budget of 3.5 windows.
TEST_F(PetCareRender, NoFrameOfAToolsTapFillsPastItsBudget) {
    QM_REQUIRE_GL();
    takeTool(View::kTweezers);
    step(1);
    removeSplinters();
    step(4.5f);
    const qm::Size win = director->winSize();
    const double window = double(win.width) * win.height;
    for (int tool : {View::kLeafRemover, View::kSoap}) {
        SCOPED_TRACE(tool);
        const Vec2 slot{512 - 307, 175};
        for (int i = 0; i < 6 * 60 && !(pet().Tool_Menus[size_t(tool)]->position() == slot); ++i)
            director->step(kFrame);
        auto& in = director->eventDispatcher();
        double last = director->renderer().totalStats().pixelsFilled;
        auto frameFill = [&] {
            director->step(kFrame);
            const double now = director->renderer().totalStats().pixelsFilled;
            const double fill = (now - last) / window;
            last = now;
            return fill;
        };
        in.touchBegan(1, slot);
        EXPECT_LE(frameFill(), 3.5);
        in.touchEnded(1, slot);
        ASSERT_EQ(pet().Active_Tool, tool);
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(frameFill(), 3.5) << "frame " << i << " after the take";
        for (float y : {650.f, 560.f, 460.f, 360.f, 260.f, 160.f})
            path({Vec2{490, y}, Vec2{925, y}}, 30);
        ASSERT_EQ(pet().Active_Tool, View::kBetweenSteps);
    }
}
