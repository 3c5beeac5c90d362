// Timers on game time: every frame, intervals, repeat counts, delays,
// one-shots that restart when scheduled again, and callbacks that change
// their own timers.

#include "engine/core/Scheduler.h"
#include "engine/core/Layer.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <string>
#include <vector>

namespace qm {
namespace {

// One frame at 60 a second. The expected frame numbers below are seconds times 60.
constexpr float kDt = 1.0f / 60;

class SchedulerTest : public test::EngineTest {
protected:
    SchedulerTest() {
        auto s = std::make_unique<Scene>();
        // The node is owned by the scene, and moving the scene's unique_ptr does not move the
        // node, so this pointer stays good.
        node = s->addChild(std::make_unique<Node>());
        director.runWithScene(std::move(s));
    }
    // Frame numbers (1-based) on which the callback ran.
    std::vector<int> framesRun(int frames) {
        // A frame is listed once per run, so a timer that fired twice in one frame would show as a
        // repeated number. Numbering starts at 1 on each call, whatever ran before.
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            size_t before = runs.size();
            director.step(kDt);
            for (size_t i = before; i < runs.size(); ++i)
                out.push_back(f);
        }
        return out;
    }
    std::function<void(float)> recorder() {
        return [this](float dt) { runs.push_back(dt); };
    }
    Node* node = nullptr;
    std::vector<float> runs; // elapsed time handed to each run
};

struct TimerCase {
    const char* name;
    float intervalSec;
    unsigned repeat; // extra runs after the first
    float delaySec;
    int frames;
    std::vector<int> expectedFrames;
};

class TimerTable : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, RunsOnTheRightFrames) {
    const TimerCase& c = GetParam();
    // A count of extra runs means that repeat 2 gives three runs in all, as in frames 6, 12 and 18
    // for 0.1 s.
    node->schedule("t", recorder(), c.intervalSec, c.repeat, c.delaySec);
    EXPECT_EQ(c.expectedFrames, framesRun(c.frames));
}

// Without a delay the first run comes after one interval. With a delay it comes when the delay
// ends, not an interval later: 1 s then 0.5 s gives frames 60 and 90, not 90 and 120. A zero
// interval means each frame, so 0.05 s with two extra runs gives 3, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerTable,
    ::testing::Values(TimerCase{"everyFrame", 0, Node::kRepeatForever, 0, 4, {1, 2, 3, 4}},
                      TimerCase{"interval", 0.1f, Node::kRepeatForever, 0, 31, {6, 12, 18, 24, 30}},
                      TimerCase{"intervalRepeatTwice", 0.1f, 2, 0, 60, {6, 12, 18}},
                      TimerCase{"delayThenInterval", 0.5f, 1, 1.0f, 120, {60, 90}},
                      TimerCase{"oneShotOneSecond", 0, 0, 1.0f, 120, {60}},
                      TimerCase{"oneShotTwoSeconds", 0, 0, 2.0f, 180, {120}},
                      TimerCase{"oneShotFiveSeconds", 0, 0, 5.0f, 400, {300}},
                      TimerCase{"oneShotNow", 0, 0, 0, 5, {1}},
                      TimerCase{"everyFrameAfterDelay", 0, 2, 0.05f, 10, {3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bursts and effects restart their timers all through play: once a scene has
// run a while, timers that end, are cancelled or restarted reuse the room of
// the old ones.
TEST_F(SchedulerTest, TimersRestartedInPlayDoNotAllocate) {
    // A key this long can't sit inside the string object itself, so a timer that built a fresh
    // copy would be caught allocating.
    const std::string longKey = "a key longer than a short string";
    int ran = 0;
    auto play = [&] {
        node->scheduleOnce(
            longKey, [&ran](float) { ++ran; }, 2 * kDt);
        node->schedule(
            "frames", [&ran](float) { ++ran; }, 0, 3, 0);
        // framesRun adds nothing to the count here: these callbacks bump ran instead of filling
        // runs, so its vector stays empty and never takes memory.
        framesRun(2);
        node->schedule(
            longKey, [&ran](float) { ++ran; }, 0, 0, 0); // restarts it
        framesRun(5);
        node->unschedule("frames");
    };
    play();
    play();
    // Two identical rounds have run, so half the total is what one round adds: one run for each
    // scheduling of the long key and four for "frames", 6 in all.
    const int warmUp = ran / 2;
    // Created after the warm-up rounds, so the room they took is not counted.
    test::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i)
        play();
    EXPECT_EQ(0, allocations.count());
    // Two warm-up rounds and twenty counted ones make 22. Reusing room must not lose or repeat a
    // run.
    EXPECT_EQ(22 * warmUp, ran);
    EXPECT_EQ(0u, director.scheduler().timerCount());
}

TEST_F(SchedulerTest, CallbacksGetTheElapsedTime) {
    node->schedule("frame", recorder());
    steps(2);
    ASSERT_EQ(2u, runs.size());
    EXPECT_FLOAT_EQ(kDt, runs[0]);
    runs.clear();
    node->unschedule("frame");
    // 0.25 s is 15 frames, hence four runs in 60. Each is handed the time since the previous run,
    // not the length of the last frame, and the tolerance allows for rounding in that sum.
    node->schedule("slow", recorder(), 0.25f);
    steps(60);
    ASSERT_EQ(4u, runs.size());
    for (float r : runs)
        EXPECT_NEAR(0.25f, r, 1e-3f);
}

TEST_F(SchedulerTest, UnscheduleStopsATimer) {
    node->schedule("t", recorder());
    steps(3);
    node->unschedule("t");
    EXPECT_FALSE(node->isScheduled("t"));
    steps(3);
    EXPECT_EQ(3u, runs.size());
    node->schedule("a", recorder());
    node->schedule("b", recorder());
    node->unscheduleAllCallbacks();
    steps(3);
    EXPECT_EQ(3u, runs.size());
    EXPECT_EQ(0u, director.scheduler().timerCount());
}

TEST_F(SchedulerTest, SchedulingAPendingOneShotAgainRestartsItAndItRunsOnce) {
    node->scheduleOnce("once", recorder(), 1.0f);
    steps(30);
    node->scheduleOnce("once", recorder(), 1.0f); // now due at 1.5 s
    // Had the first one-shot survived beside the second, it would have fired on frame 30 of this
    // count as well.
    std::vector<int> f = framesRun(120);
    EXPECT_EQ(std::vector<int>{60}, f); // 60 frames after the restart
    EXPECT_EQ(1u, runs.size());
}

// A timer is identified by node and key together. If the key alone counted, the second "x" would
// replace the first and only two runs would come.
TEST_F(SchedulerTest, OneShotsOfDifferentKeysOrNodesAreIndependent) {
    Node* other = node->parent()->addChild(std::make_unique<Node>());
    node->scheduleOnce("x", recorder(), 0.5f);
    node->scheduleOnce("y", recorder(), 0.5f);
    other->scheduleOnce("x", recorder(), 0.5f);
    steps(30);
    EXPECT_EQ(3u, runs.size());
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItself) {
    // A chain of one-shots, each arming the next under the same key.
    int chain = 0;
    // The function refers to itself by reference, so this local has to outlive the last timer of
    // the chain.
    std::function<void(float)> again = [&](float) {
        // The key being armed is that of the timer now running, so finishing the current run must
        // not discard the new one. Each delay counts from the frame that armed it: runs fall on
        // frames 30, 60 and 90.
        if (++chain < 3) node->scheduleOnce("chain", again, 0.5f);
    };
    node->scheduleOnce("chain", again, 0.5f);
    steps(30);
    EXPECT_EQ(1, chain);
    steps(29);
    EXPECT_EQ(1, chain);
    steps(1);
    EXPECT_EQ(2, chain);
    steps(60);
    EXPECT_EQ(3, chain);
    EXPECT_FALSE(node->isScheduled("chain"));
}

TEST_F(SchedulerTest, ARepeatingCallbackMayUnscheduleItselfOrOthers) {
    int a = 0, b = 0;
    // In frame 1 both run. In frame 2 a reaches 2 and cancels both before b has its turn, so b
    // stays at 1 through the remaining frames.
    node->schedule("a", [&](float) {
        if (++a == 2) {
            node->unschedule("a");
            node->unschedule("b");
        }
    });
    node->schedule("b", [&](float) { ++b; });
    steps(5);
    EXPECT_EQ(2, a);
    EXPECT_EQ(1, b) << "b comes after a in the frame a removed it";
}

TEST_F(SchedulerTest, TimersAddedByACallbackWaitForTheNextFrame) {
    int inner = 0;
    node->scheduleOnce(
        "outer", [&](float) { node->schedule("inner", [&](float) { ++inner; }); }, 0);
    // The inner timer is due every frame, so it would run in this very step if the scheduler
    // picked up timers added during its pass.
    steps(1);
    EXPECT_EQ(0, inner);
    steps(1);
    EXPECT_EQ(1, inner);
}

TEST_F(SchedulerTest, IntervalsDoNotDriftOverAMinute) {
    node->schedule("tick", recorder(), 1.0f);
    // The 60th run is due on the very last frame. A timer that dropped its overshoot at each run
    // would slip later and end with fewer than 60.
    steps(3600);
    EXPECT_EQ(60u, runs.size());
}

} // namespace
} // namespace qm
