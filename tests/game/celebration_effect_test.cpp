/*
 * Checks the celebration bursts and sounds, both when each burst is made anew and when it comes
 * from a BurstPool. A random celebration takes two draws: the first picks the burst file (mod 6),
 * the second the praise sound (mod 10), so the tests seed the director's generator just before the
 * call to force a case. Finishing a task gives a fixed chime and burst file instead. Each call
 * adds a particle node to the layer and points the caller's pointer at it; when the burst ends it
 * leaves the layer and clears that pointer if it still names it.
 */
#include "frame_fixture.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "game/kit/Celebration.h"

#include <filesystem>
#include <tuple>

namespace {

class CelebrationTest : public FrameTest {
protected:
    CelebrationTest() {
        director.setFrameSize(1366, 768);
        auto scene = std::make_unique<qm::Scene>();
        layer = scene->addChild(std::make_unique<qm::Layer>());
        director.runWithScene(std::move(scene));
    }
    // A seed whose two draws give burst value r (mod 6, first) and praise
    // value s (mod 10, second); -1 for "any".
    static uint32_t seedFor(int r, int s) {
        // The search has no upper bound, so r must be -1 to 5 and s -1 to 9; a value no remainder
        // can equal would loop forever. seedFor(2, -1), for instance, returns the lowest seed
        // whose first draw leaves 2 when divided by 6.
        for (uint32_t seed = 0;; ++seed) {
            // Both draws are taken in the order the celebration takes them, even when one may be
            // anything, since s describes the second draw and not the first.
            qm::Random probe(seed);
            const int gotR = int(probe.next() % 6);
            const int gotS = int(probe.next() % 10);
            if ((r < 0 || gotR == r) && (s < 0 || gotS == s)) return seed;
        }
    }
    // Child order is the order of adding, so the last entry is the latest burst.
    std::vector<qm::ParticleSystem*> bursts() const {
        std::vector<qm::ParticleSystem*> out;
        for (const auto& c : layer->children())
            if (auto* p = dynamic_cast<qm::ParticleSystem*>(c.get())) out.push_back(p);
        return out;
    }
    qm::Layer* layer = nullptr;
    // Passed by reference to the celebration calls. It does not own the burst, and it goes back to
    // null when the burst it names is over.
    qm::ParticleSystem* Particle_Node = nullptr;
};

// nice1.mp3 stands at both 4 and 9, so the table is indexed by drawn value and its ten entries
// must not be reduced to distinct files.
TEST_F(CelebrationTest, PraiseSoundForEveryDrawnValue) {
    const char* expected[10] = {"cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",   "nice1.mp3",
                                "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3", "nice1.mp3"};
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        // Without this the sounds of earlier rounds would be counted too and the size check would
        // fail from the second round on.
        audio->clearCalls();
        director.random().seed(seedFor(-1, s));
        celebrateParticle(*layer, {10, 20}, Particle_Node);
        const auto played = audio->callsOf(qm::RecordingAudio::Kind::PlayEffect);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].file, expected[s]);
        EXPECT_FALSE(played[0].loop);
        EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
        EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
        EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
    }
}

// No frame passes between rounds, so the earlier bursts stay in the layer; the check reads the
// newest one through the pointer.
TEST_F(CelebrationTest, BurstFileForEveryDrawnValue) {
    const char* expected[6] = {"attrection_star.plist", "dress.plist",
                               "ExplodingRing.plist",   "like.plist",
                               "Tool_Completion.plist", "ToolCompleteParticle.plist"};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        director.random().seed(seedFor(r, -1));
        celebrateParticle(*layer, {10, 20}, Particle_Node);
        ASSERT_NE(Particle_Node, nullptr);
        EXPECT_EQ(Particle_Node->fileName(), expected[r]);
    }
}

TEST_F(CelebrationTest, TwoCallsLeaveTwoBurstsAndPointAtTheSecond) {
    celebrateParticle(*layer, {683, 384}, Particle_Node);
    qm::ParticleSystem* first = Particle_Node;
    celebrateParticle(*layer, {683, 384}, Particle_Node);
    const auto all = bursts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(Particle_Node, all[1]);
    for (qm::ParticleSystem* b : all) {
        EXPECT_EQ(b->zOrder(), 100);
        EXPECT_EQ(b->position(), qm::Vec2(683, 384));
        // Stretched per axis on a window wider than 4:3.
        EXPECT_FLOAT_EQ(b->scaleX(), 1366.f / 1024);
        EXPECT_FLOAT_EQ(b->scaleY(), 1.f);
    }
}

// Dress-up has no end: every burst must go once its last particle has died,
// and the pointer must forget it then, but only if it still names it.
TEST_F(CelebrationTest, AFinishedBurstRemovesItselfAndThePointerForgetsIt) {
    // Both bursts are started from the same seed, so they are of the same kind (value 1,
    // dress.plist) and the half second between them decides which ends first.
    director.random().seed(seedFor(1, -1));
    celebrateParticle(*layer, {683, 384}, Particle_Node);
    qm::ParticleSystem* first = Particle_Node;
    step(0.5f);
    director.random().seed(seedFor(1, -1));
    celebrateParticle(*layer, {683, 384}, Particle_Node);
    qm::ParticleSystem* second = Particle_Node;
    ASSERT_NE(first, second);
    // The loop stops as soon as one burst has gone. The limit of 1800 frames, 30 seconds, turns a
    // burst that never ends into a failed check below instead of a hang.
    for (int frame = 0; bursts().size() == 2u && frame < 30 * 60; ++frame)
        step(1 / 60.f);
    ASSERT_EQ(bursts(), std::vector<qm::ParticleSystem*>{second}) << "the earlier one goes first";
    // The first burst's end must leave the pointer alone, since it names the second by now; only
    // the second's end may clear it.
    EXPECT_EQ(Particle_Node, second);
    step(10);
    EXPECT_TRUE(bursts().empty());
    EXPECT_EQ(Particle_Node, nullptr);
}

// No seed is set here: the chime and dress.plist are expected whatever the generator holds, and
// the single sound shows that no praise is added.
TEST_F(CelebrationTest, TaskCompleteChimesThenBurstsAtTheTaskPoint) {
    const qm::Vec2 Task_Point{300, 250};
    celebrateTaskComplete(*layer, Task_Point, Particle_Node);
    const auto played = audio->callsOf(qm::RecordingAudio::Kind::PlayEffect);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "ToolComplete.mp3");
    EXPECT_FALSE(played[0].loop);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(Particle_Node, bursts()[0]);
    EXPECT_EQ(Particle_Node->fileName(), "dress.plist");
    EXPECT_EQ(Particle_Node->position(), Task_Point);
    EXPECT_EQ(Particle_Node->zOrder(), 100);
    EXPECT_FLOAT_EQ(Particle_Node->scaleX(), 1366.f / 1024);
    EXPECT_FLOAT_EQ(Particle_Node->scaleY(), 1.f);
}

// What a burst drew in each frame until it was gone: its draws' boxes,
// vertex counts and first colours.
using BurstFrames = std::vector<std::tuple<float, float, float, float, int, int>>;

// Each entry holds the box's x, y, width and height, the vertex count and the alpha. The draws of
// all frames follow one another without a separator. The renderer must be the recording one, or
// the cast throws.
BurstFrames drawsUntilGone(qm::Director& director, const std::function<bool()>& gone) {
    auto& null = dynamic_cast<qm::NullRenderer&>(director.renderer());
    BurstFrames out;
    // gone() is asked before each step, so the frame in which the burst disappears is still
    // recorded. After 600 frames, 10 seconds, it gives up and returns what it has.
    for (int frame = 0; !gone() && frame < 10 * 60; ++frame) {
        director.step(1 / 60.f);
        for (const qm::RecordedDraw& d : null.draws())
            out.emplace_back(d.bounds.origin.x, d.bounds.origin.y, d.bounds.size.width, d.bounds.size.height,
                             d.vertexCount, d.color.a);
    }
    return out;
}

// A burst from the pool is drawn, frame by frame, as a new one would be from
// the same draws, leaves the layer when it is over and waits for the next.
TEST_F(CelebrationTest, APooledBurstDrawsAsANewOneAndWaitsForTheNext) {
    // The value 2 picks ExplodingRing.plist, the name checked for the pooled burst below.
    const uint32_t seed = seedFor(2, -1);
    director.random().seed(seed);
    celebrateParticle(*layer, {683, 384}, Particle_Node);
    const BurstFrames fresh = drawsUntilGone(director, [&] { return bursts().empty(); });
    ASSERT_FALSE(fresh.empty());

    qm::ParticleSystem* pooledNode = nullptr;
    // The pool is given the pointer it has to keep up to date, so the pointer is declared first
    // and outlives it.
    BurstPool pool(*layer, pooledNode);
    // One waiting burst for each of the six files, hence the 6 made and 6 idle.
    pool.prepare(1);
    EXPECT_EQ(pool.madeCount(), 6u);
    EXPECT_EQ(pool.idleCount(), 6u);
    EXPECT_TRUE(bursts().empty()) << "waiting bursts are not in the layer";
    // The first round compares a burst that has never flown with a new one, the second a burst
    // that has: anything left over from its first flight would show as a difference.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The generator has moved on since the last burst, so it is set back for the draws to be
        // the same again.
        director.random().seed(seed);
        celebrateParticle(pool, {683, 384});
        ASSERT_EQ(bursts().size(), 1u);
        EXPECT_EQ(pooledNode, bursts()[0]);
        EXPECT_EQ(pooledNode->fileName(), "ExplodingRing.plist");
        EXPECT_EQ(pool.idleCount(), 5u);
        EXPECT_EQ(drawsUntilGone(director, [&] { return bursts().empty(); }), fresh);
        EXPECT_EQ(pooledNode, nullptr);
        EXPECT_EQ(pool.idleCount(), 6u);
    }
    EXPECT_EQ(pool.madeCount(), 6u) << "the same burst flew twice";
}

// A file whose bursts are all in the air gets one more, which stays.
TEST_F(CelebrationTest, ABusyPoolMakesAnotherBurstAndKeepsIt) {
    qm::ParticleSystem* pooledNode = nullptr;
    BurstPool pool(*layer, pooledNode);
    pool.prepare(1);
    // Both calls want dress.plist and no frame passes between them. The first takes the only one
    // waiting, the second has to make another: 6 + 1 = 7.
    for (int k = 0; k < 2; ++k)
        celebrateTaskComplete(pool, {300, 250});
    ASSERT_EQ(bursts().size(), 2u);
    EXPECT_EQ(pooledNode, bursts()[1]) << "the pointer names the later one";
    EXPECT_EQ(pool.madeCount(), 7u);
    step(10);
    EXPECT_TRUE(bursts().empty());
    // All seven wait now, so the extra burst was kept for later use and not deleted.
    EXPECT_EQ(pool.idleCount(), 7u);
}

TEST_F(CelebrationTest, MissingPlistSkipsTheBurstButNotTheSound) {
    const auto empty = std::filesystem::temp_directory_path() / "qm_celebration_no_assets";
    // Succeeds as well when an earlier run has left the directory behind.
    std::filesystem::create_directories(empty);
    director.textures().setAssetsDir(empty.string());

    // A pointer that is not null to start with, so that leaving it alone can be told from clearing
    // it.
    qm::ParticleSystem sentinel(qm::ParticleConfig{});
    Particle_Node = &sentinel;
    celebrateParticle(*layer, {1, 1}, Particle_Node);
    celebrateTaskComplete(*layer, {1, 1}, Particle_Node);
    EXPECT_EQ(Particle_Node, &sentinel);
    EXPECT_TRUE(bursts().empty());
    // One praise from the first call and one chime from the second.
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_EQ(effects().back(), "ToolComplete.mp3");
}

} // namespace
