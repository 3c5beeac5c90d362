// Touch and key delivery: reverse draw order, claiming and swallowing,
// ownership of moves and ends, switching dispatch off, removed nodes.

#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/TransitionScene.h"
#include "tests/engine/core/TestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

class EventDispatcherTest : public test::EngineTest {
protected:
    EventDispatcherTest() {
        auto s = std::make_unique<Scene>();
        scene = s.get();
        director.runWithScene(std::move(s));
    }
    EventDispatcher& input() { return director.eventDispatcher(); }

    // A node whose listener writes "<name>:<phase>" to the log.
    Node* listening(Node* parent, const std::string& name, int z, bool claims, bool swallows) {
        Node* n = parent->addChild(std::make_unique<Node>(), z);
        TouchListener l;
        l.swallowTouches = swallows;
        l.onBegan = [this, name, claims](const Touch&) {
            log.push_back(name + ":began");
            return claims;
        };
        l.onMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l.onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l.onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        input().addTouchListener(n, std::move(l));
        return n;
    }
    void tap(Vec2 p = {10, 10}, int id = 1) {
        input().touchBegan(id, p);
        input().touchMoved(id, p + Vec2{1, 1});
        input().touchEnded(id, p + Vec2{1, 1});
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, TheTopMostIsAskedFirst) {
    // Added out of z order, with a child above and one below its parent.
    Node* mid = listening(scene, "mid", 5, false, false);
    listening(scene, "top", 9, false, false);
    listening(scene, "low", -3, false, false);
    listening(mid, "midAbove", 1, false, false);
    listening(mid, "midBelow", -1, false, false);
    listening(scene, "tieFirst", 0, false, false);
    listening(scene, "tieSecond", 0, false, false);
    input().touchBegan(1, {10, 10});
    EXPECT_EQ((Log{"top:began", "midAbove:began", "mid:began", "midBelow:began", "tieSecond:began",
                   "tieFirst:began", "low:began"}),
              log);
}

TEST_F(EventDispatcherTest, ListenersOnHiddenNodesAreStillAskedTheyDecideThemselves) {
    Node* n = listening(scene, "hidden", 0, false, false);
    n->setVisible(false);
    input().touchBegan(1, {10, 10});
    EXPECT_EQ(Log{"hidden:began"}, log);
}

struct ClaimCase {
    const char* name;
    bool topClaims, topSwallows;
    Log expected;
};

class ClaimTable : public EventDispatcherTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTable, ClaimingAndSwallowing) {
    const ClaimCase& c = GetParam();
    listening(scene, "low", 0, true, false);
    listening(scene, "top", 1, c.topClaims, c.topSwallows);
    tap();
    EXPECT_EQ(c.expected, log);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClaimTable,
    ::testing::Values(
        ClaimCase{"swallowingClaimHidesLowerOnes", true, true, {"top:began", "top:moved", "top:ended"}},
        ClaimCase{"sharedClaim",
                  true,
                  false,
                  {"top:began", "low:began", "top:moved", "low:moved", "top:ended", "low:ended"}},
        // Swallowing only matters once the listener claims.
        ClaimCase{"swallowerThatDeclines", false, true, {"top:began", "low:began", "low:moved", "low:ended"}},
        ClaimCase{"declines", false, false, {"top:began", "low:began", "low:moved", "low:ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDispatcherTest, MovesAndEndsGoToTheOwnerOfEachTouch) {
    Node* a = listening(scene, "a", 0, true, true);
    (void)a;
    input().touchBegan(1, {10, 10});
    input().touchMoved(2, {10, 10}); // never began: nobody hears it
    input().touchEnded(2, {10, 10});
    input().touchMoved(1, {20, 20});
    input().touchEnded(1, {30, 30});
    input().touchEnded(1, {30, 30}); // already over
    EXPECT_EQ((Log{"a:began", "a:moved", "a:ended"}), log);
}

TEST_F(EventDispatcherTest, TouchLocationsTrackTheFinger) {
    Node* n = scene->addChild(std::make_unique<Node>());
    std::vector<Touch> seen;
    TouchListener l;
    l.onBegan = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    l.onMoved = [&](const Touch& t) { seen.push_back(t); };
    l.onEnded = [&](const Touch& t) { seen.push_back(t); };
    input().addTouchListener(n, std::move(l));
    input().touchBegan(4, {10, 20});
    input().touchMoved(4, {15, 25});
    input().touchEnded(4, {30, 40});
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(4, seen[2].id);
    EXPECT_EQ(Vec2(30, 40), seen[2].location);
    EXPECT_EQ(Vec2(15, 25), seen[2].previousLocation);
    EXPECT_EQ(Vec2(10, 20), seen[2].startLocation);
    EXPECT_EQ(Vec2(10, 20), seen[1].previousLocation);
}

TEST_F(EventDispatcherTest, SwitchedOffDispatchDropsEverythingKeysIncluded) {
    listening(scene, "a", 0, true, false);
    int keys = 0;
    KeyListener k;
    k.onPressed = [&](KeyCode) { ++keys; };
    k.onReleased = [&](KeyCode c) { keys += c == KeyCode::Back ? 10 : 100; };
    input().addKeyListener(scene, std::move(k));

    input().touchBegan(1, {10, 10});
    input().setEnabled(false);
    EXPECT_EQ((Log{"a:began", "a:cancelled"}), log) << "a touch in progress is cancelled";
    input().touchMoved(1, {12, 12});
    input().touchEnded(1, {12, 12});
    tap({10, 10}, 2);
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
    EXPECT_EQ(2u, log.size());
    EXPECT_EQ(0, keys);

    input().setEnabled(true);
    tap({10, 10}, 3);
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
    EXPECT_EQ((Log{"a:began", "a:cancelled", "a:began", "a:moved", "a:ended"}), log);
    EXPECT_EQ(11, keys);
}

TEST_F(EventDispatcherTest, DispatchSwitchedOffByATimerAndBackOn) {
    listening(scene, "a", 0, true, false);
    scene->scheduleOnce(
        "pause", [this](float) { input().setEnabled(false); }, 0);
    scene->scheduleOnce(
        "resume", [this](float) { input().setEnabled(true); }, 0.6f);
    steps(1);
    tap();
    EXPECT_TRUE(log.empty());
    steps(35);
    tap();
    EXPECT_EQ((Log{"a:began", "a:moved", "a:ended"}), log);
}

TEST_F(EventDispatcherTest, AListenerOfARemovedNodeIsNotCalled) {
    Node* low = listening(scene, "low", 0, true, false);
    Node* top = listening(scene, "top", 1, true, false);
    low->removeFromParent();
    tap();
    EXPECT_EQ((Log{"top:began", "top:moved", "top:ended"}), log);
    log.clear();

    // Removed by the one above it while this touch is being handed out.
    Node* victim = listening(scene, "victim", 0, true, false);
    Node* killer = scene->addChild(std::make_unique<Node>(), 2);
    TouchListener l;
    l.onBegan = [&](const Touch&) {
        if (victim) victim->removeFromParent();
        victim = nullptr;
        log.push_back("killer:began");
        return false;
    };
    input().addTouchListener(killer, std::move(l));
    tap();
    EXPECT_EQ((Log{"killer:began", "top:began", "top:moved", "top:ended"}), log);
    log.clear();

    // The owner goes while its touch is down: no move or end reaches it.
    input().touchBegan(9, {10, 10});
    top->removeFromParent();
    input().touchMoved(9, {11, 11});
    input().touchEnded(9, {11, 11});
    EXPECT_EQ((Log{"killer:began", "top:began"}), log);
}

TEST_F(EventDispatcherTest, ADisabledListenerIsNotAsked) {
    listening(scene, "low", 0, true, false);
    Node* top = scene->addChild(std::make_unique<Node>(), 1);
    TouchListener l;
    l.swallowTouches = true;
    l.onBegan = [&](const Touch&) {
        log.push_back("top:began");
        return true;
    };
    TouchListener* tl = input().addTouchListener(top, std::move(l));
    tl->enabled = false;
    input().touchBegan(1, {10, 10});
    EXPECT_EQ(Log{"low:began"}, log);
}

TEST_F(EventDispatcherTest, TheOverlayIsAskedBeforeTheScene) {
    listening(scene, "scene", 100, true, false);
    Node overlay;
    listening(&overlay, "overlay", 0, true, true);
    director.setOverlay(&overlay);
    input().touchBegan(1, {10, 10});
    EXPECT_EQ(Log{"overlay:began"}, log);
    director.setOverlay(nullptr);
}

TEST_F(EventDispatcherTest, ANewTouchWithAnUnfinishedIdCancelsTheOldOne) {
    listening(scene, "a", 0, true, false);
    input().touchBegan(1, {10, 10});
    input().touchBegan(1, {20, 20});
    EXPECT_EQ((Log{"a:began", "a:cancelled", "a:began"}), log);
}

TEST_F(EventDispatcherTest, KeysReachEveryKeyListener) {
    std::vector<std::string> keys;
    Node* a = scene->addChild(std::make_unique<Node>());
    Node* b = scene->addChild(std::make_unique<Node>());
    KeyListener ka, kb;
    ka.onReleased = [&](KeyCode c) { keys.push_back("a" + std::to_string(int(c))); };
    kb.onReleased = [&](KeyCode c) { keys.push_back("b" + std::to_string(int(c))); };
    input().addKeyListener(a, std::move(ka));
    input().addKeyListener(b, std::move(kb));
    input().keyReleased(KeyCode::Back);
    EXPECT_EQ((std::vector<std::string>{"a4", "b4"}), keys);
}

// A handler that removes its own node must be able to finish: whichever path
// called it (a began, move, end or cancel, a key, or switching input off),
// its listener is freed only after the outermost dispatch returns.
struct SelfRemovalCase {
    const char* name;
    // Sets up the touch (or key) and then triggers the handler under test.
    std::function<void(EventDispatcher&)> trigger;
    // Which handler removes the node.
    enum Phase { Began, Moved, Ended, Cancelled, Key } phase;
};

class SelfRemovalTable : public EventDispatcherTest, public ::testing::WithParamInterface<SelfRemovalCase> {
protected:
    // The handler reaches the test only through these, never through its own
    // captures, so that it reads nothing freed; the token it holds tells
    // whether its closure was destroyed while it ran.
    static inline Node* victim = nullptr;
    static inline std::weak_ptr<int> closure;
    static inline int survived = -1;
};

TEST_P(SelfRemovalTable, AHandlerRemovingItsNodeRunsToItsEnd) {
    const SelfRemovalCase& c = GetParam();
    victim = scene->addChild(std::make_unique<Node>());
    survived = -1;
    {
        auto token = std::make_shared<int>(0);
        closure = token;
        auto removeSelf = [token] {
            victim->removeFromParent();
            survived = closure.expired() ? 0 : 1;
        };
        TouchListener l;
        l.onBegan = [removeSelf, phase = c.phase](const Touch&) {
            if (phase == SelfRemovalCase::Began) removeSelf();
            return true;
        };
        l.onMoved = [removeSelf, phase = c.phase](const Touch&) {
            if (phase == SelfRemovalCase::Moved) removeSelf();
        };
        l.onEnded = [removeSelf, phase = c.phase](const Touch&) {
            if (phase == SelfRemovalCase::Ended) removeSelf();
        };
        l.onCancelled = [removeSelf, phase = c.phase](const Touch&) {
            if (phase == SelfRemovalCase::Cancelled) removeSelf();
        };
        input().addTouchListener(victim, std::move(l));
        KeyListener k;
        k.onReleased = [removeSelf, phase = c.phase](KeyCode) {
            if (phase == SelfRemovalCase::Key) removeSelf();
        };
        input().addKeyListener(victim, std::move(k));
    } // the test keeps no copy of the token

    c.trigger(input());
    EXPECT_EQ(1, survived) << "the handler's closure was freed while it ran";
    EXPECT_TRUE(closure.expired()) << "and it is freed once the dispatch is over";
    EXPECT_EQ(0u, input().touchListenerCount());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelfRemovalTable,
    ::testing::Values(SelfRemovalCase{"began",
                                      [](EventDispatcher& in) {
                                          in.touchBegan(1, {10, 10});
                                      },
                                      SelfRemovalCase::Began},
                      SelfRemovalCase{"moved",
                                      [](EventDispatcher& in) {
                                          in.touchBegan(1, {10, 10});
                                          in.touchMoved(1, {12, 12});
                                      },
                                      SelfRemovalCase::Moved},
                      SelfRemovalCase{"ended",
                                      [](EventDispatcher& in) {
                                          in.touchBegan(1, {10, 10});
                                          in.touchEnded(1, {12, 12});
                                      },
                                      SelfRemovalCase::Ended},
                      SelfRemovalCase{"cancelledByTheHost",
                                      [](EventDispatcher& in) {
                                          in.touchBegan(1, {10, 10});
                                          in.touchCancelled(1, {12, 12});
                                      },
                                      SelfRemovalCase::Cancelled},
                      SelfRemovalCase{"cancelledByInputSwitchedOff",
                                      [](EventDispatcher& in) {
                                          in.touchBegan(1, {10, 10});
                                          in.setEnabled(false);
                                          in.setEnabled(true);
                                      },
                                      SelfRemovalCase::Cancelled},
                      SelfRemovalCase{"key", [](EventDispatcher& in) { in.keyReleased(KeyCode::Back); },
                                      SelfRemovalCase::Key}),
    [](const auto& info) { return std::string(info.param.name); });

// A listener that switches input off from inside a touch handler: every
// touch in progress is cancelled, the one being handed out included, and
// nothing of it reaches anyone afterwards, not even once input is back on.
struct PauseCase {
    const char* name;
    const char* pauser; // whose handler switches input off
    bool inMove;        // in its move handler, else in its began handler
    Log expected;
};

class PauseTable : public EventDispatcherTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTable, SwitchingInputOffInsideAHandlerCancelsTheTouch) {
    const PauseCase& c = GetParam();
    bool paused = false; // once only
    auto add = [&](const std::string& name, int z) {
        Node* n = scene->addChild(std::make_unique<Node>(), z);
        const bool pauser = name == c.pauser;
        auto pause = [this, &paused] {
            if (!paused) input().setEnabled(false);
            paused = true;
        };
        TouchListener l;
        l.onBegan = [this, name, pauser, pause, c](const Touch&) {
            log.push_back(name + ":began");
            if (pauser && !c.inMove) pause();
            return true;
        };
        l.onMoved = [this, name, pauser, pause, c](const Touch&) {
            log.push_back(name + ":moved");
            if (pauser && c.inMove) pause();
        };
        l.onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l.onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        input().addTouchListener(n, std::move(l));
    };
    add("top", 2);
    add("mid", 1);
    add("low", 0);

    input().touchBegan(1, {10, 10});
    input().touchMoved(1, {11, 11});
    input().touchEnded(1, {11, 11}); // dropped: input is off
    EXPECT_EQ(c.expected, log);
    EXPECT_FALSE(input().isEnabled());

    // Back on: the old touch is over for good; its id starts afresh.
    input().setEnabled(true);
    log.clear();
    input().touchMoved(1, {12, 12});
    input().touchEnded(1, {12, 12});
    EXPECT_TRUE(log.empty()) << log.front();
    input().touchBegan(1, {10, 10});
    EXPECT_EQ((Log{"top:began", "mid:began", "low:began"}), log) << "no cancel left over from the old touch";
}

INSTANTIATE_TEST_SUITE_P(Table, PauseTable,
                         ::testing::Values(
                             // The pauser's own began returns true after the pause: it owned the
                             // touch for an instant and hears it cancelled; the one below is never asked.
                             PauseCase{"inTheTopBegan", "top", false, {"top:began", "top:cancelled"}},
                             PauseCase{"inAMiddleBegan",
                                       "mid",
                                       false,
                                       {"top:began", "mid:began", "top:cancelled", "mid:cancelled"}},
                             // The owners after the pauser hear the cancel, not the move.
                             PauseCase{"inTheTopMove",
                                       "top",
                                       true,
                                       {"top:began", "mid:began", "low:began", "top:moved", "top:cancelled",
                                        "mid:cancelled", "low:cancelled"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys reach the listeners of the running scene only, in the order they were
// added, and none while a scene is about to be replaced or a transition runs.
class KeyTargetsTest : public EventDispatcherTest {
protected:
    void listen(Node* n, const std::string& name, std::function<void()> also = nullptr) {
        KeyListener k;
        k.onReleased = [this, name, also](KeyCode) {
            log.push_back(name);
            if (also) also();
        };
        input().addKeyListener(n, std::move(k));
    }
    Log back() {
        log.clear();
        input().keyReleased(KeyCode::Back);
        return log;
    }
};

TEST_F(KeyTargetsTest, OnlyNodesOfTheRunningSceneHearKeys) {
    Node* a = scene->addChild(std::make_unique<Node>());
    Node* child = a->addChild(std::make_unique<Node>());
    listen(a, "a");
    listen(child, "child");
    auto orphan = std::make_unique<Node>(); // in no tree at all
    listen(orphan.get(), "orphan");
    std::unique_ptr<Node> detached = scene->detachChild(scene->addChild(std::make_unique<Node>()));
    listen(detached.get(), "detached");
    EXPECT_EQ((Log{"a", "child"}), back());

    // Removed by a listener earlier in the same dispatch.
    Node* victim = scene->addChild(std::make_unique<Node>());
    Node* killer = scene->addChild(std::make_unique<Node>());
    listen(killer, "killer", [&victim] {
        if (victim) victim->removeFromParent();
        victim = nullptr;
    });
    listen(victim, "victim");
    EXPECT_EQ((Log{"a", "child", "killer"}), back());
}

TEST_F(KeyTargetsTest, NoKeyWhileASceneIsAboutToBeReplacedOrATransitionRuns) {
    listen(scene, "old");
    auto next = std::make_unique<Scene>();
    listen(next.get(), "next");
    Scene* nextRaw = next.get();
    director.replaceScene(std::make_unique<TransitionScene>(0.5f, std::move(next)));
    // Between the replacement and the next frame the old scene is leaving
    // and the new one is not shown yet: the back key would ask the host
    // twice, once for each.
    EXPECT_EQ(Log{}, back());
    input().touchBegan(1, {10, 10});
    steps(1);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(Log{}, back());
    steps(40);
    ASSERT_EQ(nextRaw, director.runningScene());
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(Log{"next"}, back());
}

} // namespace
} // namespace qm
