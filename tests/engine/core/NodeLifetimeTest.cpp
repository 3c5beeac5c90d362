// Ownership and deferred removal: a node removed inside a callback stays alive
// until the engine is outside every callback, and a removed node takes its
// actions, timers and listeners with it so that nothing reaches it afterwards.

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scheduler.h"
#include "tests/engine/core/TestSupport.h"

#include <functional>
#include <string>

namespace qm {
namespace {

// Tells when it is freed, and lets a test check it is still whole meanwhile.
class Probe : public Node {
public:
    // The flag is borrowed and written from the destructor, so it has to outlive the probe.
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    // Callbacks write here after removing the probe, so a node freed too early would be a write
    // into freed memory, not just a wrong flag.
    int touches = 0;

private:
    bool* destroyed_;
};

class NodeLifetimeTest : public test::EngineTest {
protected:
    // The raw pointer is taken before the unique_ptr moves into the director, which owns the scene
    // from then on. The tests use it only as an observer.
    NodeLifetimeTest() {
        auto s = std::make_unique<Scene>();
        scene = s.get();
        director.runWithScene(std::move(s));
    }
    Scene* scene = nullptr;
};

// Removal has two stages. The node leaves the tree and is marked retired at once, while its
// destructor waits until the step has left the callback. The callback checks the first stage and
// the lines after the step check the second.
TEST_F(NodeLifetimeTest, CallFuncRemovingItsOwnNodeKeepsItAliveUntilTheCallbackReturns) {
    bool destroyed = false;
    bool aliveInCallback = false;
    bool laterStepRan = false;
    Probe* p = scene->addChild(std::make_unique<Probe>(&destroyed));
    // After the step p dangles, so whatever has to be known about the node is copied into locals
    // while the callback still runs.
    p->runAction(sequence(callFunc([&] {
                              p->removeFromParent();
                              aliveInCallback = !destroyed && p->parent() == nullptr && p->isRetired();
                              p->touches = 7; // writing to it must be safe
                          }),
                          callFunc([&] { laterStepRan = true; })));
    director.step(1.0f / 60);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(laterStepRan) << "the rest of a removed node's sequence must not run";
    EXPECT_EQ(0u, scene->childCount());
    EXPECT_EQ(0u, director.actionManager().totalCount());
}

TEST_F(NodeLifetimeTest, RemoveSelfActionFreesTheNodeAfterTheFrame) {
    bool destroyed = false;
    Probe* p = scene->addChild(std::make_unique<Probe>(&destroyed));
    p->runAction(sequence(delay(0.5f), removeSelf()));
    // Half a second is 30 frames at 60 a second. After 29 frames the delay is still running. The
    // two further steps cover the frame it is due on plus one of slack.
    steps(29);
    EXPECT_FALSE(destroyed);
    steps(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0u, scene->childCount());
}

// What was attached to a node, and whether it fired after the node went.
struct Attachment {
    const char* name;
    // The flag is a local of one loop round in the test below, and the attached callbacks keep its
    // address. A callback that outlived the removal would set it within that round or be left with
    // a dangling pointer.
    std::function<void(Node*, bool* fired)> attach;
};

// Each Attachment becomes its own test, and its name is the suffix of the test name, so names must
// be unique and made of letters, digits or underscores.
class RemovalDetachesTest : public NodeLifetimeTest, public ::testing::WithParamInterface<Attachment> {};

TEST_P(RemovalDetachesTest, NothingReachesARemovedNodeOrItsChildren) {
    // Removing the parent must detach the grandchild too, whether the removal
    // happens outside callbacks (freed at once) or inside one (deferred).
    for (bool insideCallback : {false, true}) {
        SCOPED_TRACE(insideCallback ? "removed inside a callback" : "removed from outside");
        bool fired = false, destroyed = false;
        Node* parent = scene->addChild(std::make_unique<Node>());
        Node* child = parent->addChild(std::make_unique<Node>());
        Probe* grandchild = child->addChild(std::make_unique<Probe>(&destroyed));
        // The box covers the touch point (500, 400) whether it hangs from its corner (500 to 2500
        // across) or its centre (-500 to 1500), so the touch below can't miss merely because of
        // where the node lies.
        grandchild->setContentSize({2000, 2000});
        grandchild->setPosition(500, 400);
        GetParam().attach(grandchild, &fired);
        if (insideCallback) {
            // guarded stands in for an engine callback. The grandchild must survive to the end of
            // the lambda and be gone once guarded returns, since no frame is stepped before the
            // check that follows.
            director.guarded([&] {
                parent->removeFromParent();
                EXPECT_FALSE(destroyed);
            });
        } else {
            parent->removeFromParent();
        }
        EXPECT_TRUE(destroyed);
        // Touch, key and three frames give every kind of attachment its chance to fire. A zero
        // delay and the 0.01 s loop are both due well within three frames.
        director.eventDispatcher().touchBegan(1, {500, 400});
        director.eventDispatcher().touchEnded(1, {500, 400});
        director.eventDispatcher().keyReleased(KeyCode::Back);
        steps(3);
        EXPECT_FALSE(fired);
        // The counts show that the attachment is gone and not merely silent. They cover the whole
        // director, so leftovers of the first round would also show in the second. Key listeners
        // have no count here and rest on the fired flag alone.
        EXPECT_EQ(0u, director.actionManager().totalCount());
        EXPECT_EQ(0u, director.scheduler().timerCount());
        EXPECT_EQ(0u, director.eventDispatcher().touchListenerCount());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RemovalDetachesTest,
    ::testing::Values(
        Attachment{"action",
                   [](Node* n, bool* f) { n->runAction(sequence(delay(0), callFunc([f] { *f = true; }))); }},
        Attachment{"repeatForever",
                   [](Node* n, bool* f) {
                       // The 0.01 s delay is shorter than a frame of about 0.0167 s, so a
                       // surviving loop would fire on the very first step.
                       n->runAction(repeatForever(sequence(delay(0.01f), callFunc([f] { *f = true; }))));
                   }},
        Attachment{"everyFrameTimer",
                   [](Node* n, bool* f) { n->schedule("tick", [f](float) { *f = true; }); }},
        Attachment{"oneShot",
                   [](Node* n, bool* f) {
                       n->scheduleOnce(
                           "once", [f](float) { *f = true; }, 0);
                   }},
        Attachment{"touchListener",
                   [](Node* n, bool* f) {
                       TouchListener l;
                       l.onBegan = [f](const Touch&) {
                           *f = true;
                           return true;
                       };
                       // These lambdas capture nothing and can't see the fixture, so they reach
                       // its director through Director::current().
                       Director::current()->eventDispatcher().addTouchListener(n, std::move(l));
                   }},
        Attachment{"keyListener",
                   [](Node* n, bool* f) {
                       KeyListener l;
                       l.onReleased = [f](KeyCode) { *f = true; };
                       Director::current()->eventDispatcher().addKeyListener(n, std::move(l));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Order is what this test depends on: the killer's timer is added first and so runs first in the
// frame. If the victim went before it, victimRuns would grow once more in that frame.
TEST_F(NodeLifetimeTest, ATimerRemovingAnotherNodeSilencesThatNodesTimersInTheSameFrame) {
    bool destroyed = false;
    int victimRuns = 0;
    Node* killer = scene->addChild(std::make_unique<Node>());
    Probe* victim = scene->addChild(std::make_unique<Probe>(&destroyed));
    killer->scheduleOnce(
        "kill", [&](float) { victim->removeFromParent(); }, 0.1f);
    victim->schedule("tick", [&](float) { ++victimRuns; }); // after the killer's in the same frames
    // The victim has an action as well as a timer, and both add to the same counter, so either one
    // slipping through breaks the equality.
    victim->runAction(repeatForever(sequence(delay(0.01f), callFunc([&] { ++victimRuns; }))));
    // Five frames make about 0.083 s, just short of the killer's 0.1 s. The count taken now is
    // final, because the sixth frame removes the victim.
    steps(5);
    int before = victimRuns;
    steps(1); // the killer fires at 0.1 s, first in the frame
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(before, victimRuns);
    steps(5);
    EXPECT_EQ(before, victimRuns);
}

// Both sequences fall due in the same frame, the sixth, and the killer's was started first. The
// victim's callback is therefore already due when its node goes, and must still be skipped.
TEST_F(NodeLifetimeTest, AnActionRemovingAnotherNodeStopsThatNodesActionsInTheSameFrame) {
    bool destroyed = false;
    bool victimActed = false;
    Node* killer = scene->addChild(std::make_unique<Node>());
    Probe* victim = scene->addChild(std::make_unique<Probe>(&destroyed));
    killer->runAction(sequence(delay(0.1f), callFunc([&] { victim->removeFromParent(); })));
    victim->runAction(sequence(delay(0.1f), callFunc([&] { victimActed = true; })));
    steps(10);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(victimActed);
}

// The handler removes the node that its own listener belongs to, so the node has to last until the
// handler returns.
TEST_F(NodeLifetimeTest, ATouchHandlerMayRemoveItsOwnNode) {
    bool destroyed = false;
    bool ended = false;
    Probe* p = scene->addChild(std::make_unique<Probe>(&destroyed));
    TouchListener l;
    l.onBegan = [&](const Touch&) {
        p->removeFromParent();
        EXPECT_FALSE(destroyed);
        ++p->touches;
        return true;
    };
    l.onEnded = [&](const Touch&) { ended = true; };
    director.eventDispatcher().addTouchListener(p, std::move(l));
    director.eventDispatcher().touchBegan(1, {10, 10});
    // No frame is stepped here: leaving the dispatcher's callback is enough to free the node.
    EXPECT_TRUE(destroyed);
    // The handler accepted the touch by returning true, yet the end of that touch must not be
    // delivered, as the listener went with the node.
    director.eventDispatcher().touchEnded(1, {10, 10});
    EXPECT_FALSE(ended);
}

// Unlike removal, detaching does not retire the node: its running action, z order and tag all
// survive the move to another parent.
TEST_F(NodeLifetimeTest, DetachChildHandsOwnershipBackAndTheNodeKeepsWorking) {
    Node* parent = scene->addChild(std::make_unique<Node>());
    Node* n = parent->addChild(std::make_unique<Node>(), 3, 42);
    n->runAction(moveBy(1, {60, 0}));
    // n stays usable after this because owned now keeps the node alive.
    std::unique_ptr<Node> owned = parent->detachChild(n);
    ASSERT_EQ(n, owned.get());
    EXPECT_EQ(nullptr, n->parent());
    EXPECT_EQ(nullptr, parent->getChildByTag(42));
    Node* back = scene->addChildKeepZ(std::move(owned));
    EXPECT_EQ(3, back->zOrder());
    EXPECT_EQ(42, back->tag());
    EXPECT_EQ(back, scene->getChildByTag(42));
    // The action moves 60 units in 1 s, which is 60 frames. Had detaching dropped it, x would have
    // stayed at 0.
    steps(60);
    EXPECT_FLOAT_EQ(60, back->position().x);
}

TEST_F(NodeLifetimeTest, RemoveAllChildrenAndByTag) {
    bool d1 = false, d2 = false, d3 = false;
    scene->addChild(std::make_unique<Probe>(&d1), 0, 1);
    scene->addChild(std::make_unique<Probe>(&d2), 0, 2);
    scene->removeChildByTag(2);
    EXPECT_TRUE(d2);
    EXPECT_FALSE(d1);
    // A second child joins the survivor, so removeAllChildren has more than one node to get
    // through.
    scene->addChild(std::make_unique<Probe>(&d3), 0, 3);
    scene->removeAllChildren();
    EXPECT_TRUE(d1);
    EXPECT_TRUE(d3);
    EXPECT_EQ(0u, scene->childCount());
}

TEST_F(NodeLifetimeTest, ARetiredNodeAcceptsNoNewActionsTimersOrListeners) {
    bool destroyed = false;
    bool fired = false;
    Probe* p = scene->addChild(std::make_unique<Probe>(&destroyed));
    // The guard keeps the removed node alive, which opens the span in which code can still call a
    // retired node.
    director.guarded([&] {
        p->removeFromParent();
        EXPECT_EQ(nullptr, p->runAction(callFunc([&] { fired = true; })));
        // Nothing is returned to check here, so the refusal shows only later, in the flag and the
        // timer count. With no delay, an accepted timer would fire within the two steps below.
        p->scheduleOnce(
            "late", [&](float) { fired = true; }, 0);
        EXPECT_EQ(nullptr, director.eventDispatcher().addTouchListener(p, TouchListener{}));
    });
    steps(2);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(fired);
    EXPECT_EQ(0u, director.scheduler().timerCount());
}

} // namespace
} // namespace qm
