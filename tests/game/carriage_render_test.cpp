// The hose's erase-reveal as the child sees it, on real GL (Mesa's software
// rasterizer headless): taking the hose changes nothing on screen, a stroke
// washes the dust off under the jet (170 right of and 50 above the finger)
// and not under the finger, and the finish shows the clean carriage.

#include "engine/audio/RecordingAudio.h"
#include "engine/host/RecordingHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/app/GameState.h"
#include "tests/render/GlFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using qm::Vec2;
using View = Princess_Baggi_View;

struct Box {
    int x0, y0, x1, y1; // window pixels, bottom-left origin, exclusive ends
};

class CarriageRender : public qm::test::GlTest {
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
        for (int i = 0, n = int(sec * 60 + 0.5f); i < n; ++i)
            director->step(kFrame);
    }
    void path(std::initializer_list<Vec2> points, float speed = 20) {
        auto& in = director->eventDispatcher();
        auto it = points.begin();
        Vec2 p = *it;
        in.touchBegan(1, p);
        director->step(kFrame);
        for (++it; it != points.end(); ++it) {
            const Vec2 from = p, to = *it;
            const int n = std::max(1, int(std::ceil(from.distance(to) / speed)));
            for (int k = 1; k <= n; ++k) {
                p = from + (to - from) * (float(k) / n);
                in.touchMoved(1, p);
                director->step(kFrame);
            }
        }
        in.touchEnded(1, p);
        director->step(kFrame);
    }
    void tap(Vec2 p) { path({p, p}); }
    static Vec2 button(int tool) { return {512 + 400, 768 - 100 - 120 * float(tool - 1)}; }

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
