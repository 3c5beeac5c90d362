// Horse care's erase-reveal as the child sees it, on real GL (Mesa's
// software rasterizer headless): picking up a grooming tool changes nothing
// on screen, a stroke uncovers the horse's next look along its path and
// nowhere else, and the uncovered look lines up with the rest of the horse.

#include "engine/audio/RecordingAudio.h"
#include "engine/core/RenderTexture.h"
#include "engine/host/RecordingHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "game/app/GameState.h"
#include "tests/render/GlFixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

using qm::Vec2;
using View = PrincessHourseCare_View;

struct Box {
    int x0, y0, x1, y1; // window pixels, bottom-left origin, exclusive ends
};

class HorseCareRender : public qm::test::GlTest {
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

TEST_F(HorseCareRender, TheLeafStrokeUncoversTheCleanCoatAlongItsPathOnly) {
    QM_REQUIRE_GL();
    // Straight to the horse, the stable as its five steps leave it (those
    // steps are played elsewhere): dust and webs faded out, the cart and the
    // dung gone, the grass grown.
    view->Active_Tool = View::kBetweenSteps;
    for (qm::Node* gone : {(qm::Node*)view->Cart, (qm::Node*)view->Tools[View::kDungPicker]})
        gone->setPosition(-500, 0);
    for (qm::Sprite* piece : view->Dung)
        piece->setPosition(-500, 0);
    for (qm::Sprite* filled : view->Cart_Slots)
        filled->setVisible(false);
    for (qm::Sprite* s : {view->Floor_Dust, view->Wall_Dust})
        s->setOpacity(0);
    for (qm::Sprite* w : view->Spider_Webs)
        w->setOpacity(0);
    for (qm::Sprite* g : view->Grass_Tufts)
        g->setOpacity(255);
    view->Create_Character(0);
    view->Tool_Entry_Effect1(View::kLeafRemover);
    step(3.2f);
    const Vec2 slot = view->toolSlot();
    ASSERT_EQ(view->Tools[View::kLeafRemover]->position(), slot);

    // The eye blinks on its own and the tool is drawn where it is held;
    // both are left out of every comparison.
    const Box band{240, 330, 520, 390};  // well inside the brush's solid middle
    const Box above{180, 500, 610, 690}; // mane and back, away from the stroke
    const Box below{180, 60, 760, 220};  // the legs
    const qm::test::Pixels before = frame();
    path({slot, slot});
    ASSERT_EQ(view->Active_Tool, View::kLeafRemover);
    ASSERT_FALSE(view->Horse_Leaves->isVisible());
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
    view->Mask_Texture->setVisible(false);
    director->step(kFrame);
    const qm::test::Pixels clean = frame();
    view->Mask_Texture->setVisible(true);

    for (Box b : {band, above, below})
        ASSERT_GT(changed(before, clean, b), 0.01)
            << "leaves must lie in each box for the test to mean anything";
    EXPECT_LT(changed(stroked, clean, band), 0.002) << "along the stroke the clean coat shows";
    EXPECT_LT(changed(stroked, before, above), 0.002) << "away from it the leaves stay";
    EXPECT_LT(changed(stroked, before, below), 0.002);
}
