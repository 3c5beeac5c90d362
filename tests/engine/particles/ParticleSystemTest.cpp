/*
 * Runs particle systems inside a Director with a null renderer and checks what they emit, draw and
 * log. The fixture puts a layer in a running scene; a test adds a system built from a plain base
 * config plus its own overrides, steps the director in frames of a sixtieth of a second, then
 * reads the particle count or the recorded draw. The draws are those of the last frame, so a
 * change to a node shows after another step. Expected values follow from the rate, which is the
 * maximum count over the lifespan, and from the time stepped.
 */
#include "ParticleTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace qm {
namespace {

using test::Entry;
using test::integer;
using test::makePlist;
using test::real;
using test::text;

constexpr float kFrame = 1.0f / 60;
const Vec2 kOrigin{512, 384};

// Keeps the particle lines and drops the scene ones. The director is handed a bare pointer to it
// and outlives it, so a test that installs one has to take it out again before returning.
struct RecordingLog : EventLog {
    struct Burst {
        std::string file;
        float x, y;
    };
    std::vector<Burst> bursts;
    void scene(const std::string&) override {}
    void particle(const std::string& file, float x, float y) override { bursts.push_back({file, x, y}); }
};

// One square particle of 4 points, still, white, living one second: tests
// override what they are about.
std::vector<Entry> baseEntries() {
    // The picture is embedded, so no dot.png has to exist on disk. A finish size of -1 means the
    // start size is kept, and a duration of -1 means emission does not end by itself.
    return {{"maxParticles", integer(1)},
            {"particleLifespan", real(1)},
            {"duration", real(-1)},
            {"startParticleSize", real(4)},
            {"finishParticleSize", real(-1)},
            {"textureFileName", text("dot.png")},
            {"textureImageData",
             text(test::base64(test::deflateBytes(test::makePng(4, 4, 255, 255, 255, 255), 31)))}};
}

ParticleConfig configWith(const std::vector<Entry>& overrides) {
    std::vector<Entry> entries = baseEntries();
    // Later keys win, as in a file that repeats one.
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    std::optional<ParticleConfig> c = ParticleConfig::parse(makePlist(entries));
    EXPECT_TRUE(c.has_value());
    return c.value_or(ParticleConfig{});
}

class ParticleSystemTest : public testing::Test {
protected:
    // Seeded so that random spreads come out the same from run to run. The layer belongs to the
    // scene; the fixture just keeps a pointer to it.
    ParticleSystemTest() {
        director.random().seed(7);
        director.runWithScene(std::make_unique<Scene>());
        layer = director.runningScene()->addChild(std::make_unique<Layer>());
    }

    // Returns a pointer to a system the layer owns: it is good until removeAllChildren() or
    // auto-removal. The position is set before adding, so the first update already sees the right
    // place.
    ParticleSystem* add(const std::vector<Entry>& overrides, Vec2 pos = kOrigin) {
        auto ps = std::make_unique<ParticleSystem>(configWith(overrides), "test.plist");
        ps->setPosition(pos);
        return layer->addChild(std::move(ps));
    }
    void run(float sec) {
        // Rounded, not cut: 0.7 divided by a sixtieth may land a hair under 42 in floats, and
        // cutting would lose a frame.
        for (int i = 0, n = int(std::lround(sec / kFrame)); i < n; ++i)
            director.step(kFrame);
    }
    // Steps until the first particle is born (a one-particle system emits one
    // per lifespan).
    void runUntilBorn(ParticleSystem* ps) {
        // Bounded at 600 steps, ten seconds, so a system that does not emit fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 600 && ps->particleCount() == 0; ++i)
            director.step(kFrame);
        ASSERT_GT(ps->particleCount(), 0);
    }
    NullRenderer& renderer() { return static_cast<NullRenderer&>(director.renderer()); }
    // Hands out a reference into the last frame's draw list, so fetch it again after stepping.
    // With no draw the check fails and a static empty record is returned, because a reference
    // needs something that outlives the call.
    const RecordedDraw& onlyDraw() {
        EXPECT_EQ(renderer().draws().size(), 1u);
        static RecordedDraw none;
        return renderer().draws().empty() ? none : renderer().draws().front();
    }
    Vec2 drawCentre() {
        const Rect& b = onlyDraw().bounds;
        return {b.midX(), b.midY()};
    }

    Director director;
    Layer* layer = nullptr;
};

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespan) {
    ParticleSystem* ps = add({{"maxParticles", integer(100)}, {"particleLifespan", real(1)}});
    run(0.5f);
    // 100 a second for half a second is 50; births fall on frame steps, hence the slack of 2.
    EXPECT_NEAR(ps->particleCount(), 50, 2);
    run(2.0f);
    // A steady emitter just fills its pool.
    EXPECT_LE(ps->particleCount(), 100);
    EXPECT_GE(ps->particleCount(), 97);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionThenParticlesFinish) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove);
        layer->removeAllChildren();
        // The rate is 100 / 0.5 = 200 a second, so a quarter second makes 50. The first of them
        // dies at about 0.5 s and the last at about 0.75 s, which places the later checks: 0.45 s
        // is before the first death and 0.85 s after the last.
        ParticleSystem* ps =
            add({{"maxParticles", integer(100)}, {"particleLifespan", real(0.5)}, {"duration", real(0.25)}});
        EXPECT_FALSE(ps->isAutoRemoveOnFinish()); // finished bursts stay by default
        ps->setAutoRemoveOnFinish(autoRemove);
        run(0.25f);
        EXPECT_FALSE(ps->isActive());
        EXPECT_NEAR(ps->particleCount(), 50, 2); // 200 a second for a quarter second
        run(0.2f);
        EXPECT_GT(ps->particleCount(), 0); // live particles go on after emission
        run(0.4f);
        if (autoRemove) {
            // ps has been destroyed by now, so this branch asks the layer and leaves ps alone.
            EXPECT_EQ(layer->childCount(), 0u);
        } else {
            ASSERT_EQ(layer->childCount(), 1u);
            EXPECT_EQ(ps->particleCount(), 0);
            EXPECT_TRUE(renderer().draws().empty());
        }
    }
}

TEST_F(ParticleSystemTest, NegativeDurationEmitsForever) {
    ParticleSystem* ps = add({{"maxParticles", integer(20)}, {"duration", real(-1)}});
    run(4.0f);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->particleCount(), 15);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndResetStartsAgain) {
    ParticleSystem* ps = add({{"maxParticles", integer(100)}});
    run(0.5f);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    run(0.7f);
    // The first 0.2 s worth have died and none were born since the stop.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    run(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    ASSERT_EQ(layer->childCount(), 1u);

    // The system has run dry but is still on the layer, so it can be restarted. The pool starts
    // empty and emission begins anew, which is why half a second gives 50 as it did at first.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->particleCount(), 0);
    run(0.5f);
    EXPECT_NEAR(ps->particleCount(), 50, 2);
}

TEST_F(ParticleSystemTest, SizeMovesFromStartToFinishOverTheLife) {
    struct Case {
        float finishSize;
        float widthAtHalfLife;
    };
    // Half way is the mean of start and finish: (20 + 0) / 2 is 10 and (20 + 40) / 2 is 30, while
    // -1 stands for the start size and stays at 20.
    const Case cases[] = {{-1, 20}, {0, 10}, {40, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finishSize);
        layer->removeAllChildren();
        ParticleSystem* ps =
            add({{"startParticleSize", real(20)}, {"finishParticleSize", real(c.finishSize)}});
        // Half a life counts from the birth and not from the system's start, which may lie well
        // before it.
        runUntilBorn(ps);
        run(0.5f);
        EXPECT_NEAR(onlyDraw().bounds.size.width, c.widthAtHalfLife, 0.5f);
        EXPECT_NEAR(onlyDraw().bounds.size.height, c.widthAtHalfLife, 0.5f);
    }
}

TEST_F(ParticleSystemTest, GravityModeMovesParticlesTheRightWay) {
    struct Case {
        float angleDeg, speed, gx, gy;
        int dxSign, dySign;
    };
    // Angles run counter-clockwise from the right, with y up. After half a second the falling case
    // is at about -200 * 0.25 / 2 = -25, well past the 10 asked for. The last row is carried up 50
    // but pulled down 100 and ends near -50, so gravity must win over the launch.
    const Case cases[] = {
        {0, 0, 0, -200, 0, -1},  // falls
        {0, 0, 300, 0, +1, 0},   // blown right
        {90, 100, 0, 0, 0, +1},  // launched up
        {180, 100, 0, 0, -1, 0}, // launched left
        {0, 100, 0, 0, +1, 0},   // launched right
        {90, 100, 0, -800, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angleDeg << " " << c.speed << " " << c.gx << " " << c.gy);
        layer->removeAllChildren();
        ParticleSystem* ps = add({{"angle", real(c.angleDeg)},
                                  {"speed", real(c.speed)},
                                  {"gravityx", real(c.gx)},
                                  {"gravityy", real(c.gy)}});
        runUntilBorn(ps);
        run(0.5f);
        Vec2 d = drawCentre() - kOrigin;
        auto check = [](float v, int sign) {
            if (sign == 0)
                EXPECT_NEAR(v, 0, 0.5f);
            else
                EXPECT_GT(v * float(sign), 10);
        };
        check(d.x, c.dxSign);
        check(d.y, c.dySign);
    }
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationSpreadTheLine) {
    // Particles born on a horizontal line through the origin.
    auto spread = [&](float radial, float tangential) {
        layer->removeAllChildren();
        add({{"maxParticles", integer(60)},
             {"sourcePositionVariancex", real(20)},
             {"radialAcceleration", real(radial)},
             {"tangentialAcceleration", real(tangential)}});
        run(0.8f);
        return onlyDraw().bounds.size;
    };
    Size still = spread(0, 0);
    // A spread of 20 to either side plus a particle 4 wide makes at most 44.
    EXPECT_LE(still.width, 44.5f);
    EXPECT_NEAR(still.height, 4, 0.01f);

    Size outward = spread(400, 0);
    EXPECT_GT(outward.width, still.width + 20);
    EXPECT_NEAR(outward.height, 4, 0.01f); // pushed along the line only

    Size turning = spread(0, 400);
    // The push is at right angles to the line from the emitter, so particles to its left and right
    // go opposite ways and the flat line gains height.
    EXPECT_GT(turning.height, 20);
}

TEST_F(ParticleSystemTest, RadialModeKeepsParticlesWithinMaxRadius) {
    ParticleSystem* ps = add({{"emitterType", integer(1)},
                              {"maxParticles", integer(80)},
                              {"maxRadius", real(60)},
                              {"minRadius", real(10)},
                              {"rotatePerSecond", real(180)},
                              {"angleVariance", real(180)}});
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        director.step(kFrame);
        if (ps->particleCount() == 0) continue;
        const Rect& b = onlyDraw().bounds;
        const float reach = 60 + 2 + 0.01f; // radius plus half a particle
        EXPECT_GE(b.minX(), kOrigin.x - reach);
        EXPECT_LE(b.maxX(), kOrigin.x + reach);
        EXPECT_GE(b.minY(), kOrigin.y - reach);
        EXPECT_LE(b.maxY(), kOrigin.y + reach);
        widest = std::max(widest, b.size.width);
    }
    // Without this, particles stuck at the centre would pass the limits above. Full reach on both
    // sides would be 124.
    EXPECT_GT(widest, 100); // they did go out to the rim
}

TEST_F(ParticleSystemTest, EachSystemIsOneDrawCallOfAllItsQuads) {
    ParticleSystem* a = add({{"maxParticles", integer(30)}}, {300, 300});
    ParticleSystem* b = add({{"maxParticles", integer(40)},
                             {"blendFuncSource", integer(gl::SrcAlpha)},
                             {"blendFuncDestination", integer(gl::One)}},
                            {600, 300});
    run(0.5f);
    ASSERT_EQ(renderer().draws().size(), 2u);
    EXPECT_EQ(director.renderer().lastFrameStats().drawCalls, 2);
    const RecordedDraw& da = renderer().draws()[0];
    const RecordedDraw& db = renderer().draws()[1];
    // Six vertices to a quad, as two triangles: 30 a second for half a second is about 15
    // particles and so about 90 vertices.
    EXPECT_EQ(da.vertexCount, a->particleCount() * 6);
    EXPECT_EQ(db.vertexCount, b->particleCount() * 6);
    EXPECT_EQ(da.textureName, "dot.png");
    EXPECT_EQ(da.blend, BlendFunc::normal());
    EXPECT_EQ(db.blend, (BlendFunc{gl::One, gl::One}));
}

TEST_F(ParticleSystemTest, NodeColourAndOpacityTintTheVertexColours) {
    struct Case {
        Color3B node;
        uint8_t opacity;
        Color4F particle;
        Color4B expected;
    };
    // A colour channel is the node's colour times the particle's, times the combined alpha. In the
    // third row 255 * 128 / 255 gives 128 for red and blue; in the fourth, green is 255 * 0.5 =
    // 127.5, rounded to 128.
    const Case cases[] = {
        {{255, 255, 255}, 255, {1, 1, 1, 1}, {255, 255, 255, 255}},
        {{255, 0, 0}, 255, {1, 1, 1, 1}, {255, 0, 0, 255}},     // a red balloon
        {{255, 0, 255}, 128, {1, 1, 1, 1}, {128, 0, 128, 128}}, // premultiplied by opacity
        {{0, 255, 0}, 255, {1, 1, 1, 0.5f}, {0, 128, 0, 128}},  // and by the particle's alpha
        {{255, 255, 255}, 255, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.node.r) << "," << int(c.node.g) << "," << int(c.node.b)
                                        << " @" << int(c.opacity));
        layer->removeAllChildren();
        const Color4F& p = c.particle;
        ParticleSystem* ps = add({{"startColorRed", real(p.r)},
                                  {"startColorGreen", real(p.g)},
                                  {"startColorBlue", real(p.b)},
                                  {"startColorAlpha", real(p.a)},
                                  {"finishColorRed", real(p.r)},
                                  {"finishColorGreen", real(p.g)},
                                  {"finishColorBlue", real(p.b)},
                                  {"finishColorAlpha", real(p.a)}});
        ps->setColor(c.node);
        ps->setOpacity(c.opacity);
        runUntilBorn(ps);
        EXPECT_EQ(onlyDraw().color, c.expected);
    }
}

TEST_F(ParticleSystemTest, ColourMovesFromStartToFinish) {
    ParticleSystem* ps = add({{"startColorRed", real(1)},
                              {"startColorGreen", real(0)},
                              {"startColorBlue", real(0)},
                              {"finishColorRed", real(0)},
                              {"finishColorGreen", real(0)},
                              {"finishColorBlue", real(1)}});
    runUntilBorn(ps);
    run(0.5f);
    Color4B c = onlyDraw().color;
    // Half of 255 is 127.5. One frame changes a channel by 255 / 60, about 4, so a tolerance of 2
    // also catches being a whole frame off.
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 128, 2);
}

TEST_F(ParticleSystemTest, NothingIsSubmittedWhenItCannotShow) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> setUp;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"opacity 0", [](ParticleSystem& p) { p.setOpacity(0); }, {}},
        {"hidden", [](ParticleSystem& p) { p.setVisible(false); }, {}},
        {"clear particles",
         [](ParticleSystem&) {},
         {{"startColorAlpha", real(0)}, {"finishColorAlpha", real(0)}}},
        {"zero size", [](ParticleSystem&) {}, {{"startParticleSize", real(0)}}},
        {"no texture",
         [](ParticleSystem&) {},
         {{"textureFileName", text("")}, {"textureImageData", text("")}}},
        {"outside the window", [](ParticleSystem& p) { p.setPosition(1024 + 500, 384); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->removeAllChildren();
        ParticleSystem* ps = add(c.entries);
        c.setUp(*ps);
        // A particle must exist first, or an empty draw list would prove nothing. It also shows
        // that a hidden or fully transparent system goes on emitting.
        runUntilBorn(ps);
        EXPECT_TRUE(renderer().draws().empty());
    }
}

TEST_F(ParticleSystemTest, ParticlesFollowTheNodeTransform) {
    ParticleSystem* ps = add({{"startParticleSize", real(10)}});
    runUntilBorn(ps);
    ps->setScale(2, 1); // the window-stretch of a burst on a wide screen
    // The particle was alive before the node was scaled, so this checks that live particles follow
    // their node; the step is needed to draw them anew.
    director.step(kFrame);
    EXPECT_NEAR(onlyDraw().bounds.size.width, 20, 0.01f);
    EXPECT_NEAR(onlyDraw().bounds.size.height, 10, 0.01f);

    ps->setPosition(kOrigin + Vec2{100, -50});
    director.step(kFrame);
    EXPECT_NEAR(drawCentre().x, kOrigin.x + 100, 0.01f);
    EXPECT_NEAR(drawCentre().y, kOrigin.y - 50, 0.01f);
}

TEST_F(ParticleSystemTest, ParticlesTurnFromRotationStartToEnd) {
    struct Case {
        float start, end, widthAtHalfLife;
    };
    // A square of 10 is 10 wide at 0 and 90 degrees and 10 times the root of 2, about 14.14, at
    // 45. Turning from 0 to 180 is the strict row: it passes 90 degrees at half life, and a single
    // frame's turn of 3 degrees would already make the width 10.51.
    const Case cases[] = {
        {0, 0, 10}, {45, 45, 10 * std::sqrt(2.0f)}, {0, 180, 10}, {0, 90, 10 * std::sqrt(2.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end);
        layer->removeAllChildren();
        ParticleSystem* ps = add({{"startParticleSize", real(10)},
                                  {"rotationStart", real(c.start)},
                                  {"rotationEnd", real(c.end)}});
        runUntilBorn(ps);
        run(0.5f);
        EXPECT_NEAR(onlyDraw().bounds.size.width, c.widthAtHalfLife, 0.05f);
    }
}

TEST_F(ParticleSystemTest, FirstUpdateLogsTheFileAndWorldPosition) {
    RecordingLog log;
    director.setEventLog(&log);
    test::TempDir dir;
    director.textures().setAssetsDir(dir.str());
    dir.write("dot.png", test::makePng(4, 4, 255, 255, 255, 255));
    dir.write("burst.plist",
              makePlist({{"maxParticles", integer(10)}, {"textureFileName", text("dot.png")}}));

    // The layer's offset tells world position from local: 100 + 10 and 50 + 20 give the 110 and 70
    // expected below.
    layer->setPosition(100, 50);
    std::unique_ptr<ParticleSystem> ps = ParticleSystem::create("burst.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->textureName(), "dot.png");
    ps->setPosition(10, 20);
    layer->addChild(std::move(ps), 100);
    EXPECT_TRUE(log.bursts.empty()); // placed and added first, then logged
    run(0.5f);
    ASSERT_EQ(log.bursts.size(), 1u);
    EXPECT_EQ(log.bursts[0].file, "burst.plist");
    EXPECT_FLOAT_EQ(log.bursts[0].x, 110);
    EXPECT_FLOAT_EQ(log.bursts[0].y, 70);
    director.setEventLog(nullptr);
}

// A burst is logged when it can be seen: an emitter built hidden, or under a
// hidden parent, is logged when shown, and each restart is a burst of its own.
TEST_F(ParticleSystemTest, AHiddenEmitterIsLoggedWhenShownAndAgainAtEachRestart) {
    RecordingLog log;
    director.setEventLog(&log);
    Node* holder = layer->addChild(std::make_unique<Node>());
    holder->setVisible(false);
    auto made = std::make_unique<ParticleSystem>(configWith({}), "mist.plist");
    // Hidden twice over, by itself and by its parent, and the two are lifted one at a time.
    made->setVisible(false);
    ParticleSystem* mist = holder->addChild(std::move(made));
    run(0.5f);
    mist->setVisible(true);
    run(0.5f);
    EXPECT_TRUE(log.bursts.empty()) << "its parent still hides it";
    holder->setVisible(true);
    run(0.5f);
    EXPECT_EQ(log.bursts.size(), 1u);
    run(0.5f);
    EXPECT_EQ(log.bursts.size(), 1u) << "one burst, one line";
    mist->stopSystem();
    mist->resetSystem();
    run(0.1f);
    EXPECT_EQ(log.bursts.size(), 2u);
    director.setEventLog(nullptr);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatExactly) {
    auto runOnce = [&] {
        layer->removeAllChildren();
        // Seeded anew before the system is made, so that both runs draw the same numbers in the
        // same order.
        director.random().seed(42);
        add({{"maxParticles", integer(50)},
             {"speed", real(80)},
             {"speedVariance", real(60)},
             {"angleVariance", real(180)},
             {"particleLifespanVariance", real(0.5)}});
        run(0.7f);
        return onlyDraw().bounds;
    };
    Rect first = runOnce();
    EXPECT_EQ(runOnce(), first);
}

TEST_F(ParticleSystemTest, SteadyFramesDoNotAllocate) {
    renderer().recording = false; // the null renderer's log allocates; the GL path does not
    add({{"maxParticles", integer(200)}, {"speed", real(50)}, {"angleVariance", real(180)}});
    run(2.0f); // warm: the pool is full and dying particles are replaced
    // Counting starts after the warm-up, so one-time growth of buffers isn't held against the
    // steady frames.
    test::AllocationCounter counter;
    run(1.0f);
    EXPECT_EQ(counter.count(), 0);
    // Shows that the system was still drawing, or zero allocations would mean little. The frame
    // stats serve here because recording of draws is switched off.
    EXPECT_EQ(director.renderer().lastFrameStats().drawCalls, 1);
}

} // namespace
} // namespace qm
