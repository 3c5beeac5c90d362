// Pet care's erase-reveal as the child sees it, on real GL (Mesa's software
// rasterizer headless): the tap changes nothing on screen, a stroke uncovers
// the new look along its path only, the finish everywhere.

#include "engine/audio/RecordingAudio.h"
#include "engine/host/RecordingHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Menu.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/app/GameState.h"
#include "tests/render/GlFixture.h"

#include <cstdlib>

namespace {

using qm::Vec2;
using View = PrincessPetCare_View;

struct Box {
    int x0, y0, x1, y1; // window pixels, bottom-left origin, exclusive ends
};

class PetCareRender : public qm::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!gl) return;
        director->setAudio(std::make_unique<qm::RecordingAudio>());
        director->setStore(std::make_unique<qm::MemoryStore>());
        director->setHost(std::make_unique<qm::RecordingHost>());
        director->textures().setAssetsDir(QM_SOURCE_ASSETS);
        auto scene = View::createScene();
        view = static_cast<View*>(scene->children().back().get());
        director->runWithScene(std::move(scene));
        director->step(kFrame);
    }
    void TearDown() override {
        GlTest::TearDown();
        Is_Effect_Sound_Playing = false;
        for (const FrameConfig* c : frames::all)
            if (c->panel) *c->panel = nullptr;
    }

    void step(float sec) {
        for (int i = 0, n = int(sec * 60 + 0.5f); i < n; ++i) director->step(kFrame);
    }
    void path(std::initializer_list<Vec2> points, float speed = 20) {
        auto& in = director->eventDispatcher();
        auto it = points.begin();
        Vec2 p = *it;
        in.touchBegan(1, p);
        director->step(kFrame);
        for (++it; it != points.end(); ++it) {
            const Vec2 from = p, to = *it;
            const int n = std::max(1, int(from.distance(to) / speed));
            for (int k = 1; k <= n; ++k) {
                p = from + (to - from) * (float(k) / n);
                in.touchMoved(1, p);
                director->step(kFrame);
            }
        }
        in.touchEnded(1, p);
        director->step(kFrame);
    }
    void takeTool(int tool) {
        const Vec2 slot{512 - 307, 175};
        for (int i = 0; i < 6 * 60 && !(view->Tool_Menus[size_t(tool)]->position() == slot); ++i) director->step(kFrame);
        path({slot, slot});
        ASSERT_EQ(view->Active_Tool, tool);
    }
    void removeSplinters() {
        for (qm::Sprite* g : view->Body_Glass) {
            const Vec2 finger = g->position() + Vec2{80, -70};
            path({finger, finger, Vec2{512 - 307 + 80, 175 - 70}});
        }
    }

    // Share of the box's pixels whose colour differs between two frames.
    static double changed(const qm::test::Pixels& a, const qm::test::Pixels& b, Box box) {
        int n = 0, total = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const qm::Color4B p = a.at(x, y), q = b.at(x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                n += d > 12;
                ++total;
            }
        return double(n) / total;
    }

    static constexpr float kFrame = 1 / 60.f;
    View* view = nullptr;
};

} // namespace

TEST_F(PetCareRender, TheLeafStrokeUncoversTheNewLookAlongItsPathOnly) {
    QM_REQUIRE_GL();
    takeTool(View::kTweezers);
    step(1);
    removeSplinters();
    ASSERT_EQ(view->Active_Tool, View::kBetweenSteps);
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
    // Finish with the usual sweep, then wait out the fade and the bursts.
    for (float y : {650.f, 560.f, 460.f, 360.f, 260.f, 160.f}) path({Vec2{490, y}, Vec2{925, y}}, 30);
    ASSERT_EQ(view->Active_Tool, View::kBetweenSteps);
    step(4.5f);
    const qm::test::Pixels done = frame();

    const Box inStroke{600, 420, 760, 500}; // well inside the 250-point band, left of the tool
    const Box aboveStroke{500, 630, 930, 690};
    ASSERT_GT(changed(before, done, inStroke), 0.02) << "the leaves must show in the probe boxes";
    ASSERT_GT(changed(before, done, aboveStroke), 0.02);
    EXPECT_LT(changed(stroked, done, inStroke), 0.01) << "along the stroke the new look shows";
    EXPECT_LT(changed(stroked, before, aboveStroke), 0.01) << "away from it the old look stays";
    EXPECT_FALSE(view->Leaf_Layer->isVisible());
}
