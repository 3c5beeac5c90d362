// Horse care's erase-reveal as the child sees it, on real GL (Mesa's
// software rasterizer headless): picking up a grooming tool changes nothing
// on screen, a stroke uncovers the horse's next look along its path and
// nowhere else, and the uncovered look lines up with the rest of the horse.

#include "engine/core/RenderTexture.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "game/kit/EraseReveal.h"
#include "tests/game/horsecare_access.h"
#include "tests/game/scene_render_fixture.h"

namespace {

using qm::Vec2;
using qm::test::Box;
using qm::test::changed;
using View = PrincessHourseCare_View;

class HorseCareRender : public qm::test::SceneRenderTest<View> {
protected:
    // The scene's private state and nodes.
    PrincessHourseCare_ViewTestAccess horse() const { return PrincessHourseCare_ViewTestAccess(*view); }
};

} // namespace

TEST_F(HorseCareRender, TheLeafStrokeUncoversTheCleanCoatAlongItsPathOnly) {
    QM_REQUIRE_GL();
    // Straight to the horse, the stable as its five steps leave it (those
    // steps are played elsewhere): dust and webs faded out, the cart and the
    // dung gone, the grass grown.
    horse().Active_Tool = View::kBetweenSteps;
    for (qm::Node* gone : {(qm::Node*)horse().Cart, (qm::Node*)horse().Tools[View::kDungPicker]})
        gone->setPosition(-500, 0);
    for (qm::Sprite* piece : horse().Dung)
        piece->setPosition(-500, 0);
    for (qm::Sprite* filled : horse().Cart_Slots)
        filled->setVisible(false);
    for (qm::Sprite* s : {horse().Floor_Dust, horse().Wall_Dust})
        s->setOpacity(0);
    for (qm::Sprite* w : horse().Spider_Webs)
        w->setOpacity(0);
    for (qm::Sprite* g : horse().Grass_Tufts)
        g->setOpacity(255);
    view->Create_Character(0);
    view->Tool_Entry_Effect1(View::kLeafRemover);
    step(3.2f);
    const Vec2 slot = horse().toolSlot();
    ASSERT_EQ(horse().Tools[View::kLeafRemover]->position(), slot);

    // The eye blinks on its own and the tool is drawn where it is held;
    // both are left out of every comparison.
    const Box band{240, 330, 520, 390};  // well inside the brush's solid middle
    const Box above{180, 500, 610, 690}; // mane and back, away from the stroke
    const Box below{180, 60, 760, 220};  // the legs
    const qm::test::Pixels before = frame();
    path({slot, slot});
    ASSERT_EQ(horse().Active_Tool, View::kLeafRemover);
    ASSERT_FALSE(horse().Horse_Leaves->isVisible());
    const qm::test::Pixels picked = frame();
    // The snapshot holds the opaque background too, so it hides the live
    // picture below it completely: nothing may change, not even a rim.
    for (Box b : {band, above, below})
        EXPECT_LT(changed(before, picked, b), 0.002) << "the snapshot lines up";

    // One stroke across the body; the brush erases 125 points round the
    // finger, the tool ends far right of the boxes.
    path({Vec2{200, 360}, Vec2{980, 360}});
    const qm::test::Pixels stroked = frame();
    // What the horse looks like now, without any snapshot over it.
    horse().Mask_Texture->setVisible(false);
    director->step(kFrame);
    const qm::test::Pixels clean = frame();
    // The clean coat is one flattened picture while the step lasts; drawn
    // layer by layer it must look the same, but for the extra pass's rounding.
    ASSERT_TRUE(horse().Horse_Flat->isVisible());
    unflattenLook(*horse().Horse_Flat, *horse().Horse_Look);
    director->step(kFrame);
    const qm::test::Pixels layered = frame();
    for (Box b : {band, above, below})
        EXPECT_LE(qm::test::largestDifference(clean, layered, b), 2)
            << "the flattened horse differs from its layers";
    flattenLook(*horse().Horse_Flat, *horse().Horse_Look);
    horse().Mask_Texture->setVisible(true);

    for (Box b : {band, above, below})
        ASSERT_GT(changed(before, clean, b), 0.01)
            << "leaves must lie in each box for the test to mean anything";
    EXPECT_LT(changed(stroked, clean, band), 0.002) << "along the stroke the clean coat shows";
    EXPECT_LT(changed(stroked, before, above), 0.002) << "away from it the leaves stay";
    EXPECT_LT(changed(stroked, before, below), 0.002);
}

// The horse's pictures go to the GPU a frame's budget at a time once the
// stable is clean, so the frame it comes in on under the black uploads
// nothing, and nor does a later tool's change (the foam, the water).
TEST_F(HorseCareRender, TheHorsesPicturesAreUploadedBeforeItComesIn) {
    QM_REQUIRE_GL();
    // The grass step with two tufts grown, the sack in hand.
    for (int i = 0; i < 2; ++i) {
        horse().Grass_Tufts[size_t(i)]->setOpacity(255);
        horse().Grass_Tufts[size_t(i)]->setTag(View::kCarried);
    }
    horse().Grass_Count = 2;
    horse().Active_Tool = View::kGrassSack;
    horse().Tools[View::kGrassSack]->setOpacity(View::kTaken);
    // The sack's seeds fall 100 left of and 100 below the finger.
    const Vec2 finger = horse().Grass_Tufts[2]->position() + Vec2{100, 100};
    auto& in = director->eventDispatcher();
    in.touchBegan(1, finger);
    director->step(kFrame);
    for (int k = 0; k < 300 && horse().Active_Tool != View::kBetweenSteps; ++k) {
        in.touchMoved(1, finger + Vec2{k % 2 ? 4.f : -4.f, 0});
        director->step(kFrame);
    }
    in.touchEnded(1, finger);
    ASSERT_EQ(horse().Active_Tool, View::kBetweenSteps) << "the grass step ends";

    auto uploaded = [&] { return director->renderer().totalStats().bytesUploaded; };
    int frames = 0;
    while (!horse().Horse) {
        ASSERT_LT(++frames, 4 * 60) << "the horse comes in";
        const size_t before = uploaded();
        director->step(kFrame);
        if (!horse().Horse)
            EXPECT_LE(uploaded() - before, qm::Director::kPictureBytesPerFrame) << "frame " << frames;
        else
            EXPECT_EQ(uploaded() - before, 0u) << "the horse's arrival uploads nothing";
    }
    for (qm::Sprite* s : {horse().Horse, horse().Horse_Eye, horse().Horse_Dust, horse().Horse_Dust2,
                          horse().Horse_Leaves, horse().Horse_Water, horse().Horse_Foam})
        EXPECT_TRUE(gl->isResident(*s->texture())) << s->texture()->name();
}
