// The Director's frame: posted tasks, timers, actions, draw; scene
// replacement with and without a transition; the fixed-height window.

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionScene.h"
#include "tests/engine/core/TestSupport.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

// The step counts in these tests are worked out from this frame time: at 1/60 s a frame, a 1 s
// transition lasts 60 steps and a 0.5 s one lasts 30.
constexpr float kDt = 1.0f / 60;

// A scene that says when it goes and counts its own timer and touches.
class ProbeScene : public Scene {
public:
    // A director must already be current when this runs, because the listeners are registered
    // through Director::current() here, before the scene is handed over to run.
    explicit ProbeScene(bool* destroyed) : destroyed_(destroyed) {
        schedule("tick", [this](float) { ++ticks; });
        // The zero delay and the callback repeat once a frame, so actionTicks counts the frames in
        // which the scene's actions ran, as ticks does for its timer.
        runAction(repeatForever(sequence(delay(0), callFunc([this] { ++actionTicks; }))));
        TouchListener l;
        l.onBegan = [this](const Touch&) {
            ++touches;
            return true;
        };
        Director::current()->eventDispatcher().addTouchListener(this, std::move(l));
        KeyListener k;
        k.onReleased = [this](KeyCode) { ++keys; };
        Director::current()->eventDispatcher().addKeyListener(this, std::move(k));
    }
    ~ProbeScene() override { *destroyed_ = true; }
    int ticks = 0, actionTicks = 0, touches = 0, keys = 0;

private:
    bool* destroyed_;
};

using DirectorTest = test::EngineTest;

void tapAndKey(Director& d) {
    d.eventDispatcher().touchBegan(1, {100, 100});
    d.eventDispatcher().touchEnded(1, {100, 100});
    d.eventDispatcher().keyReleased(KeyCode::Back);
}

TEST_F(DirectorTest, ReplaceWithoutTransitionTakesEffectNextStepAndFreesTheOldScene) {
    bool oldGone = false, newGone = false;
    auto first = std::make_unique<ProbeScene>(&oldGone);
    ProbeScene* a = first.get();
    director.runWithScene(std::move(first));
    EXPECT_EQ(a, director.runningScene());
    steps(3);
    EXPECT_EQ(3, a->ticks);

    auto second = std::make_unique<ProbeScene>(&newGone);
    ProbeScene* b = second.get();
    director.replaceScene(std::move(second));
    EXPECT_EQ(a, director.runningScene()) << "not before the next step";
    EXPECT_FALSE(oldGone);
    // The counters are read while the old scene is alive. After the replacing step a points to a
    // freed scene, so only oldGone and the failing timer below can tell what became of it.
    int ticksBefore = a->ticks, actionsBefore = a->actionTicks;
    // Whatever the old scene would still do in the replacing frame must not happen.
    a->scheduleOnce(
        "late", [&](float) { ADD_FAILURE() << "old scene timer ran after replacement"; }, 0);
    EXPECT_EQ(ticksBefore, a->ticks);
    EXPECT_EQ(actionsBefore, a->actionTicks);
    director.step(kDt);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(b, director.runningScene());
    // The step that swaps the new scene in already runs its timer, so the count is 1, not 0.
    EXPECT_EQ(1, b->ticks);
    EXPECT_FALSE(director.isInTransition());
    tapAndKey(director);
    EXPECT_EQ(1, b->touches);
    EXPECT_EQ(1, b->keys);
}

TEST_F(DirectorTest, ATransitionKeepsBothScenesSwallowsInputAndFreesTheOldSceneAtItsEnd) {
    bool oldGone = false, newGone = false;
    auto first = std::make_unique<ProbeScene>(&oldGone);
    ProbeScene* a = first.get();
    director.runWithScene(std::move(first));
    steps(1);

    auto second = std::make_unique<ProbeScene>(&newGone);
    ProbeScene* b = second.get();
    director.replaceScene(std::make_unique<TransitionScene>(1.0f, std::move(second)));
    director.step(kDt);
    ASSERT_TRUE(director.isInTransition());
    EXPECT_EQ(b, director.runningScene()) << "the incoming scene is the one shown to the player";

    int aTicks = a->ticks, bTicks = b->ticks;
    // The step that began the transition counts towards its second: 1 + 58 makes 59 frames, or
    // 59/60 s, so one more step is needed to end it. Tapping before each step tries the input in
    // every frame between.
    for (int i = 0; i < 58; ++i) {
        tapAndKey(director);
        director.step(kDt);
    }
    EXPECT_FALSE(oldGone);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(aTicks + 58, a->ticks) << "both scenes keep running";
    EXPECT_EQ(bTicks + 58, b->ticks);
    EXPECT_EQ(0, a->touches + b->touches + a->keys + b->keys) << "input is swallowed meanwhile";

    director.step(kDt); // 1 s after the transition began
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(newGone);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(b, director.runningScene());
    EXPECT_EQ(b, director.rootNode());
    tapAndKey(director);
    EXPECT_EQ(1, b->touches);
    EXPECT_EQ(1, b->keys);
}

TEST_F(DirectorTest, ATransitionDrawsTheOldSceneFirstAndTheNewOneAfterHalfTime) {
    assets.png("old.png", 10, 10);
    assets.png("new.png", 10, 10);
    auto first = std::make_unique<Scene>();
    first->addChild(Sprite::create("old.png"))->setPosition(50, 50);
    director.runWithScene(std::move(first));
    auto second = std::make_unique<Scene>();
    second->addChild(Sprite::create("new.png"))->setPosition(50, 50);
    director.replaceScene(std::make_unique<TransitionScene>(1.0f, std::move(second)));
    // Ten frames are 1/6 s, and the 30 that follow make 40 frames or 2/3 s, past the half second.
    // Each expected list holds a single name, so neither sampled frame shows both pictures.
    steps(10);
    EXPECT_EQ(std::vector<std::string>{"old.png"}, drawnNames());
    steps(30);
    EXPECT_EQ(std::vector<std::string>{"new.png"}, drawnNames());
}

TEST_F(DirectorTest, AReplacementAskedForDuringATransitionWaitsForItsEnd) {
    bool g1 = false, g2 = false, g3 = false;
    director.runWithScene(std::make_unique<ProbeScene>(&g1));
    steps(1);
    auto s2 = std::make_unique<ProbeScene>(&g2);
    director.replaceScene(std::make_unique<TransitionScene>(0.5f, std::move(s2)));
    steps(2);
    auto s3 = std::make_unique<ProbeScene>(&g3);
    ProbeScene* third = s3.get();
    // The request comes two frames into a 30-frame transition. Twelve frames in it is still held
    // back; after 42 the transition has ended and third has taken over, which frees the second
    // scene as well.
    director.replaceScene(std::move(s3));
    steps(10);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_FALSE(g2);
    steps(30);
    EXPECT_TRUE(g1);
    EXPECT_TRUE(g2);
    EXPECT_EQ(third, director.runningScene());
}

TEST_F(DirectorTest, ASceneReplacedFromItsOwnTimerIsFreedSafely) {
    bool gone = false;
    auto first = std::make_unique<ProbeScene>(&gone);
    // The callback belongs to the very scene it replaces, so that scene has to stay alive until
    // the callback has returned, or its closure would be freed while it runs. The 0.1 s are about
    // six frames; eight leave room for the replacement.
    first->scheduleOnce(
        "leave", [this](float) { director.replaceScene(std::make_unique<Scene>()); }, 0.1f);
    director.runWithScene(std::move(first));
    steps(8);
    EXPECT_TRUE(gone);
}

TEST_F(DirectorTest, PostedTasksFromAnotherThreadRunAtTheNextStepBeforeTimers) {
    auto scene = std::make_unique<Scene>();
    Node* n = scene->addChild(std::make_unique<Node>());
    director.runWithScene(std::move(scene));
    std::vector<std::string> order;
    n->schedule("timer", [&](float) { order.push_back("timer"); });
    n->runAction(repeatForever(sequence(delay(0), callFunc([&] { order.push_back("action"); }))));
    std::thread host([&] {
        // The task runs in a later step, when this loop is over, so i is captured by value. The
        // vector outlives the step and can be captured by reference.
        for (int i = 0; i < 3; ++i)
            director.post([&, i] { order.push_back("task" + std::to_string(i)); });
    });
    // Joining first means all three tasks are queued before the step, which is what makes the
    // expected order exact.
    host.join();
    EXPECT_TRUE(order.empty()) << "posting runs nothing by itself";
    director.step(kDt);
    EXPECT_EQ((std::vector<std::string>{"task0", "task1", "task2", "timer", "action"}), order);
    order.clear();
    director.step(kDt);
    EXPECT_EQ((std::vector<std::string>{"timer", "action"}), order);
}

TEST_F(DirectorTest, ManyThreadsPostingLoseNothing) {
    director.runWithScene(std::make_unique<Scene>());
    // A plain int is enough although four threads post, because the tasks themselves run inside
    // step, on this thread.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                director.post([&] { ++ran; });
        });
    for (int i = 0; i < 20; ++i)
        director.step(kDt); // frames run while others post
    for (auto& t : threads)
        t.join();
    // Threads may still be posting after the twentieth frame, so one step after the joins picks up
    // the rest: 4 threads with 250 tasks each make 1000.
    director.step(kDt);
    EXPECT_EQ(1000, ran);
}

// A host thread may call while directors come and go: what it posts reaches
// the director alive at that moment, or nothing when there is none.
TEST(DirectorPostToCurrent, ReachesTheLiveDirectorOrNone) {
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    std::thread host([&] {
        while (!stop)
            posted += Director::postToCurrent([] {});
    });
    int ran = 0;
    // Each round builds and destroys a director while the host may be in the middle of a call. One
    // counted task a round, run by that round's step before the director goes, gives 50; the
    // host's own tasks are empty.
    for (int round = 0; round < 50; ++round) {
        Director d;
        d.runWithScene(std::make_unique<Scene>());
        EXPECT_TRUE(Director::postToCurrent([&] { ++ran; }));
        d.step(kDt);
    }
    stop = true;
    host.join();
    EXPECT_EQ(50, ran);
    // This holds only in a plain TEST: with the fixture, its own director would still be alive
    // here and take the task.
    EXPECT_FALSE(Director::postToCurrent([] {}));
}

TEST_F(DirectorTest, TimersRunBeforeActionsWithinAFrame) {
    auto scene = std::make_unique<Scene>();
    Node* n = scene->addChild(std::make_unique<Node>());
    director.runWithScene(std::move(scene));
    std::vector<float> seen;
    // 60 points in 1 s is 1 point a frame. The timer sees the position before that frame's move,
    // hence 0, 1, 2; with actions first it would see 1, 2, 3. The action is added before the
    // timer, so the order of adding does not decide.
    n->runAction(moveBy(1, {60, 0}));
    n->schedule("look", [&](float) { seen.push_back(n->position().x); });
    steps(3);
    ASSERT_EQ(3u, seen.size());
    EXPECT_FLOAT_EQ(0, seen[0]);
    EXPECT_FLOAT_EQ(1, seen[1]);
    EXPECT_FLOAT_EQ(2, seen[2]);
}

struct WindowCase {
    int screenW, screenH;
    Size window;
};

class WindowTable : public DirectorTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTable, FixedHeight) {
    const WindowCase& c = GetParam();
    director.setFrameSize(c.screenW, c.screenH);
    // The height stays 768 and the width follows the frame's shape, rounded up: 2560x1600 gives
    // 768 * 1.6 = 1228.8, so 1229, and 1920x1080 gives 1365.3, so 1366. The 1024 is no lower limit
    // here: 768x1024 gives 576.
    director.setDesignResolutionFixedHeight(1024, 768);
    EXPECT_EQ(c.window, director.winSize());
    // The top-left pixel is the window's top-left point; origin bottom-left.
    Vec2 topLeft = director.pixelToPoint(0, 0);
    EXPECT_NEAR(0, topLeft.x, 1e-3f);
    EXPECT_NEAR(768, topLeft.y, 1e-3f);
    Vec2 bottomRight = director.pixelToPoint(float(c.screenW), float(c.screenH));
    EXPECT_NEAR(c.window.width, bottomRight.x, 1e-2f);
    EXPECT_NEAR(0, bottomRight.y, 1e-3f);
    // Layers built now cover the window.
    EXPECT_EQ(c.window, Layer().contentSize());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowTable,
    ::testing::Values(WindowCase{1024, 768, {1024, 768}}, WindowCase{1366, 768, {1366, 768}},
                      WindowCase{2560, 1600, {1229, 768}}, WindowCase{800, 600, {1024, 768}},
                      WindowCase{1920, 1080, {1366, 768}}, WindowCase{2048, 1536, {1024, 768}},
                      WindowCase{768, 1024, {576, 768}}),
    [](const auto& info) {
        return std::to_string(info.param.screenW) + "x" + std::to_string(info.param.screenH);
    });

TEST_F(DirectorTest, FrameSizeSetBeforeOrAfterTheDesignResolutionGivesTheSameWindow) {
    director.setDesignResolutionFixedHeight(1024, 768);
    director.setFrameSize(2560, 1600);
    EXPECT_EQ(Size(1229, 768), director.winSize());
}

// Below the design's shape the window keeps the design's width: the scene is
// scaled to the frame's width between bars above and below, and a pixel
// still reaches the point drawn under it.
TEST_F(DirectorTest, AWidthFloorLetterboxesNarrowFramesAndTouchesLandUnderTheFinger) {
    struct Case {
        int screenW, screenH;
        Size window;
        Rect shown; // in pixels from the frame's bottom-left
    };
    // At 1280x1024 the height alone would give a width of 960, below the floor, so the window
    // stays 1024 wide. The scale is then 1280 / 1024 = 1.25, the picture 768 * 1.25 = 960 pixels
    // high, and the 64 left over split into two bars of 32.
    const Case cases[] = {
        {1280, 1024, {1024, 768}, {0, 32, 1280, 960}}, // 5:4
        {800, 800, {1024, 768}, {0, 100, 800, 600}},   // square
        {768, 1024, {1024, 768}, {0, 224, 768, 576}},  // portrait
        {1024, 768, {1024, 768}, {0, 0, 1024, 768}},   // 4:3: no bars
        {1707, 768, {1707, 768}, {0, 0, 1707, 768}},   // wider: as wide as asked
    };
    director.setDesignResolutionFixedHeight(1024, 768);
    director.setMinimumWindowWidth(1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        director.setFrameSize(c.screenW, c.screenH);
        EXPECT_EQ(c.window, director.winSize());
        EXPECT_EQ(c.shown, director.shownPixels());
        // A button's centre at window point (900, 600), as the window system
        // reports its pixel (origin top-left).
        const float k = c.shown.size.width / c.window.width;
        // The vertical axis flips, since the window system counts down from the top. At 1280x1024,
        // k is 1.25, so x is 900 * 1.25 = 1125 and y is 1024 - (32 + 750) = 242.
        const Vec2 pixel{c.shown.minX() + 900 * k, float(c.screenH) - (c.shown.minY() + 600 * k)};
        const Vec2 p = director.pixelToPoint(pixel.x, pixel.y);
        EXPECT_NEAR(900, p.x, 1e-2f);
        EXPECT_NEAR(600, p.y, 1e-2f);
    }
}

TEST_F(DirectorTest, TheLastDirectorBuiltIsCurrentUntilItGoes) {
    EXPECT_EQ(&director, Director::current());
    {
        // Building a second director must not lose the first: when the inner one is destroyed,
        // current() has to go back to the outer one, not to null.
        Director inner;
        EXPECT_EQ(&inner, Director::current());
    }
    EXPECT_EQ(&director, Director::current());
}

} // namespace
} // namespace qm
