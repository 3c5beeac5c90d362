// The six transitions between a red outgoing and a blue incoming scene: only
// red at the start, both mixed on screen in the middle, only blue at the end.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Transitions.h"
#include "engine/render/NullRenderer.h"

#include <functional>
#include <set>

namespace qm::test {
namespace {

using Factory = std::function<std::unique_ptr<TransitionScene>(float, std::unique_ptr<Scene>)>;

std::unique_ptr<Scene> plainScene(Color3B c) {
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ColorLayer>(Color4B{c.r, c.g, c.b, 255}));
    return scene;
}

bool reddish(Color4B c) {
    return c.r > 60 && c.g < 30 && c.b < 30;
}
bool bluish(Color4B c) {
    return c.b > 60 && c.r < 30 && c.g < 30;
}

enum class Expect { Red, Blue, Black };

struct Probe {
    float fx, fy; // fraction of the window
    Expect colour;
};

struct Case {
    const char* name;
    Factory make;
    float midT;
    std::vector<Probe> probes; // at midT
};

const Case kCases[] = {
    {"split columns",
     TransitionSplitCols::create,
     0.5f,
     // Column 0 slides up, column 1 down; each has moved half the height.
     {{0.15f, 0.25f, Expect::Blue},
      {0.15f, 0.75f, Expect::Red},
      {0.5f, 0.75f, Expect::Blue},
      {0.5f, 0.25f, Expect::Red},
      {0.85f, 0.25f, Expect::Blue}}},
    {"horizontal progress",
     TransitionProgressHorizontal::create,
     0.5f,
     {{0.25f, 0.5f, Expect::Blue}, {0.75f, 0.5f, Expect::Red}}},
    {"vertical progress",
     TransitionProgressVertical::create,
     0.5f,
     {{0.5f, 0.25f, Expect::Blue}, {0.5f, 0.75f, Expect::Red}}},
    {"angular zoom flip",
     TransitionZoomFlipAngular::create,
     0.5f,
     {{0.5f, 0.5f, Expect::Blue}, {0.02f, 0.02f, Expect::Black}, {0.98f, 0.98f, Expect::Black}}},
    {"clockwise radial",
     TransitionProgressRadialCW::create,
     0.5f,
     {{0.75f, 0.5f, Expect::Blue}, {0.25f, 0.5f, Expect::Red}}},
    {"clockwise radial, a quarter in",
     TransitionProgressRadialCW::create,
     0.25f,
     {{0.75f, 0.75f, Expect::Blue},
      {0.25f, 0.75f, Expect::Red},
      {0.75f, 0.25f, Expect::Red},
      {0.55f, 0.95f, Expect::Blue},
      {0.45f, 0.95f, Expect::Red}}},
};

using TransitionsTest = GlTest;

TEST_F(TransitionsTest, EachMixesBothScenesOnlyWhileItRuns) {
    QM_REQUIRE_GL();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        director->replaceScene(plainScene({255, 0, 0}));
        director->step(0);
        director->replaceScene(c.make(1.0f, plainScene({0, 0, 255})));

        director->step(0);
        ASSERT_TRUE(director->isInTransition());
        Pixels start = frame();
        EXPECT_GT(start.share(reddish), 0.99);
        EXPECT_EQ(start.share(bluish), 0);

        director->step(c.midT);
        Pixels mid = frame();
        EXPECT_GT(mid.share(reddish), 0.01);
        EXPECT_GT(mid.share(bluish), 0.01);
        for (const Probe& p : c.probes) {
            Color4B px = mid.at(int(p.fx * mid.width), int(p.fy * mid.height));
            int r = p.colour == Expect::Red ? 255 : 0, b = p.colour == Expect::Blue ? 255 : 0;
            EXPECT_TRUE(looksLike(px, r, 0, b)) << "at " << p.fx << ", " << p.fy;
        }

        director->step(1.0f - c.midT);
        EXPECT_FALSE(director->isInTransition());
        Pixels end = frame();
        EXPECT_EQ(end.share(reddish), 0);
        EXPECT_GT(end.share(bluish), 0.99);
    }
}

// Through black: darkened red a quarter in, black at half time, darkened blue
// three quarters in.
TEST_F(TransitionsTest, FadeGoesThroughBlack) {
    QM_REQUIRE_GL();
    director->runWithScene(plainScene({255, 0, 0}));
    director->step(0);
    director->replaceScene(TransitionFade::create(1.0f, plainScene({0, 0, 255})));
    director->step(0);
    EXPECT_TRUE(looksLike(frame().at(512, 384), 255, 0, 0));
    struct Step {
        float dt;
        int r, b;
    } steps[] = {{0.25f, 128, 0}, {0.25f, 0, 0}, {0.25f, 0, 128}, {0.25f, 0, 255}};
    float t = 0;
    for (const Step& s : steps) {
        director->step(s.dt);
        t += s.dt;
        SCOPED_TRACE("t = " + std::to_string(t));
        Pixels p = frame();
        EXPECT_TRUE(looksLike(p.at(512, 384), s.r, 0, s.b, 255, 4));
        EXPECT_TRUE(looksLike(p.at(3, 760), s.r, 0, s.b, 255, 4));
    }
    EXPECT_FALSE(director->isInTransition());
}

// Under the null renderer every transition runs to its end, draws its scenes
// through at most two targets made once, and hands over the incoming scene.
TEST(TransitionsNullTest, RunToTheEndWithTwoTargetsAtMost) {
    const Factory all[] = {TransitionFade::create,
                           TransitionSplitCols::create,
                           TransitionProgressHorizontal::create,
                           TransitionProgressVertical::create,
                           TransitionZoomFlipAngular::create,
                           TransitionProgressRadialCW::create};
    for (const Factory& make : all) {
        Director director;
        auto* null = static_cast<NullRenderer*>(&director.renderer());
        director.runWithScene(plainScene({255, 0, 0}));
        director.step(0);
        auto in = plainScene({0, 0, 255});
        Scene* inRaw = in.get();
        director.replaceScene(make(0.5f, std::move(in)));
        std::set<const Texture*> targets;
        for (int i = 0; i < 40 && (i == 0 || director.isInTransition()); ++i) {
            director.step(1.0f / 60);
            for (const RecordedDraw& d : null->targetDraws())
                targets.insert(d.target);
            null->clearTargetLog();
            EXPECT_FALSE(null->draws().empty()) << "frame " << i;
        }
        EXPECT_FALSE(director.isInTransition());
        EXPECT_EQ(director.runningScene(), inRaw);
        EXPECT_LE(targets.size(), 2u);
    }
}

} // namespace
} // namespace qm::test
