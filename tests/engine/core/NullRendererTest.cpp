// The recording backend: what it keeps of the draws, and that a long run
// does not make it keep more.

#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

void quad(Renderer& r, const Texture* tex, float x) {
    Vertex v[4];
    const float xs[4] = {x, x + 8, x + 8, x}, ys[4] = {0, 0, 8, 8};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].color = {255, 255, 255, 255};
    }
    r.drawQuad(tex, v, BlendFunc::normal());
}

// An erase mask under a finger for ten minutes at 60 frames a second: two
// stamps into the target between frames (touch moves) and one inside each
// frame, plus the window's own draw.
TEST(NullRendererTest, TheTargetLogKeepsTheLastFramesOnlyHoweverLongTheRun) {
    NullRenderer r;
    Texture mask = Texture::makeRenderTarget("mask", 64, 64);
    Texture picture("picture.png", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    size_t most = 0;
    for (int frame = 0; frame < 36000; ++frame) {
        r.beginTarget(mask, false);
        quad(r, &picture, 1); // between frames, as a touch move would
        quad(r, &picture, 2);
        r.endTarget();
        r.beginFrame({64, 64}, 64, 64);
        r.beginTarget(mask, false);
        quad(r, &picture, 3);
        r.endTarget();
        quad(r, &picture, 4);
        r.endFrame();
        most = std::max(most, r.targetDraws().size());
    }
    EXPECT_LE(most, 6u) << "the log grew with the length of the run";
    // The stamps made just before this frame and in it are all there, in order.
    ASSERT_GE(r.targetDraws().size(), 3u);
    const auto& last = r.targetDraws();
    EXPECT_FLOAT_EQ(1, last[last.size() - 3].bounds.origin.x);
    EXPECT_FLOAT_EQ(2, last[last.size() - 2].bounds.origin.x);
    EXPECT_FLOAT_EQ(3, last[last.size() - 1].bounds.origin.x);
    for (const RecordedDraw& d : last)
        EXPECT_EQ(&mask, d.target);
    ASSERT_EQ(1u, r.draws().size()) << "the window log holds the last frame";
    EXPECT_EQ("picture.png", r.draws()[0].textureName);

    r.clearTargetLog();
    EXPECT_TRUE(r.targetDraws().empty());
    // Stamps made after the log was cleared survive the next frame.
    r.beginTarget(mask, false);
    quad(r, &picture, 5);
    r.endTarget();
    r.beginFrame({64, 64}, 64, 64);
    r.endFrame();
    ASSERT_EQ(1u, r.targetDraws().size());
    EXPECT_FLOAT_EQ(5, r.targetDraws()[0].bounds.origin.x);
}

} // namespace
} // namespace qm
