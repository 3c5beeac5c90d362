// Small pictures share atlas pages and trimmed pictures draw only their
// painted part; either way the screen must look exactly as if every picture
// were drawn whole from a texture of its own.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"

#include <algorithm>

namespace qm::test {
namespace {

// A w x h canvas, transparent outside `painted`; inside, red is `red` and
// green and blue run across x and y, so a shifted texture coordinate shows.
// The painted part's outer ring is half transparent (premultiplied).
std::shared_ptr<Texture> gradientTexture(const std::string& name, int w, int h, PixelRect painted,
                                         uint8_t red) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = painted.y; y < painted.y + painted.height; ++y)
        for (int x = painted.x; x < painted.x + painted.width; ++x) {
            const bool ring = x == painted.x || y == painted.y || x == painted.x + painted.width - 1 ||
                              y == painted.y + painted.height - 1;
            const unsigned a = ring ? 128 : 255;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(red * a / 255);
            p[1] = uint8_t((x - painted.x) * 255 / std::max(1, painted.width - 1) * a / 255);
            p[2] = uint8_t((y - painted.y) * 255 / std::max(1, painted.height - 1) * a / 255);
            p[3] = uint8_t(a);
        }
    return std::make_shared<Texture>(name, w, h, std::move(px));
}

// The same picture with its top-left pixel white.
std::shared_ptr<Texture> withCornerDot(const Texture& t) {
    std::vector<uint8_t> px = t.pixels();
    std::fill_n(px.begin(), 4, uint8_t(255));
    return std::make_shared<Texture>(t.name(), t.pixelWidth(), t.pixelHeight(), std::move(px));
}

int maxDifference(const Pixels& a, const Pixels& b) {
    if (a.rgba.size() != b.rgba.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return worst;
}

class AtlasTest : public GlTest {
protected:
    // Shows the sprites in a new scene and returns the frame.
    Pixels show(std::vector<std::unique_ptr<Sprite>> sprites) {
        auto scene = std::make_unique<Scene>();
        for (auto& s : sprites)
            scene->addChild(std::move(s));
        director->replaceScene(std::move(scene));
        director->step(0);
        return frame();
    }
    const FrameStats& stats() { return director->renderer().lastFrameStats(); }
};

// Six pictures side by side at a scale that is not a whole number, so linear
// filtering reads across every edge: one draw call, and the very pixels that
// six separate textures give (no neighbour bleeds in, no edge fades).
TEST_F(AtlasTest, DifferentSmallPicturesInARowAreOneDrawCallAndLookTheSame) {
    QM_REQUIRE_GL();
    auto build = [&](bool atlas) {
        gl->setAtlasEnabled(atlas);
        std::vector<std::shared_ptr<Texture>> textures;
        std::vector<std::unique_ptr<Sprite>> sprites;
        for (int i = 0; i < 6; ++i) {
            // Painted to the canvas edge: the padding must repeat the edge.
            textures.push_back(
                gradientTexture("small" + std::to_string(i), 24, 16, {0, 0, 24, 16}, uint8_t(40 * i)));
            auto s = Sprite::createWithTexture(textures.back());
            s->setPosition(100.3f + 41.7f * i, 300.6f);
            s->setScale(1.73f);
            if (i == 4) s->setRotation(17);
            sprites.push_back(std::move(s));
        }
        Pixels p = show(std::move(sprites));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(atlas, gl->isPacked(*textures[size_t(i)])) << i;
        return p;
    };
    const Pixels alone = build(false);
    EXPECT_EQ(6, stats().drawCalls);
    const Pixels packed = build(true);
    EXPECT_EQ(1, stats().drawCalls);
    EXPECT_EQ(6, stats().quads);
    EXPECT_LE(maxDifference(alone, packed), 2);
    // Each picture's centre shows its own red.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(packed.at(int(100.3f + 41.7f * i), 300).r, 40 * i, 3) << i;
}

// A picture with transparent margins, turned, scaled and flipped: trimmed and
// packed, it covers exactly the pixels the whole picture from its own texture
// covers, with less fill.
TEST_F(AtlasTest, TrimmedPictureDrawsExactlyWhereTheWholeOneWould) {
    QM_REQUIRE_GL();
    struct Case {
        const char* name;
        float rotationDeg, scaleX, scaleY;
        bool flipX, flipY;
        Vec2 anchor;
    } cases[] = {{"plain", 0, 1, 1, false, false, {0.5f, 0.5f}},
                 {"turned and scaled", 33, 2.37f, 2.37f, false, false, {0.5f, 0.5f}},
                 {"stretched, flipped, off-centre anchor", -71, 1.6f, 3.1f, true, true, {0.2f, 0.9f}},
                 {"shrunk", 12, 0.61f, 0.61f, false, true, {0.5f, 0.5f}}};
    const PixelRect painted{9, 7, 30, 25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double fill[2] = {};
        Pixels frames[2];
        for (int trimmed = 0; trimmed < 2; ++trimmed) {
            gl->setAtlasEnabled(trimmed);
            auto tex = gradientTexture("margins", 64, 48, painted, 200);
            if (trimmed) tex->trimTransparentMargins();
            auto s = Sprite::createWithTexture(tex);
            s->setAnchorPoint(c.anchor);
            s->setPosition(401.4f, 377.8f);
            s->setRotation(c.rotationDeg);
            s->setScale(c.scaleX, c.scaleY);
            s->setFlippedX(c.flipX);
            s->setFlippedY(c.flipY);
            std::vector<std::unique_ptr<Sprite>> one;
            one.push_back(std::move(s));
            frames[trimmed] = show(std::move(one));
            fill[trimmed] = stats().pixelsFilled;
            EXPECT_EQ(bool(trimmed), gl->isPacked(*tex));
        }
        EXPECT_LE(maxDifference(frames[0], frames[1]), 2);
        // The painted part and its one-pixel ring.
        EXPECT_NEAR(fill[1] / fill[0], 32.0 * 27 / (64 * 48), 0.01) << "only the painted part is filled";
        EXPECT_GT(frames[1].share([](Color4B p) { return p.r > 50; }), 0.0) << "something was drawn";
    }
}

// Only pictures whose painted part is small are packed: a wide one stays
// alone, a big canvas with a small painting is packed, render targets never.
TEST_F(AtlasTest, BigPicturesAndRenderTargetsStayOnTheirOwn) {
    QM_REQUIRE_GL();
    gl->setAtlasEnabled(true);
    auto wide = gradientTexture("wide", 700, 100, {0, 0, 700, 100}, 250);
    wide->trimTransparentMargins();
    auto canvas = gradientTexture("canvas", 1000, 1000, {450, 450, 100, 100}, 120);
    canvas->trimTransparentMargins();
    std::vector<std::unique_ptr<Sprite>> sprites;
    sprites.push_back(Sprite::createWithTexture(wide));
    sprites.back()->setPosition(512, 600);
    sprites.push_back(Sprite::createWithTexture(canvas));
    sprites.back()->setPosition(512, 300);
    auto scene = std::make_unique<Scene>();
    for (auto& s : sprites)
        scene->addChild(std::move(s));
    auto target = RenderTexture::create(64, 64);
    RenderTexture* rt = target.get();
    rt->setPosition(100, 100);
    scene->addChild(std::move(target));
    director->replaceScene(std::move(scene));
    director->step(0);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    director->step(0);
    EXPECT_FALSE(gl->isPacked(*wide));
    EXPECT_TRUE(gl->isPacked(*canvas));
    EXPECT_FALSE(gl->isPacked(*rt->texture()));
    EXPECT_EQ(1, gl->atlasPageCount());
    Pixels p = frame();
    EXPECT_NEAR(p.at(200, 600).r, 250, 3);
    EXPECT_NEAR(p.at(512, 300).r, 120, 3);
    EXPECT_TRUE(looksLike(p.at(100, 100), 0, 0, 255));
}

// Ten pictures of 600 x 600 take two pages; pages go when their last picture
// does, and drawing goes on afterwards.
TEST_F(AtlasTest, APageGoesWithItsLastPicture) {
    QM_REQUIRE_GL();
    gl->setAtlasEnabled(true);
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 10; ++i) {
        textures.push_back(solidTexture("big" + std::to_string(i), 600, 600, {uint8_t(20 * i), 0, 0, 255}));
        // Not one plain colour, which would take a single texel.
        textures.back() = withCornerDot(*textures.back());
        sprites.push_back(Sprite::createWithTexture(textures.back()));
        sprites.back()->setPosition(300.0f + 40 * i, 384);
    }
    Pixels p = show(std::move(sprites));
    EXPECT_EQ(2, gl->atlasPageCount());
    EXPECT_NEAR(p.at(700, 384).r, 180, 3) << "the last picture is on top";
    // The page grew while the frame drew from it: every picture shows its
    // own colour in the strip the next one leaves uncovered.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(p.at(40 * i + 20, 384).r, 20 * i, 3) << "picture " << i;

    // The scene still holds the sprites: dropping our references frees nothing.
    textures.clear();
    EXPECT_EQ(2, gl->atlasPageCount());
    director->replaceScene(std::make_unique<Scene>());
    director->step(0);
    director->step(0);
    EXPECT_EQ(0, gl->atlasPageCount());

    auto dot = solidTexture("dot", 10, 10, {0, 255, 0, 255});
    std::vector<std::unique_ptr<Sprite>> again;
    again.push_back(Sprite::createWithTexture(dot));
    again.back()->setPosition(50, 50);
    p = show(std::move(again));
    EXPECT_EQ(1, gl->atlasPageCount());
    EXPECT_TRUE(looksLike(p.at(50, 50), 0, 255, 0));
}

} // namespace
} // namespace qm::test
