// The plantation as the child sees it, on real GL (Mesa's software rasterizer
// headless): the cut weeds leave lawn behind, the axe raises a bed exactly
// where its hint glowed, and the sky stays out of sight until the end.

#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/activities/plantation/Plantation_View.h"
#include "tests/game/plantation_access.h"
#include "tests/game/scene_render_fixture.h"

namespace {

using qm::Vec2;
using qm::test::Box;
using qm::test::changed;
using View = Plantation_View;
using Garden = Plantation_ViewTestAccess;

class PlantationRender : public qm::test::SceneRenderTest<View> {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // After a play's worth of software-GL drawing, LeakSanitizer's check
        // at process exit can crash reading the thread-local blocks of Mesa's
        // threads (seen under ctest). The scene's rules run under the
        // sanitizers in the null-renderer tests; this one is about pixels.
        GTEST_SKIP() << "GL pixels are checked in the plain build";
#endif
        SceneRenderTest::SetUp();
    }
    void beforeScene() override {
        director->random().seed(1);
    }
    void TearDown() override {
        if (director) director->eventDispatcher().setEnabled(true);
        SceneRenderTest::TearDown();
    }
    void tap(Vec2 p) {
        director->eventDispatcher().touchBegan(1, p);
        director->step(kFrame);
        director->eventDispatcher().touchEnded(1, p);
        director->step(kFrame);
    }
    void slide(Vec2 from, Vec2 to) {
        auto& in = director->eventDispatcher();
        in.touchBegan(1, from);
        director->step(kFrame);
        for (int k = 1; k <= 4; ++k) {
            in.touchMoved(1, from + (to - from) * (k / 4.f));
            director->step(kFrame);
        }
        in.touchEnded(1, to);
        director->step(kFrame);
    }
    Vec2 button(const qm::Menu* m) const {
        return m->parent()->convertToWorldSpace(m->position());
    }
};

} // namespace

TEST_F(PlantationRender, TheAxeRaisesTheBedWhereItsHintGlowed) {
    QM_REQUIRE_GL();
    Garden garden(*view);
    const qm::test::Pixels start = frame();
    // The sky is hidden: where the clouds wait, the picture is the background's.
    const qm::Color4B sky = start.at(187, 700);
    EXPECT_GT(sky.b, sky.r) << "blue sky above the cloud's place";

    tap(button(garden.JadvaCutter_Menu));
    step(1.1f);
    for (int k = 1; k <= Garden::kWeedCount; ++k) {
        const Vec2 finger = garden.Jadvu[size_t(k)]->position() + Vec2{70, 0};
        slide(finger + Vec2{30, 0}, finger);
        tap(finger);
    }
    ASSERT_EQ(garden.Grass_Cut_Count, 20);
    step(2.5f); // the cutter gone, the weeds faded, the praise burst over
    const qm::test::Pixels lawn = frame();
    const Box weedPatch{60, 200, 300, 360};
    EXPECT_GT(changed(start, lawn, weedPatch), 0.2) << "the weeds went";

    tap(button(garden.Kuhadi_Menu));
    step(1.1f);
    const Vec2 bed = garden.Kyaro[1]->position();
    slide(bed + Vec2{40, 0}, bed);
    for (int k = 0; k < 5; ++k) {
        tap(bed);
        step(0.7f);
    }
    ASSERT_EQ(garden.Kyaro[1]->tag(), 3);
    // The axe to the far right, then the chime's burst runs out.
    slide(Vec2{980, 600}, Vec2{1000, 600});
    step(2.0f);
    const qm::test::Pixels made = frame();
    const int bx = int(bed.x), by = int(bed.y);
    const Box onBed{bx - 60, by - 30, bx + 60, by + 30};
    // Beyond the bed's left rim (94 points out) and its hint's glow (117).
    const Box leftOfBed{bx - 128, by - 30, bx - 119, by + 30};
    EXPECT_GT(changed(lawn, made, onBed), 0.7) << "the bed covers its place";
    EXPECT_LT(changed(lawn, made, leftOfBed), 0.05) << "and stays inside it";
    // The grass on the bed is green turf.
    const qm::Color4B turf = made.at(bx, by);
    EXPECT_GT(turf.g, turf.r);
    EXPECT_GT(turf.g, turf.b);
}
