// The edge a rub leaves, on real GL with the real brush: children sweep in
// straight lines, and the reveal must not come out cut as if by a ruler.

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/render/TextureCache.h"

#include "game/kit/EraseReveal.h"
#include "game/kit/RevealStep.h"
#include "tests/game/scene_render_fixture.h"
#include "tests/render/GlFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using qm::Vec2;

class EraseRevealRender : public qm::test::GlTest {
protected:
    EraseMask* mask = nullptr;
    qm::Sprite* brush = nullptr;

    void build() {
        director->textures().setAssetsDir(QM_SOURCE_ASSETS);
        auto scene = std::make_unique<qm::Scene>();
        auto layer = std::make_unique<qm::Layer>();
        mask = addEraseMask(*layer, director->winSize(), 3);
        brush = addEraserBrush(*layer);
        scene->addChild(std::move(layer));
        director->runWithScene(std::move(scene));
        director->step(0);
        mask->clear(1, 1, 1, 1);
    }
    // A finger along a straight line, 8 points a move, as a drag reports it.
    void rub(Vec2 from, Vec2 to, float scale) {
        const float length = from.distance(to);
        qm::Touch t;
        t.location = from;
        for (float s = 8; s <= length; s += 8) {
            t.previousLocation = t.location;
            t.location = from + (to - from) * (s / length);
            eraseStroke(*mask, *brush, t, {0, 0}, scale);
        }
    }
    // How far from the line the mask is rubbed down below `left` of its
    // alpha, at each point of it (-1 where nothing is).
    std::vector<int> reach(const qm::test::Pixels& px, Vec2 from, Vec2 to, Vec2 side, int left = 128) {
        const float length = from.distance(to);
        std::vector<int> out;
        for (float s = 0; s <= length; s += 1) {
            const Vec2 on = from + (to - from) * (s / length);
            int r = -1;
            for (int k = 0; k < 200; ++k) {
                const Vec2 p = on + side * float(k);
                if (p.x < 0 || p.y < 0 || p.x >= px.width || p.y >= px.height) break;
                if (px.at(int(p.x), int(p.y)).a >= left) break;
                r = k;
            }
            out.push_back(r);
        }
        return out;
    }
};

} // namespace

// A snapshot over the scene's backdrop: the tap that takes it and changes
// the pieces underneath changes no pixel, and the mask covers the pieces'
// box (a piece shown only after the tap included), not the window.
TEST_F(EraseRevealRender, ASnapshotOverTheBackdropCoversOnlyThePiecesAndTheTapChangesNothing) {
    QM_REQUIRE_GL();
    director->textures().setAssetsDir(QM_SOURCE_ASSETS);
    const qm::Size win = director->winSize();
    auto scene = std::make_unique<qm::Scene>();
    auto layer = std::make_unique<qm::Layer>();
    auto add = [&](const char* file, Vec2 at, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return layer->addChild(std::move(s), z);
    };
    const Vec2 mid{win.width / 2, win.height / 2};
    qm::Sprite* backdrop = add("PrincessHourseCare_View_BG.jpg", mid, 0);
    qm::Sprite* horse = add("PrincessHourseCare_View_Character.png", mid + Vec2{-45, -13}, 1);
    qm::Sprite* leaves = add("PrincessHourseCare_View_Character_Pandda.png", mid + Vec2{-42, -24}, 1);
    // Shown by the tap, partly beyond the horse: it must lie under the
    // cover from the start.
    qm::Sprite* foam = add("PrincessHourseCare_View_Character_SoapFin.png", mid + Vec2{300, 200}, 1);
    foam->setVisible(false);
    EraseMask* cover = addEraseMask(*layer, win, 3);
    scene->addChild(std::move(layer));
    director->runWithScene(std::move(scene));
    director->step(0);
    const qm::test::Pixels before = frame();

    qm::Node* const list[] = {backdrop, horse, leaves, foam};
    snapshotIntoMask(*cover, list);
    leaves->setVisible(false);
    foam->setVisible(true);
    director->step(0);
    const qm::test::Pixels after = frame();
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    size_t off = 0;
    for (size_t i = 0; i < before.rgba.size(); ++i)
        off += before.rgba[i] != after.rgba[i];
    EXPECT_EQ(off, 0u) << "channels changed by the tap";

    const qm::Rect ink = cover->inkedBounds();
    EXPECT_LE(ink.size.width * ink.size.height, 0.8f * win.width * win.height) << "not the window";
    for (const qm::Sprite* piece : {horse, foam})
        EXPECT_TRUE(ink.containsPoint(piece->position()));
}

// Fewer, stronger stamps rub as wide a band as the plain brush stamped at
// every point of travel, which is how the rub is meant to look: spacing them
// saves fill, not width. (The wavering only ever widens the band a little:
// its swollen stamps reach the edge, its shrunken ones hide inside.)
TEST_F(EraseRevealRender, SpacedStampsRubAsWideABandAsOneAtEveryPoint) {
    QM_REQUIRE_GL();
    build();
    const Vec2 from{100, 384}, to{924, 384};
    // Where it is nearly gone: a weaker rim leaves more of it.
    auto meanReach = [&] {
        qm::test::Pixels px;
        EXPECT_TRUE(gl->readTargetPixels(*mask->texture(), px.rgba, px.width, px.height));
        double sum = 0;
        int n = 0;
        for (Vec2 side : {Vec2{0, 1}, Vec2{0, -1}}) {
            const std::vector<int> edge = reach(px, from, to, side, 32);
            // The body only: the round ends bend anyway.
            for (size_t i = 200; i + 200 < edge.size(); ++i, ++n)
                sum += edge[i];
        }
        return n ? sum / n : 0.0;
    };
    for (float scale : {5.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        mask->clear(1, 1, 1, 1);
        brush->setVisible(true);
        brush->setScale(scale);
        mask->begin();
        for (float x = from.x; x <= to.x; x += 1) {
            brush->setPosition({x, from.y});
            mask->visitInto(*brush);
        }
        mask->end();
        brush->setVisible(false);
        const double plain = meanReach();
        mask->clear(1, 1, 1, 1);
        rub(from, to, scale);
        const double spaced = meanReach();
        EXPECT_GE(spaced, plain - 2) << "no narrower than stamped at every point";
        EXPECT_LE(spaced, plain * 1.08) << "no wider than the wavering makes it";
    }
}

// Along any stroke, over every stretch as long as the brush is wide, the
// rubbed edge moves by several points: no ruled run longer than the brush.
TEST_F(EraseRevealRender, AStraightRubLeavesAnEdgeThatWavers) {
    QM_REQUIRE_GL();
    build();
    struct Case {
        const char* name;
        Vec2 from, to;
        float scale; // 50-point brush: 250 wide on the fur, 150 on the claws
    };
    const Case cases[] = {
        {"across", {100, 384}, {924, 384}, 5},
        {"down", {512, 740}, {512, 30}, 5},
        {"slanted", {150, 120}, {870, 660}, 5},
        {"claws", {150, 400}, {870, 380}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mask->clear(1, 1, 1, 1);
        rub(c.from, c.to, c.scale);
        qm::test::Pixels px;
        ASSERT_TRUE(gl->readTargetPixels(*mask->texture(), px.rgba, px.width, px.height));
        const Vec2 along = (c.to - c.from) * (1 / c.from.distance(c.to));
        const float width = brush->contentSize().width * c.scale;
        for (Vec2 side : {Vec2{-along.y, along.x}, Vec2{along.y, -along.x}}) {
            const std::vector<int> edge = reach(px, c.from, c.to, side);
            // The round ends of the stroke bend anyway; only its body counts.
            const int run = int(width), skip = int(width / 2);
            ASSERT_GT(int(edge.size()), 2 * skip + run);
            int flattest = 1 << 30;
            for (int i = skip; i + run <= int(edge.size()) - skip; ++i) {
                const auto [lo, hi] = std::minmax_element(edge.begin() + i, edge.begin() + i + run);
                ASSERT_GT(*lo, 0.3f * width) << "the stroke's band is solid at " << i;
                flattest = std::min(flattest, *hi - *lo);
            }
            EXPECT_GE(flattest, 4) << "a ruled stretch of the edge as long as the brush";
        }
    }
    // The tools that measure with the brush read its plain size after a rub.
    EXPECT_FLOAT_EQ(brush->scaleX(), 3);
}

// The tap that takes a tool shows the old look through the snapshot while the
// new one is flattened a frame later; a rub may come before that frame, in
// the next or later, and each time it must uncover the look the tap made, the
// rest still showing the look of the moment of the tap (leaves on), whether
// the look was flat or in layers before.
TEST_F(EraseRevealRender, ARubRightAfterTheTapUncoversTheTapsLook) {
    QM_REQUIRE_GL();
    director->textures().setAssetsDir(QM_SOURCE_ASSETS);
    const qm::Size win = director->winSize();
    const Vec2 mid{win.width / 2, win.height / 2};
    const int x = int(mid.x), y = int(mid.y);
    const qm::test::Box inStroke{x - 150, y - 40, x + 150, y + 40}, aside{x - 150, y + 160, x + 150, y + 200};
    struct Case {
        const char* name;
        bool flatBefore;
        int framesBeforeRub; // 0: in the tap's own handler
    };
    const Case cases[] = {
        {"flat, rubbed at once", true, 0},   {"flat, rubbed in the next frame", true, 1},
        {"flat, rubbed later", true, 3},     {"layered, rubbed at once", false, 0},
        {"layered, rubbed later", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = std::make_unique<qm::Scene>();
        auto layer = std::make_unique<qm::Layer>();
        auto backdrop = qm::Sprite::create("PrincessHourseCare_View_BG.jpg");
        backdrop->setPosition(mid);
        qm::Sprite* bg = layer->addChild(std::move(backdrop), 0);
        RevealStep reveal;
        reveal.addLook(*layer, win, 1);
        auto add = [&](const char* file, Vec2 at) {
            auto s = qm::Sprite::create(file);
            s->setPosition(at);
            return reveal.Look->addChild(std::move(s));
        };
        qm::Sprite* horse = add("PrincessHourseCare_View_Character.png", mid + Vec2{-45, -13});
        qm::Sprite* dust = add("PrincessHourseCare_View_Character_Dust.png", mid + Vec2{-45, -13});
        qm::Sprite* leaves = add("PrincessHourseCare_View_Character_Pandda.png", mid + Vec2{-42, -24});
        reveal.addMask(*layer, win, 3);
        scene->addChild(std::move(layer));
        director->runWithScene(std::move(scene));
        // The look the tap makes (no leaves), drawn in layers.
        leaves->setVisible(false);
        director->step(0);
        const qm::test::Pixels made = frame();
        leaves->setVisible(true);
        if (c.flatBefore) reveal.flatten();
        director->step(0);
        const qm::test::Pixels before = frame();
        ASSERT_GT(qm::test::changed(before, made, inStroke), 0.02) << "the leaves must show in the boxes";
        ASSERT_GT(qm::test::changed(before, made, aside), 0.02);

        qm::Node* const list[] = {bg, horse, dust, leaves};
        reveal.start(list, [&] { leaves->setVisible(false); });
        if (c.framesBeforeRub > 0) {
            director->step(0);
            EXPECT_LE(qm::test::largestDifference(before, frame(), {0, 0, int(win.width), int(win.height)}),
                      2)
                << "the tap changes nothing on screen";
        }
        for (int i = 1; i < c.framesBeforeRub; ++i)
            director->step(0);
        qm::Touch t;
        t.previousLocation = mid + Vec2{-200, 0};
        t.location = mid + Vec2{200, 0};
        reveal.rub(t, {0, 0}, 5);
        director->step(0);
        const qm::test::Pixels rubbed = frame();
        EXPECT_TRUE(reveal.isFlat());
        EXPECT_LE(qm::test::largestDifference(rubbed, made, inStroke), 2)
            << "along the stroke the look the tap made shows";
        EXPECT_LE(qm::test::largestDifference(rubbed, before, aside), 2)
            << "away from it, the look of the tap's moment";
    }
}
