// Touch and key delivery: reverse draw order, claiming and swallowing,
// ownership of moves and ends, switching dispatch off, removed nodes.

#include "engine/input/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "tests/engine/core/TestSupport.h"

#include <string>
#include <vector>

namespace qm {
namespace {

// Feeds touches and keys straight into the director's dispatcher and checks who hears them and in
// what order. The listeners made by listening() append to one shared log, and most checks compare
// the entire log, so an extra call fails a test just as a missing or misplaced one does. The
// constructor sets a scene running first, and the tests hang their nodes below it, apart from the
// one that tries an overlay. Tests with several stages clear the log in between.
class EventDispatcherTest : public test::EngineTest {
  protected:
    EventDispatcherTest() {
        auto s = std::make_unique<Scene>();
        // Taken before the move below, which empties s. The director owns the scene from then on,
        // and this pointer is for adding nodes to it.
        scene = s.get();
        director.runWithScene(std::move(s));
    }
    EventDispatcher& input() { return director.eventDispatcher(); }

    // A node whose listener writes "<name>:<phase>" to the log.
    Node* listening(Node* parent, const std::string& name, int z, bool claims, bool swallows) {
        // The z value ranks the node among the children of the same parent, not across the entire
        // tree.
        Node* n = parent->addChild(std::make_unique<Node>(), z);
        TouchListener l;
        l.swallowTouches = swallows;
        // The name and the answer are captured by value because the listener is called after this
        // function has returned and its arguments are gone.
        l.onBegan = [this, name, claims](const Touch&) {
            log.push_back(name + ":began");
            // The return value is the claim: true makes this listener an owner of the touch, which
            // then gets its moves and its end.
            return claims;
        };
        l.onMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l.onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l.onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        input().addTouchListener(n, std::move(l));
        return n;
    }
    // The default id can be used again for the next tap because the touch is ended here, which
    // frees the id.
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
    // A child with a positive z is drawn over its parent and one with a negative z under it, so
    // both stay next to "mid" in the order, between "top" and the nodes at z 0.
    listening(mid, "midAbove", 1, false, false);
    listening(mid, "midBelow", -1, false, false);
    listening(scene, "tieFirst", 0, false, false);
    // With equal z the one added later is drawn on top, so it is asked first.
    listening(scene, "tieSecond", 0, false, false);
    // No listener claims the touch, so it travels down through all seven and the log shows the
    // complete order.
    input().touchBegan(1, {10, 10});
    EXPECT_EQ((Log{"top:began", "midAbove:began", "mid:began", "midBelow:began", "tieSecond:began",
                   "tieFirst:began", "low:began"}),
              log);
}

TEST_F(EventDispatcherTest, ListenersOnHiddenNodesAreStillAskedTheyDecideThemselves) {
    Node* n = listening(scene, "hidden", 0, false, false);
    // Visibility is not looked at during dispatch, so a listener that wants no touches while its
    // node is hidden has to test for that in onBegan and return false.
    n->setVisible(false);
    input().touchBegan(1, {10, 10});
    EXPECT_EQ(Log{"hidden:began"}, log);
}

struct ClaimCase {
    const char* name;
    // Settings of the upper listener. The lower one is the same in all rows: it claims and does
    // not swallow, so its entries show whether the touch got past the upper one.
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

// With two owners a phase goes to both, upper one first, before the next phase starts, hence the
// interleaved log of "sharedClaim".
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
        // Stores a copy, so each entry keeps the locations as they were at that phase.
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
    // The previous location is that of the last event, here the move, while the start location
    // stays at the point where the touch began.
    EXPECT_EQ(Vec2(15, 25), seen[2].previousLocation);
    EXPECT_EQ(Vec2(10, 20), seen[2].startLocation);
    EXPECT_EQ(Vec2(10, 20), seen[1].previousLocation);
}

TEST_F(EventDispatcherTest, SwitchedOffDispatchDropsEverythingKeysIncluded) {
    listening(scene, "a", 0, true, false);
    int keys = 0;
    KeyListener k;
    k.onPressed = [&](KeyCode) { ++keys; };
    // The weights tell the calls apart in one number: a press adds 1, a release of Back 10 and a
    // release of some other key 100. The final 11 is therefore exactly one press and one release
    // of Back.
    k.onReleased = [&](KeyCode c) { keys += c == KeyCode::Back ? 10 : 100; };
    input().addKeyListener(scene, std::move(k));

    input().touchBegan(1, {10, 10});
    // The cancel is delivered within this call, without waiting for a frame, so an owner can put
    // right what it began.
    input().setEnabled(false);
    EXPECT_EQ((Log{"a:began", "a:cancelled"}), log) << "a touch in progress is cancelled";
    input().touchMoved(1, {12, 12});
    input().touchEnded(1, {12, 12});
    tap({10, 10}, 2);
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
    // Still the two entries from before: neither the rest of touch 1 nor the complete tap with id
    // 2 was heard, and nothing is saved up for later.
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
    // A delay of 0 fires in the first step, so the tap after steps(1) already meets a dispatcher
    // that is off.
    scene->scheduleOnce(
        "pause", [this](float) { input().setEnabled(false); }, 0);
    scene->scheduleOnce(
        "resume", [this](float) { input().setEnabled(true); }, 0.6f);
    steps(1);
    tap();
    EXPECT_TRUE(log.empty());
    // Together with the first step this makes 36 frames of 1/60 s, the 0.6 s of the "resume"
    // timer. Scene timers run on while dispatch is off; otherwise it could not switch itself back
    // on.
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
    // At z 2 it is asked before "top" at 1 and "victim" at 0, so the removal happens before the
    // victim's turn in the same touch.
    Node* killer = scene->addChild(std::make_unique<Node>(), 2);
    TouchListener l;
    l.onBegan = [&](const Touch&) {
        // The killer stays in the scene and is asked again by the later touch 9, so the pointer is
        // cleared to make the removal happen once.
        if (victim) victim->removeFromParent();
        victim = nullptr;
        log.push_back("killer:began");
        // Declining lets the touch go on downwards, where the victim would have logged its own
        // entry had it still been asked.
        return false;
    };
    input().addTouchListener(killer, std::move(l));
    tap();
    EXPECT_EQ((Log{"killer:began", "top:began", "top:moved", "top:ended"}), log);
    log.clear();

    // The owner goes while its touch is down: no move or end reaches it.
    input().touchBegan(9, {10, 10});
    // "top" has claimed touch 9 by now, so being an owner does not keep a listener reachable after
    // its node has left the tree.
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
    // The listener was moved into the dispatcher, so it is changed through the returned pointer;
    // setting a field of l would have no effect any more.
    TouchListener* tl = input().addTouchListener(top, std::move(l));
    tl->enabled = false;
    input().touchBegan(1, {10, 10});
    EXPECT_EQ(Log{"low:began"}, log);
}

TEST_F(EventDispatcherTest, TheOverlayIsAskedBeforeTheScene) {
    // The z of 100 shows that the overlay's tree comes first as a whole: its node at z 0 is still
    // asked earlier, and by swallowing keeps the scene from hearing the touch.
    listening(scene, "scene", 100, true, false);
    Node overlay;
    listening(&overlay, "overlay", 0, true, true);
    director.setOverlay(&overlay);
    input().touchBegan(1, {10, 10});
    EXPECT_EQ(Log{"overlay:began"}, log);
    // The director outlives this local node and was given a plain pointer to it, so the pointer is
    // taken back before the node is destroyed.
    director.setOverlay(nullptr);
}

TEST_F(EventDispatcherTest, ANewTouchWithAnUnfinishedIdCancelsTheOldOne) {
    listening(scene, "a", 0, true, false);
    input().touchBegan(1, {10, 10});
    // The first touch is closed with a cancel before the second begins, so a listener does not see
    // two beginnings in a row for one id.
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
    // Keys are not claimed or swallowed: both listeners get the release, the one added first
    // leading, the reverse of the order for touches at equal z. The 4 is the numeric value of
    // KeyCode::Back, the same as Android's.
    EXPECT_EQ((std::vector<std::string>{"a4", "b4"}), keys);
}

} // namespace
} // namespace qm
