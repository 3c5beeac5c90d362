// The plantation as the child sees it, on real GL (Mesa's software rasterizer
// headless): the cut weeds leave lawn behind, the axe raises a bed exactly
// where its hint glowed, and the sky stays out of sight until the end.

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Sprite.h"
#include "engine/host/RecordingHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Menu.h"
#include "game/activities/plantation/Plantation_View.h"
#include "game/app/GameState.h"
#include "tests/render/GlFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using qm::Vec2;
using View = Plantation_View;

struct Box {
    int x0, y0, x1, y1; // window pixels, bottom-left origin, exclusive ends
};

class PlantationRender : public qm::test::GlTest {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // After a play's worth of software-GL drawing, LeakSanitizer's check
        // at process exit can crash reading the thread-local blocks of Mesa's
        // threads (seen under ctest). The scene's rules run under the
        // sanitizers in the null-renderer tests; this one is about pixels.
        GTEST_SKIP() << "GL pixels are checked in the plain build";
#endif
        GlTest::SetUp();
        if (!gl) return;
        director->setAudio(std::make_unique<qm::RecordingAudio>());
        director->setStore(std::make_unique<qm::MemoryStore>());
        director->setHost(std::make_unique<qm::RecordingHost>());
        director->textures().setAssetsDir(QM_SOURCE_ASSETS);
        director->random().seed(1);
        auto scene = View::createScene();
        view = static_cast<View*>(scene->children().back().get());
        director->runWithScene(std::move(scene));
        director->step(kFrame);
    }
    void TearDown() override {
        if (director) director->eventDispatcher().setEnabled(true);
        GlTest::TearDown();
        Is_Effect_Sound_Playing = false;
        for (const FrameConfig* c : frames::all)
            if (c->panel) *c->panel = nullptr;
    }

    void step(float sec) {
        for (int i = 0, n = int(sec * 60 + 0.5f); i < n; ++i)
            director->step(kFrame);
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

    static double changed(const qm::test::Pixels& a, const qm::test::Pixels& b, Box box) {
        int n = 0, total = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const qm::Color4B p = a.at(x, y), q = b.at(x, y);
                n += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 12;
                ++total;
            }
        return double(n) / total;
    }

    static constexpr float kFrame = 1 / 60.f;
    View* view = nullptr;
};

} // namespace

TEST_F(PlantationRender, TheAxeRaisesTheBedWhereItsHintGlowed) {
    QM_REQUIRE_GL();
    const qm::test::Pixels start = frame();
    // The sky is hidden: where the clouds wait, the picture is the background's.
    const qm::Color4B sky = start.at(187, 700);
    EXPECT_GT(sky.b, sky.r) << "blue sky above the cloud's place";

    tap(button(view->JadvaCutter_Menu));
    step(1.1f);
    for (int k = 1; k <= View::kWeedCount; ++k) {
        const Vec2 finger = view->Jadvu[size_t(k)]->position() + Vec2{70, 0};
        slide(finger + Vec2{30, 0}, finger);
        tap(finger);
    }
    ASSERT_EQ(view->Grass_Cut_Count, 20);
    step(2.5f); // the cutter gone, the weeds faded, the praise burst over
    const qm::test::Pixels lawn = frame();
    const Box weedPatch{60, 200, 300, 360};
    EXPECT_GT(changed(start, lawn, weedPatch), 0.2) << "the weeds went";

    tap(button(view->Kuhadi_Menu));
    step(1.1f);
    const Vec2 bed = view->Kyaro[1]->position();
    slide(bed + Vec2{40, 0}, bed);
    for (int k = 0; k < 5; ++k) {
        tap(bed);
        step(0.7f);
    }
    ASSERT_EQ(view->Kyaro[1]->tag(), 3);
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
