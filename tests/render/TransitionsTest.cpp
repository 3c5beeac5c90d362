// The six transitions between a red outgoing and a blue incoming scene: only
// red at the start, both mixed on screen in the middle, only blue at the end;
// and each pixel of the wipes, the split columns and the radial wipe as its
// own scene draws it.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Transitions.h"
#include "engine/render/NullRenderer.h"

#include <cmath>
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

// A scene of overlapping patches, some translucent, over a plain ground: a
// part drawn from the wrong place, moved by the wrong amount or cut at the
// wrong edge shows against the scene drawn on its own.
std::unique_ptr<Scene> patchedScene(bool incoming) {
    struct Patch {
        float x, y, w, h;
        Color4B c;
    };
    static const Patch kOut[] = {{100.3f, 50.3f, 300, 200, {0, 200, 0, 255}},
                                 {600, 400, 250, 300, {230, 230, 0, 160}},
                                 {450, 100, 120, 600, {0, 160, 180, 200}}};
    static const Patch kIn[] = {{50.3f, 500.3f, 500, 150, {250, 120, 0, 255}},
                                {700.6f, 80.6f, 200, 500, {120, 0, 200, 200}},
                                {300, 300, 200, 200, {255, 255, 255, 90}}};
    auto scene = incoming ? plainScene({0, 0, 180}) : plainScene({180, 0, 0});
    for (const Patch& p : incoming ? kIn : kOut) {
        auto layer = std::make_unique<ColorLayer>(p.c, Size{p.w, p.h});
        layer->setPosition({p.x, p.y});
        scene->addChild(std::move(layer));
    }
    return scene;
}

// Which scene a pixel of the transition shows, by its centre in pixels of the
// shown scene (origin bottom-left) at progress t, and from how far below
// (a column that slid up shows what was under it).
struct Source {
    enum { In, Out, Either } scene;
    int fromBelow = 0;
};
using Owner = std::function<Source(float cx, float cy, float w, float h, float t)>;

Source wipeAt(float centre, float edge) {
    return {centre < edge ? Source::In : Source::Out};
}

Source splitAt(float cx, float cy, float w, float h, float t) {
    const float e = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    const int shift = int(std::lround(h * e)); // whole pixels at the progress points below
    const int col = int(cx / (w / TransitionSplitCols::kColumns));
    if (col % 2 == 0) return cy < shift ? Source{Source::In} : Source{Source::Out, shift};
    return cy >= h - shift ? Source{Source::In} : Source{Source::Out, -shift};
}

// The rasteriser decides pixels on a slanted edge; those within a pixel of
// the sweep's two rays may go either way.
Source radialAt(float cx, float cy, float w, float h, float t) {
    const float dx = cx - w / 2, dy = cy - h / 2, sweep = 360 * t;
    auto distanceToRay = [&](float deg) {
        const float sx = std::sin(degToRad(deg)), sy = std::cos(degToRad(deg));
        return dx * sx + dy * sy > 0 ? std::abs(dx * sy - dy * sx) : std::hypot(dx, dy);
    };
    if (std::min(distanceToRay(0), distanceToRay(sweep)) < 1) return {Source::Either};
    float angle = std::atan2(dx, dy) * 180 / kPi;
    if (angle < 0) angle += 360;
    return {angle < sweep ? Source::In : Source::Out};
}

struct PixelCase {
    const char* name;
    Factory make;
    Owner owner;
    int width, height; // of the frame the transition starts on
    float t;
    // A resize to resizeW x resizeH at progress t, then on to t2; none when 0.
    int resizeW = 0, resizeH = 0;
    float t2 = 0;
};

const PixelCase kPixelCases[] = {
    {"horizontal", TransitionProgressHorizontal::create,
     [](float cx, float, float w, float, float t) { return wipeAt(cx, w * t); }, 1024, 768, 0.3f},
    {"horizontal, a frame taller than the scene", TransitionProgressHorizontal::create,
     [](float cx, float, float w, float, float t) { return wipeAt(cx, w * t); }, 1024, 768, 0.3f, 1280, 1024,
     0.6f},
    // A pixel centred on the edge goes to the right, as a quad's left edge takes it.
    {"horizontal, the edge through pixel centres", TransitionProgressHorizontal::create,
     [](float cx, float, float w, float, float t) { return wipeAt(cx, w * t); }, 1707, 768, 0.5f},
    {"vertical, two pixels a point", TransitionProgressVertical::create,
     [](float, float cy, float, float h, float t) { return wipeAt(cy, h * t); }, 2048, 1536, 0.6f},
    {"split columns, early", TransitionSplitCols::create, splitAt, 1024, 768, 0.25f},
    {"split columns, on a screen of twice the pixels", TransitionSplitCols::create, splitAt, 1024, 768, 0.25f,
     2048, 1536, 0.5f},
    {"radial, under half", TransitionProgressRadialCW::create, radialAt, 1024, 768, 0.3f},
    {"radial, over half, a frame wider than the scene", TransitionProgressRadialCW::create, radialAt, 1024,
     768, 0.3f, 1366, 768, 0.7f},
};

// Every pixel of a transition frame is the pixel of the scene that shows
// there, as that scene draws on its own on the same frame: no part
// stretched, cut at another edge or left black, on resized and high-DPI
// frames too.
TEST_F(TransitionsTest, EachPixelIsItsScenesOwn) {
    QM_REQUIRE_GL();
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        const int endW = c.resizeW ? c.resizeW : c.width, endH = c.resizeH ? c.resizeH : c.height;
        // Each scene on its own, built on the first frame and shown on the last.
        Pixels ref[2];
        for (int incoming = 0; incoming < 2; ++incoming) {
            director->setFrameSize(c.width, c.height);
            director->replaceScene(patchedScene(incoming));
            director->step(0);
            director->setFrameSize(endW, endH);
            director->step(0);
            ref[incoming] = frame();
        }
        director->setFrameSize(c.width, c.height);
        director->replaceScene(patchedScene(false));
        director->step(0);
        director->replaceScene(c.make(1.0f, patchedScene(true)));
        director->step(0);
        director->step(c.t);
        float t = c.t;
        if (c.resizeW) {
            director->setFrameSize(endW, endH);
            director->step(c.t2 - c.t);
            t = c.t2;
        }
        ASSERT_TRUE(director->isInTransition());
        const Pixels got = frame();
        ASSERT_EQ(got.width, endW);
        ASSERT_EQ(got.height, endH);
        const Rect shown = director->shownPixels();
        int wrong = 0;
        for (int y = 0; y < endH; ++y)
            for (int x = 0; x < endW; ++x) {
                const float cx = x + 0.5f - shown.minX(), cy = y + 0.5f - shown.minY();
                Source src{Source::Out};
                if (cx > 0 && cy > 0 && cx < shown.size.width && cy < shown.size.height)
                    src = c.owner(cx, cy, shown.size.width, shown.size.height, t);
                const Color4B px = got.at(x, y);
                const int fromY = y - src.fromBelow;
                auto matches = [&](int which) {
                    if (fromY < 0 || fromY >= endH) return isColor(px, 0, 0, 0, 1);
                    const Color4B want = ref[which].at(x, fromY);
                    return isColor(px, want.r, want.g, want.b, 1);
                };
                const bool ok = src.scene == Source::Either ? matches(0) || matches(1)
                                                            : matches(src.scene == Source::In ? 1 : 0);
                if (!ok && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
        director->step(1);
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
