// The hose's erase-reveal as the child sees it, on real GL (Mesa's software
// rasterizer headless): taking the hose changes nothing on screen, a stroke
// washes the dust off under the jet (170 right of and 50 above the finger)
// and not under the finger, and the finish shows the clean carriage; the
// carriage's flattened picture looks like its layers, and the decoration
// goes on with the very coach the cleaning left.

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/activities/dressup/Princess_BaggiDressUp_View.h"
#include "game/kit/EraseReveal.h"
#include "tests/game/carriage_access.h"
#include "tests/game/scene_render_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

using qm::Vec2;
using qm::test::Box;
using qm::test::changed;
using View = Princess_Baggi_View;

class CarriageRender : public qm::test::SceneRenderTest<View> {
protected:
    // The scene's private state and nodes.
    Princess_Baggi_ViewTestAccess carriage() const { return Princess_Baggi_ViewTestAccess(*view); }
    CarriageRender() { roundMovesUp = true; }
    void tap(Vec2 p) { path({p, p}); }
    static Vec2 button(int tool) { return {512 + 400, 768 - 100 - 120 * float(tool - 1)}; }

    // The frame as it shows, then drawn with the carriage's own layers
    // instead of its flattened picture: the largest difference of a channel.
    int flatAgainstLayered(Box box) {
        const qm::test::Pixels flat = frame();
        unflattenLook(*carriage().Flat_Look, *carriage().Carriage_Look);
        director->step(kFrame);
        const qm::test::Pixels layered = frame();
        flattenLook(*carriage().Flat_Look, *carriage().Carriage_Look);
        int worst = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const qm::Color4B p = flat.at(x, y), q = layered.at(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return worst;
    }
};

} // namespace

TEST_F(CarriageRender, TheHoseWashesTheDustOffUnderItsJetOnly) {
    QM_REQUIRE_GL();
    tap(button(View::kJack));
    step(1.1f);
    path({{132, 395}, {511, 280}});
    ASSERT_EQ(carriage().Active_Tool, View::kBetweenSteps);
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
    ASSERT_EQ(carriage().Active_Tool, View::kBetweenSteps);
    step(2.5f);
    const qm::test::Pixels done = frame();
    EXPECT_GT(changed(before, done, underFinger), 0.1) << "no dust is left once the step is done";
    EXPECT_LT(changed(stroked, done, underJet), 0.02) << "what the stroke washed is the clean carriage";
}

// While the hose washes and while the popup is open the carriage shows as
// one flattened picture; drawn layer by layer it looks the same, but for the
// rounding of the extra pass.
TEST_F(CarriageRender, TheFlattenedCarriageLooksLikeItsLayers) {
    QM_REQUIRE_GL();
    tap(button(View::kJack));
    step(1.1f);
    path({{132, 395}, {511, 280}});
    step(4);
    tap(button(View::kHose));
    step(1.1f);
    path({{60, 600}, {330, 600}});
    ASSERT_TRUE(carriage().Flat_Look->isVisible());
    const Box window{0, 0, 1024, 768};
    EXPECT_LE(flatAgainstLayered(window), 2) << "mid-wash";

    // The popup opened over the carriage before its wheels show mended: the
    // picture change under the popup is flattened as well.
    path({{30, 640}, {410, 640}});
    path({{410, 500}, {30, 500}, {30, 400}, {410, 400}});
    ASSERT_EQ(carriage().Active_Tool, View::kBetweenSteps);
    ASSERT_FALSE(carriage().Flat_Look->isVisible());
    step(2);
    carriage().Stage = View::kStageRepaired;
    tap({512 - 231 * 0.95f + 110, 384 + 18 * 0.95f + 100});
    ASSERT_EQ(carriage().Stage, View::kStageSewing);
    step(1.1f);
    ASSERT_TRUE(carriage().Flat_Look->isVisible());
    const qm::test::Pixels broken = frame();
    carriage().Wheel_To_Finish = 3;
    view->WheelComplete(0);
    director->step(kFrame);
    ASSERT_TRUE(carriage().Flat_Look->isVisible());
    // Front wheel 1 as it shows left of the popup panel, under the dim.
    const Box wheel1{146, 200, 170, 350};
    EXPECT_GT(changed(broken, frame(), wheel1), 0.05) << "the mended wheel shows in the picture";
    EXPECT_LE(flatAgainstLayered(window), 2) << "under the popup";
}

// The coach the child has cleaned is the coach the decoration shows at its
// start, 60 points right of and 45 below where the cleaning left it (clear
// of the category column, on the road beside the pony).
TEST_F(CarriageRender, TheDecorationStartsWithTheCleanedCoach) {
    QM_REQUIRE_GL();
    // The cleaning's end, set directly: zoomed, washed, mended, door open.
    carriage().Carriage_Layer->setScale(0.95f);
    carriage().Carriage_Layer->setPosition(110, 100);
    carriage().Carriage_Dust->setVisible(false);
    carriage().Curtain_Dust->setVisible(false);
    for (qm::Sprite* g : carriage().Glass)
        g->setVisible(false);
    for (qm::Sprite* g : carriage().Wheel_Grass)
        g->setVisible(false);
    carriage().Wheel_To_Finish = 3;
    view->WheelComplete(0);
    step(0.1f);
    const qm::test::Pixels cleaned = frame();
    // Where the scenery shows through (between the spokes, round the crown)
    // the two scenes differ; only the coach's own pixels are compared.
    carriage().Carriage_Layer->setVisible(false);
    step(0.1f);
    const qm::test::Pixels scenery = frame();

    director->replaceScene(Princess_BaggiDressUp_View::createScene());
    step(0.5f);
    const qm::test::Pixels decorated = frame();

    struct Part {
        const char* name;
        Box cleaned; // as the cleaning shows it; the decoration's lies (60, -45) from it
    };
    const Part parts[] = {
        {"the left window and panel", {195, 433, 323, 618}},
        {"the open door and its curtain", {380, 420, 590, 600}},
        {"front wheel 1", {150, 190, 320, 360}},
        {"the crown", {380, 720, 470, 760}},
    };
    for (const Part& p : parts) {
        int differing = 0, total = 0;
        for (int y = p.cleaned.y0; y < p.cleaned.y1; ++y)
            for (int x = p.cleaned.x0; x < p.cleaned.x1; ++x) {
                const qm::Color4B a = cleaned.at(x, y), b = decorated.at(x + 60, y - 45),
                                  s = scenery.at(x, y);
                if (std::max({std::abs(a.r - s.r), std::abs(a.g - s.g), std::abs(a.b - s.b)}) <= 24) continue;
                differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
                ++total;
            }
        ASSERT_GT(total, 0) << p.name;
        // The cleaning scales the pictures when it draws them, the
        // decoration's come drawn at that size: thin lines differ a little.
        EXPECT_LT(double(differing) / total, 0.1) << p.name;
    }
}
