// The edge a rub leaves, on real GL with the real brush: children sweep in
// straight lines, and the reveal must not come out cut as if by a ruler.

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/render/TextureCache.h"

#include "game/kit/EraseReveal.h"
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
    // How far from the line the mask is rubbed away, at each point of it
    // (-1 where nothing is).
    std::vector<int> reach(const qm::test::Pixels& px, Vec2 from, Vec2 to, Vec2 side) {
        const float length = from.distance(to);
        std::vector<int> out;
        for (float s = 0; s <= length; s += 1) {
            const Vec2 on = from + (to - from) * (s / length);
            int r = -1;
            for (int k = 0; k < 200; ++k) {
                const Vec2 p = on + side * float(k);
                if (p.x < 0 || p.y < 0 || p.x >= px.width || p.y >= px.height) break;
                if (px.at(int(p.x), int(p.y)).a >= 128) break;
                r = k;
            }
            out.push_back(r);
        }
        return out;
    }
};

} // namespace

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
