// The hose's erase-reveal as the child sees it, on real GL (Mesa's software
// rasterizer headless): taking the hose changes nothing on screen, a stroke
// washes the dust off under the jet (170 right of and 50 above the finger)
// and not under the finger, and the finish shows the clean carriage.

#include "game/activities/carriage/Princess_Baggi_View.h"
#include "tests/game/scene_render_fixture.h"

namespace {

using qm::Vec2;
using qm::test::Box;
using qm::test::changed;
using View = Princess_Baggi_View;

class CarriageRender : public qm::test::SceneRenderTest<View> {
protected:
    CarriageRender() { roundMovesUp = true; }
    void tap(Vec2 p) { path({p, p}); }
    static Vec2 button(int tool) { return {512 + 400, 768 - 100 - 120 * float(tool - 1)}; }
};

} // namespace

TEST_F(CarriageRender, TheHoseWashesTheDustOffUnderItsJetOnly) {
    QM_REQUIRE_GL();
    tap(button(View::kJack));
    step(1.1f);
    path({{132, 395}, {511, 280}});
    ASSERT_EQ(view->Active_Tool, View::kBetweenSteps);
    step(4); // zoomed, the jack's burst gone

    const qm::test::Pixels before = frame();
    tap(button(View::kHose));
    step(1.1f);
    const qm::test::Pixels tapped = frame();
    // The cabin on screen after the zoom, clear of the tools' column.
    const Box cabin{200, 380, 640, 700};
    EXPECT_LT(changed(before, tapped, cabin), 0.02) << "the snapshot hides the dust being taken away";

    // One stroke with the finger along y = 600: the jet washes along y = 650.
    path({{60, 600}, {330, 600}});
    const qm::test::Pixels stroked = frame();
    // Both boxes clear of the hose (hanging below and left of the finger) and
    // of the jet (right of it) where the stroke ended.
    const Box underJet{240, 625, 340, 680};
    const Box underFinger{400, 430, 560, 500}; // below the jet's 250-point band
    EXPECT_GT(changed(before, stroked, underJet), 0.1) << "the clean cabin shows along the jet";
    EXPECT_LT(changed(before, stroked, underFinger), 0.02) << "below it the dust stays";

    // The rest of the wash; at the finish the whole cabin is clean.
    path({{30, 640}, {410, 640}});
    path({{410, 500}, {30, 500}, {30, 400}, {410, 400}});
    ASSERT_EQ(view->Active_Tool, View::kBetweenSteps);
    step(2.5f);
    const qm::test::Pixels done = frame();
    EXPECT_GT(changed(before, done, underFinger), 0.1) << "no dust is left once the step is done";
    EXPECT_LT(changed(stroked, done, underJet), 0.02) << "what the stroke washed is the clean carriage";
}
