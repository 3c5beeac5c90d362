// Pictures on padded canvases: the texture cache finds the painted part (with
// a ring of one transparent pixel, where linear filtering fades it out), a
// sprite submits only that part where the whole picture would show it, and
// its size, bounding box and hit area stay those of the whole canvas.

#include "tests/engine/core/TestSupport.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace qm::test {
namespace {

class SpriteTrimTest : public EngineTest {
protected:
    SpriteTrimTest() { director.runWithScene(std::make_unique<Scene>()); }

    // A w x h canvas, transparent but for the painted rectangle (pixels,
    // rows top-down).
    void canvas(const std::string& name, int w, int h, PixelRect painted) {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (int y = painted.y; y < painted.y + painted.height; ++y)
            for (int x = painted.x; x < painted.x + painted.width; ++x) {
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = 90;
                p[3] = 180;
            }
        ASSERT_NE(0, stbi_write_png((std::filesystem::path(assets.dir()) / name).c_str(), w, h, 4, px.data(),
                                    w * 4));
    }

    Sprite* sprite(const std::string& file, Vec2 at) {
        Sprite* s = director.runningScene()->addChild(Sprite::create(file));
        s->setPosition(at);
        return s;
    }
};

TEST_F(SpriteTrimTest, TheCacheFindsThePaintedPart) {
    struct Case {
        const char* name;
        PixelRect painted, trim;
    } cases[] = {{"middle", {10, 5, 20, 8}, {9, 4, 22, 10}},
                 {"touching the left and top edges", {0, 0, 7, 3}, {0, 0, 8, 4}},
                 {"whole canvas", {0, 0, 40, 30}, {0, 0, 40, 30}},
                 {"one pixel", {39, 29, 1, 1}, {38, 28, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".png";
        canvas(file, 40, 30, c.painted);
        auto tex = director.textures().get(file);
        ASSERT_TRUE(tex);
        const PixelRect& r = tex->trimRect();
        EXPECT_EQ(c.trim.x, r.x);
        EXPECT_EQ(c.trim.y, r.y);
        EXPECT_EQ(c.trim.width, r.width);
        EXPECT_EQ(c.trim.height, r.height);
        EXPECT_EQ((Size{40, 30}), tex->contentSize());
        // Only the painted part's pixels are kept, each where it was; one
        // pixel of a canvas painted all over in one colour.
        const PixelRect& held = tex->pixelsRect();
        if (tex->isUniform()) {
            EXPECT_EQ(4u, tex->pixels().size());
            continue;
        }
        EXPECT_EQ(r.x, held.x);
        EXPECT_EQ(r.y, held.y);
        EXPECT_EQ(r.width, held.width);
        EXPECT_EQ(r.height, held.height);
        ASSERT_EQ(size_t(r.width) * r.height * 4, tex->pixels().size());
        int painted = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const uint8_t* p = &tex->pixels()[(size_t(y) * r.width + x) * 4];
                const int cx = r.x + x, cy = r.y + y;
                const bool inside = cx >= c.painted.x && cx < c.painted.x + c.painted.width &&
                                    cy >= c.painted.y && cy < c.painted.y + c.painted.height;
                EXPECT_EQ(inside ? 180 : 0, p[3]) << cx << ", " << cy;
                EXPECT_EQ(inside ? 64 : 0, p[0]) << "premultiplied 90 at 180";
                painted += inside;
            }
        EXPECT_EQ(c.painted.width * c.painted.height, painted);
    }
}

// A 40 x 30 canvas painted in x 4..24, y 5..13 from the top (trimmed to x
// 3..25, y 4..14): centred on (100, 100) the canvas spans x 80..120 and
// y 85..115, so the trimmed part spans x 83..105 and y 101..111 (y up).
TEST_F(SpriteTrimTest, OnlyThePaintedPartIsSubmittedWhereItShows) {
    canvas("pad.png", 40, 30, {4, 5, 20, 8});
    struct Case {
        const char* name;
        bool flipX, flipY;
        float scale;
        Rect drawn;
    } cases[] = {{"plain", false, false, 1, {83, 101, 22, 10}},
                 {"flipped in x", true, false, 1, {95, 101, 22, 10}},
                 {"flipped in y", false, true, 1, {83, 89, 22, 10}},
                 {"scaled by 2", false, false, 2, {66, 102, 44, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director.replaceScene(std::make_unique<Scene>());
        director.step(0);
        Sprite* s = sprite("pad.png", {100, 100});
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setScale(c.scale);
        director.step(1.0f / 60);
        ASSERT_EQ(1u, draws().size());
        const Rect b = draws()[0].bounds;
        EXPECT_NEAR(c.drawn.minX(), b.minX(), 1e-3f);
        EXPECT_NEAR(c.drawn.minY(), b.minY(), 1e-3f);
        EXPECT_NEAR(c.drawn.size.width, b.size.width, 1e-3f);
        EXPECT_NEAR(c.drawn.size.height, b.size.height, 1e-3f);
        // Layout and touches still see the whole canvas.
        EXPECT_EQ((Size{40, 30}), s->contentSize());
        EXPECT_EQ(Rect(100 - 20 * c.scale, 100 - 15 * c.scale, 40 * c.scale, 30 * c.scale), s->boundingBox());
        EXPECT_NEAR(22 * 10 * c.scale * c.scale, renderer().lastFrameStats().pixelsFilled, 1e-3);
    }
}

TEST_F(SpriteTrimTest, AFullyTransparentPictureDrawsNothing) {
    canvas("empty.png", 16, 16, {});
    Sprite* s = sprite("empty.png", {100, 100});
    director.step(1.0f / 60);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(0, renderer().lastFrameStats().quads);
    EXPECT_EQ((Size{16, 16}), s->contentSize()) << "it still takes its place";
}

} // namespace
} // namespace qm::test
