// Every action, mid-way and at its end; composition of sequences, spawns and
// repeats; relative actions that overlap; easing curves; frame animation.

#include "engine/core/Actions.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Animation.h"
#include "engine/core/Easing.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "tests/engine/core/TestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

// Actions are run on one sprite in a live scene, and the node's state is read back after a known
// number of frames. The tables hold factories instead of finished actions, because an action is
// handed over to the node when it runs. State is set first, then the action is started, then
// frames are stepped; most checks fall on the exact frame where something must change and on the
// one before it. The curve tests at the end need no scene and call easeValue directly.
constexpr float kDt = 1.0f / 60;

class ActionsTest : public test::EngineTest {
protected:
    // The sprite's raw pointer is taken before the scene is moved into the director, because s is
    // empty afterwards.
    ActionsTest() {
        auto s = std::make_unique<Scene>();
        node = s->addChild(std::make_unique<Sprite>());
        director.runWithScene(std::move(s));
    }
    // Borrowed: the scene owns the sprite, so the pointer holds only while that scene lives.
    Sprite* node = nullptr;
};

// The state an action leaves a node in, read back in one place.
struct Look {
    // The defaults describe an untouched node, so a case names only what its action changes and
    // the rest is still checked.
    Vec2 pos;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int opacity = 255;
    bool visible = true;
};

// The values are matched to Look's members by position; reordering the struct means reordering
// this list too.
Look lookOf(const Node& n) {
    return {n.position(), n.scaleX(), n.scaleY(), n.rotation(), n.opacity(), n.isVisible()};
}

// Positions and angles run into the hundreds and get a wider tolerance than scales. Opacity is a
// whole number and compared exactly, so rounding counts: half of 255 is 127.5 and the table
// expects 128.
void expectLook(const Look& want, const Look& got) {
    EXPECT_NEAR(want.pos.x, got.pos.x, 1e-3f);
    EXPECT_NEAR(want.pos.y, got.pos.y, 1e-3f);
    EXPECT_NEAR(want.scaleX, got.scaleX, 1e-4f);
    EXPECT_NEAR(want.scaleY, got.scaleY, 1e-4f);
    EXPECT_NEAR(want.rotation, got.rotation, 1e-3f);
    EXPECT_EQ(want.opacity, got.opacity);
    EXPECT_EQ(want.visible, got.visible);
}

struct ActionCase {
    const char* name;
    Look start;
    // Builds a new action per call. A std::function can be copied along with the case, which a
    // unique_ptr member would prevent.
    std::function<std::unique_ptr<Action>()> make;
    int midFrames; // frames to the mid check
    Look mid;
    int endFrames; // frames from the start to the end, when it must be done
    Look end;
};

// WithParamInterface adds only the parameter, since the fixture already brings in the
// testing::Test base; TestWithParam would bring in a second one.
class ActionTable : public ActionsTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTable, MidAndEnd) {
    const ActionCase& c = GetParam();
    // The full start state goes in before the action runs, so relative actions and those that
    // interpolate from the current value measure from it.
    node->setPosition(c.start.pos);
    node->setScale(c.start.scaleX, c.start.scaleY);
    node->setRotation(c.start.rotation);
    // Look keeps opacity as an int, so a start value must lie within 0 to 255 to survive this
    // cast.
    node->setOpacity(uint8_t(c.start.opacity));
    node->setVisible(c.start.visible);
    node->runAction(c.make());
    steps(c.midFrames);
    {
        SCOPED_TRACE("mid");
        expectLook(c.mid, lookOf(*node));
    }
    // endFrames counts from the start, so only the difference is stepped. For instants both counts
    // are 1, the difference is 0, and the two checks look at the same frame.
    steps(c.endFrames - c.midFrames);
    {
        SCOPED_TRACE("end");
        expectLook(c.end, lookOf(*node));
        // The action must be gone in the very frame that reaches the end state, not one frame
        // later.
        EXPECT_EQ(0, node->numberOfRunningActions()) << "done on its last frame";
    }
    // Half a second more shows up an action that keeps writing to the node after its end.
    steps(30);
    SCOPED_TRACE("after");
    expectLook(c.end, lookOf(*node));
}

// Members left out keep their defaults, so a move case also fails if the action disturbs scale,
// rotation, opacity or visibility.
Look at(float x, float y) {
    return Look{{x, y}};
}
Look scaled(float sx, float sy) {
    return Look{{}, sx, sy};
}
Look turned(float deg) {
    return Look{{}, 1, 1, deg};
}
Look faded(int o) {
    return Look{{}, 1, 1, 0, o};
}
// Aggregate members are filled in order, so the ones before visible have to be spelled out with
// their defaults.
Look shown(bool v) {
    return Look{{}, 1, 1, 0, 255, v};
}

// Frame counts are sixtieths of a second. The By actions build on the start: scaleBy 3 from (2, 1)
// ends at (6, 3) and passes (4, 2) halfway, and rotateBy 720 is not shortened, so from 10 it reads
// 370 halfway and 730 at the end. In repeatRelative a round lasts 30 frames, so frame 45 is one
// and a half rounds, x = 15. The last argument turns the case name into the test name, so names
// must be unique and made of characters valid there.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionTable,
    ::testing::
        Values(
            ActionCase{"moveTo", at(0, 0),
                       [] {
                           return moveTo(1, {100, 50});
                       },
                       30, at(50, 25), 60, at(100, 50)},
            ActionCase{"moveBy", at(5, 5),
                       [] {
                           // The offset is added to the start: halfway (5 + 5, 5 - 10) = (10, -5),
                           // at the end (15, -15).
                           return moveBy(1, {10, -20});
                       },
                       30, at(10, -5), 60, at(15, -15)},
            ActionCase{"scaleTo", scaled(1, 1), [] { return scaleTo(1, 2); }, 30, scaled(1.5f, 1.5f), 60,
                       scaled(2, 2)},
            ActionCase{"scaleToXY", scaled(1, 1), [] { return scaleTo(0.5f, 0.8f, 3); }, 15, scaled(0.9f, 2),
                       30, scaled(0.8f, 3)},
            ActionCase{"scaleBy", scaled(2, 1), [] { return scaleBy(1, 3); }, 30, scaled(4, 2), 60,
                       scaled(6, 3)},
            ActionCase{"rotateTo", turned(0), [] { return rotateTo(1, 90); }, 30, turned(45), 60, turned(90)},
            // The short way round: from 350 to 10 turns 20 degrees clockwise.
            ActionCase{"rotateToShortWay", turned(350), [] { return rotateTo(1, 10); }, 30, turned(360), 60,
                       turned(370)},
            ActionCase{"rotateBy", turned(10), [] { return rotateBy(2, 720); }, 60, turned(370), 120,
                       turned(730)},
            // Height over the straight line: top of each hop at its middle.
            ActionCase{"jumpTo", at(0, 0),
                       [] {
                           // Two hops in 60 frames take 30 each, so frame 15 is the top of the
                           // first: a quarter of the way along, x = 25, at the full height of 50.
                           return jumpTo(1, {100, 0}, 50, 2);
                       },
                       15, at(25, 50), 60, at(100, 0)},
            ActionCase{"jumpBy", at(10, 10),
                       [] {
                           // At frame 30 the single hop is at its top: y is the start 10, plus
                           // half the climb 20, plus the height 30, which gives 60. At the end the
                           // height is gone and 10 + 40 = 50 remains.
                           return jumpBy(1, {0, 40}, 30, 1);
                       },
                       30, at(10, 60), 60, at(10, 50)},
            ActionCase{"fadeIn", faded(0), [] { return fadeIn(1); }, 30, faded(128), 60, faded(255)},
            ActionCase{"fadeOut", faded(255), [] { return fadeOut(0.5f); }, 15, faded(128), 30, faded(0)},
            ActionCase{"fadeTo", faded(200), [] { return fadeTo(1, 100); }, 30, faded(150), 60, faded(100)},
            ActionCase{"show", shown(false), [] { return show(); }, 1, shown(true), 1, shown(true)},
            ActionCase{"hide", shown(true), [] { return hide(); }, 1, shown(false), 1, shown(false)},
            ActionCase{"place", at(1, 2), [] { return place({300, 400}); }, 1, at(300, 400), 1, at(300, 400)},
            ActionCase{"delayedPlace", at(1, 2), [] { return sequence(delay(1), place({300, 400})); },
                       59, at(1, 2), 60, at(300, 400)},
            ActionCase{
                "sequence",
                at(0, 0),
                [] {
                    // Frame 90 is the whole first move plus half of the second, hence (100, 50).
                    // The second move must build on where the first one ended.
                    return sequence(moveBy(1, {100, 0}), moveBy(1, {0, 100}));
                },
                90, at(100, 50), 120, at(100, 100)},
            ActionCase{"spawnLastsAsLongAsTheLongest", Look{},
                       [] { return spawn(moveBy(1, {100, 0}), scaleTo(2, 3)); }, 60, Look{{100, 0}, 2, 2},
                       120, Look{{100, 0}, 3, 3}},
            // A null entry is left out wherever it stands; it neither crashes nor adds time.
            ActionCase{
                "sequenceWithNullEntries", at(1, 2),
                [] { return sequence(ActionPtr{}, delay(1), ActionPtr{}, place({300, 400}), ActionPtr{}); },
                59, at(1, 2), 60, at(300, 400)},
            ActionCase{"spawnWithNullEntries", at(0, 0),
                       [] { return spawn(delay(0.5f), ActionPtr{}, moveBy(1, {100, 0}), ActionPtr{}); }, 30,
                       at(50, 0), 60, at(100, 0)},
            ActionCase{"sequenceOfNullsOnly", at(1, 2), [] { return sequence(ActionPtr{}, ActionPtr{}); }, 1,
                       at(1, 2), 1, at(1, 2)},
            ActionCase{"spawnOfNullsOnly", at(1, 2), [] { return spawn(ActionPtr{}); }, 1, at(1, 2), 1,
                       at(1, 2)},
            ActionCase{"repeatRelative", at(0, 0), [] { return repeat(moveBy(0.5f, {10, 0}), 4); }, 45,
                       at(15, 0), 120, at(40, 0)},
            ActionCase{"repeatSequence", scaled(1, 1),
                       [] { return repeat(sequence(scaleTo(0.5f, 2), scaleTo(0.5f, 1)), 2); }, 90,
                       scaled(2, 2), 120, scaled(1, 1)},
            ActionCase{"easedMoveLandsExactly", at(0, 0), [] { return easeElasticOut(moveTo(1, {100, 0})); },
                       60, at(100, 0), 60, at(100, 0)},
            ActionCase{"easedBackOutMoveBy", at(0, 0), [] { return easeBackOut(moveBy(0.5f, {0, -120})); },
                       30, at(0, -120), 30, at(0, -120)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, InstantsInsideASequenceRunInOrderAtTheirTime) {
    std::vector<std::string> log;
    // The callbacks read the node when they are called, so the log shows both the order and the
    // state at that moment. The position in "b" is rounded, as the sum of 60 float steps may fall
    // just short of 100.
    node->runAction(sequence(
        callFunc([&] { log.push_back("a@" + std::to_string(int(node->position().x))); }), moveBy(1, {100, 0}),
        callFunc([&] { log.push_back("b@" + std::to_string(int(std::lround(node->position().x)))); }), hide(),
        callFunc([&] { log.push_back(node->isVisible() ? "visible" : "hidden"); }), delay(0.5f), show(),
        callFunc([&] { log.push_back("c"); })));
    // The leading callback belongs to the first frame and comes before the move's first step. That
    // step is 100 / 60, about 1.67, so the wrong order would log "a@1".
    steps(1);
    EXPECT_EQ(std::vector<std::string>{"a@0"}, log);
    // Frame 60 ends the move, and the three instants after it all run in that same frame.
    steps(59);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"a@0", "b@100", "hidden"}), log);
    EXPECT_FALSE(node->isVisible());
    // The delay is 30 frames long, so after 29 of them nothing new may have been logged; the next
    // frame runs both show and "c".
    steps(29);
    EXPECT_EQ(3u, log.size());
    steps(1);
    EXPECT_EQ((std::vector<std::string>{"a@0", "b@100", "hidden", "c"}), log);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, CallFuncRunsOnceEvenInsideSpawnAndRepeat) {
    int calls = 0;
    // The delay keeps the spawn alive for 60 frames, so a callback fired again on later frames
    // would be counted.
    node->runAction(spawn(callFunc([&] { ++calls; }), delay(1)));
    steps(90);
    EXPECT_EQ(1, calls);
    calls = 0;
    // These rounds have no length. The test asks for exactly three calls within five frames and
    // leaves open how they are spread over them.
    node->runAction(repeat(callFunc([&] { ++calls; }), 3));
    steps(5);
    EXPECT_EQ(3, calls);
    calls = 0;
    // A round lasts 15 frames, so the calls fall on frames 15, 30, 45 and 60: three after 59
    // frames, the fourth on the next, and none in the second after that.
    node->runAction(repeat(sequence(delay(0.25f), callFunc([&] { ++calls; })), 4));
    steps(59);
    EXPECT_EQ(3, calls);
    steps(1);
    EXPECT_EQ(4, calls);
    steps(60);
    EXPECT_EQ(4, calls);
}

TEST_F(ActionsTest, RepeatForeverKeepsItsPeriod) {
    std::vector<int> frames;
    int frame = 0;
    // The callback holds frame by reference and so records the loop's current value. That is why
    // the loop below counts with this variable and steps the director itself.
    node->runAction(repeatForever(sequence(delay(0.5f), callFunc([&] { frames.push_back(frame); }))));
    for (frame = 1; frame <= 600; ++frame)
        director.step(kDt);
    ASSERT_EQ(20u, frames.size());
    // A 30-frame period gives 30, 60 and so on up to 600. Time lost or gained at the round changes
    // would add up and push later entries off their frame.
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(int(30 * (i + 1)), frames[i]) << i;
}

TEST_F(ActionsTest, RepeatForeverPulseStaysBetweenItsScales) {
    // The first round starts from the node's scale of 1 and later ones from 0.5, yet scaleTo has
    // fixed targets, so all the cycles pass the same two values.
    node->runAction(repeatForever(sequence(scaleTo(1, 0.6f), scaleTo(1, 0.5f))));
    for (int cycle = 0; cycle < 5; ++cycle) {
        steps(60);
        EXPECT_NEAR(0.6f, node->scale(), 1e-4f);
        steps(60);
        EXPECT_NEAR(0.5f, node->scale(), 1e-4f);
    }
    EXPECT_EQ(1, node->numberOfRunningActions());
}

struct OverlapCase {
    const char* name;
    // Starts the overlapping actions on the node; end is the position expected once they have all
    // finished.
    std::function<void(Node*)> run;
    Vec2 end;
};

class OverlapTable : public ActionsTest, public ::testing::WithParamInterface<OverlapCase> {};

// The actions have to add up: if one wrote its own start plus its progress, it would wipe out what
// the other had moved.
TEST_P(OverlapTable, OverlappingRelativeActionsLandOnTheSum) {
    node->setPosition(100, 100);
    GetParam().run(node);
    // Four seconds, longer than any case needs; the longest action takes two.
    steps(240);
    EXPECT_FLOAT_EQ(GetParam().end.x, node->position().x);
    EXPECT_FLOAT_EQ(GetParam().end.y, node->position().y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OverlapTable,
    ::testing::Values(OverlapCase{"sameTime",
                                  [](Node* n) {
                                      n->runAction(moveBy(1, {100, 0}));
                                      n->runAction(moveBy(1, {0, 50}));
                                  },
                                  {200, 150}},
                      OverlapCase{"staggered",
                                  [](Node* n) {
                                      n->runAction(moveBy(1, {100, 0}));
                                      // Runs from frame 15 to 45, inside the 60 frames of the
                                      // first move. The sum is 100 + 100 - 30 = 170 and 100 + 40 =
                                      // 140.
                                      n->runAction(sequence(delay(0.25f), moveBy(0.5f, {-30, 40})));
                                  },
                                  {170, 140}},
                      OverlapCase{"sameAxisEased",
                                  [](Node* n) {
                                      // Both curves overshoot and swing back on the same axis, and
                                      // they end at different times (42 and 54 frames). The
                                      // overshoots must cancel out in full: 100 - 120 - 240 =
                                      // -260.
                                      n->runAction(easeBackOut(moveBy(0.7f, {0, -120})));
                                      n->runAction(easeBackOut(moveBy(0.9f, {0, -240})));
                                  },
                                  {100, -260}},
                      OverlapCase{"moveAndJump",
                                  [](Node* n) {
                                      n->runAction(moveBy(2, {0, 300}));
                                      // The hops add height only on the way; at the end the jump
                                      // leaves just its offset of 50 in x, on top of the 300 of
                                      // the move.
                                      n->runAction(jumpBy(1, {50, 0}, 80, 3));
                                  },
                                  {150, 400}},
                      // Panel buttons pressed twice in quick succession: out, then back.
                      OverlapCase{
                          "outAndBack",
                          [](Node* n) {
                              n->runAction(sequence(delay(0), easeBackOut(moveBy(0.9f, {0, -360}))));
                              // Starts at frame 18, while the first move is still going until
                              // frame 54, so the way back begins before the way out is done. The
                              // offsets cancel and the node is back at 100.
                              n->runAction(sequence(delay(0.3f), easeBackOut(moveBy(0.9f, {0, 360}))));
                          },
                          {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, StopByTagAndByPointer) {
    // The node takes the action over, and the returned pointer is only borrowed. It must not be
    // followed once the action has been stopped.
    Action* a = node->runAction(moveBy(1, {100, 0}));
    a->setTag(7);
    node->runAction(scaleTo(1, 2))->setTag(8);
    EXPECT_EQ(a, node->getActionByTag(7));
    EXPECT_EQ(2, node->numberOfRunningActions());
    steps(30);
    // Stopped at frame 30, the move stays at its halfway point of 50, while the scaling beside it
    // goes on to its end.
    node->stopActionByTag(7);
    EXPECT_EQ(nullptr, node->getActionByTag(7));
    steps(30);
    EXPECT_NEAR(50, node->position().x, 1e-3f);
    EXPECT_NEAR(2, node->scale(), 1e-4f);
    Action* f = node->runAction(repeatForever(rotateBy(1, 360)));
    steps(15);
    node->stopAction(f);
    // Read after the stop, so the later comparison can be exact: not even a small step may follow.
    float r = node->rotation();
    steps(15);
    EXPECT_EQ(r, node->rotation());
    // Stopped before a single frame has passed; an action that has not run yet must be removed as
    // well.
    node->runAction(moveBy(1, {1, 1}));
    node->stopAllActions();
    EXPECT_EQ(0, node->numberOfRunningActions());
}

TEST_F(ActionsTest, AnActionStartedByACallbackBeginsOnTheNextFrame) {
    // The move is started during the first frame's action pass and has no share in that frame. It
    // needs 60 more frames, 61 in all.
    node->runAction(callFunc([&] { node->runAction(moveBy(1, {60, 0})); }));
    steps(1);
    EXPECT_EQ(0, node->position().x);
    steps(60);
    EXPECT_FLOAT_EQ(60, node->position().x);
}

// A callback that stops its node's actions stops the whole action it sits
// in, however deep: nothing after it runs, in this frame or later.
struct StopCase {
    const char* name;
    // stop() stops the node's actions the way the case says; mark(s) logs.
    std::function<std::unique_ptr<Action>(std::function<void()> stop, std::function<void(std::string)> mark)>
        make;
    // The complete log, in order. An empty list means that no mark may be reached.
    std::vector<std::string> expected;
};

class StopFromInsideTable : public ActionsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopFromInsideTable, NothingAfterTheStopRuns) {
    const StopCase& c = GetParam();
    std::vector<std::string> log;
    node->setPosition(0, 0);
    // Holds the log by reference, so no callback may run after the test body ends; the final check
    // that no action is left covers this.
    auto mark = [&log](std::string s) { log.push_back(std::move(s)); };
    auto stop = [this] { node->stopAllActions(); };
    node->runAction(c.make(stop, mark));
    steps(120);
    EXPECT_EQ(c.expected, log);
    // In the cases with place({300, 0}) behind the stop, running on would show here as x = 300
    // even where nothing is logged.
    EXPECT_EQ(Vec2(0, 0), node->position()) << "no step after the stop moved the node";
    EXPECT_EQ(0, node->numberOfRunningActions());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopFromInsideTable,
    ::testing::Values(
        StopCase{"sequence",
                 [](auto stop, auto mark) {
                     // The callbacks copy mark into themselves. They run in later frames, when the
                     // parameters of this lambda no longer exist.
                     return sequence(callFunc([=] { mark("a"); }), callFunc(stop), place({300, 0}),
                                     callFunc([=] { mark("after"); }));
                 },
                 {"a"}},
        StopCase{"sequenceAfterADelay",
                 [](auto stop, auto mark) {
                     return sequence(delay(0.5f), callFunc(stop), place({300, 0}), moveBy(0.5f, {10, 0}),
                                     callFunc([=] { mark("after"); }));
                 },
                 {}},
        StopCase{"nestedSequence",
                 [](auto stop, auto mark) {
                     // The stop is called in the inner sequence but has to end the outer one too,
                     // otherwise "after" would be logged.
                     return sequence(sequence(delay(0.1f), callFunc(stop), place({300, 0})),
                                     callFunc([=] { mark("after"); }));
                 },
                 {}},
        StopCase{"repeatOfAnInstant",
                 [](auto stop, auto mark) {
                     // Rounds without length could follow one another in a single frame, so the
                     // repeat has to notice the stop between two of them; otherwise "round" would
                     // appear three times.
                     return repeat(callFunc([=] {
                                       mark("round");
                                       stop();
                                   }),
                                   3);
                 },
                 {"round"}},
        StopCase{
            "repeatOfASequence",
            [](auto stop, auto mark) {
                return repeat(sequence(callFunc([=] { mark("round"); }), callFunc(stop), place({300, 0})), 3);
            },
            {"round"}},
        StopCase{"repeatForever",
                 [](auto stop, auto mark) {
                     // A round takes 12 frames, so without the stop the 120 frames would log
                     // "round" about ten times instead of once.
                     return repeatForever(sequence(delay(0.2f), callFunc([=] { mark("round"); }),
                                                   callFunc(stop), place({300, 0})));
                 },
                 {"round"}},
        StopCase{"spawn",
                 [](auto stop, auto mark) {
                     // Members of a spawn start in the same frame; the stop in the first must
                     // still hold back those listed behind it.
                     return spawn(callFunc(stop), place({300, 0}), callFunc([=] { mark("after"); }));
                 },
                 {}},
        StopCase{"eased",
                 [](auto stop, auto mark) {
                     // The stop has to pass through the easing wrapper as well, and the sequence
                     // inside it has no length.
                     return sequence(easeBackOut(sequence(callFunc(stop), place({300, 0}))),
                                     callFunc([=] { mark("after"); }));
                 },
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, AnActionStoppedByTagFromItsOwnCallbackEndsThereAndANewOneRuns) {
    node->setPosition(0, 0);
    int after = 0;
    // The callback removes the action it is part of and then starts a new one, which has no tag
    // and must survive the stop.
    Action* a = node->runAction(sequence(callFunc([&] {
                                             node->stopActionByTag(5);
                                             node->runAction(moveBy(1, {10, 0}));
                                         }),
                                         place({300, 0}), callFunc([&] { ++after; })));
    // The tag is set after runAction but before the first step. This works only because runAction
    // does not run the leading callback itself.
    a->setTag(5);
    // One frame for the callback and 60 for the new move, which begins on the frame after.
    steps(61);
    EXPECT_EQ(0, after);
    EXPECT_FLOAT_EQ(10, node->position().x) << "only the new move ran";
}

// A 1 s move takes one second of frames from the frame it was started in,
// whoever starts it before the action pass: the game, a timer, a touch.
TEST_F(ActionsTest, AOneSecondMoveEndsSixtyFramesAfterTheFrameItStartsIn) {
    struct Case {
        const char* name;
        std::function<void(Node*)> start; // runs the move in or before frame 1
    } cases[] = {
        {"beforeTheStep",
         [](Node* n) {
             n->runAction(moveBy(1, {60, 0}));
         }},
        {"byATimer",
         [](Node* n) {
             // The callbacks capture n by value, since they run after start has returned and its
             // parameter is gone.
             n->scheduleOnce(
                 "go",
                 [n](float) {
                     n->runAction(moveBy(1, {60, 0}));
                 },
                 0);
         }},
        {"byATouch",
         [this](Node* n) {
             TouchListener l;
             l.onBegan = [n](const Touch&) {
                 n->runAction(moveBy(1, {60, 0}));
                 return false;
             };
             director.eventDispatcher().addTouchListener(n, std::move(l));
             // The touch is delivered directly, before the step, so the move is already waiting
             // when frame 1 runs its actions.
             director.eventDispatcher().touchBegan(1, {0, 0});
         }},
    };
    // The cases share one node. The check at the end that nothing is running lets the next case
    // begin with no leftover move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        c.start(node);
        steps(1);
        // 60 units in 60 frames is 1 per frame. Reading 0 here would mean that the start frame was
        // not counted and the move would end a frame late.
        EXPECT_FLOAT_EQ(1, node->position().x) << "the first frame shows one frame of travel";
        steps(58);
        EXPECT_EQ(1, node->numberOfRunningActions());
        steps(1);
        EXPECT_FLOAT_EQ(60, node->position().x);
        EXPECT_EQ(0, node->numberOfRunningActions());
    }
}

TEST_F(ActionsTest, ClonesAreIndependentAndRestart) {
    ActionPtr a = sequence(moveBy(0.5f, {10, 0}), scaleBy(0.5f, 2));
    // Cloned before the original is moved into the node, because a is empty after that.
    std::unique_ptr<Action> b = a->clone();
    node->runAction(std::move(a));
    steps(60);
    // The relative parts take their start when they run and not when they were cloned: x goes from
    // 10 to 20 and the scale from 2 to 4.
    node->runAction(std::move(b)); // starts from where the first one ended
    steps(60);
    EXPECT_FLOAT_EQ(20, node->position().x);
    EXPECT_NEAR(4, node->scale(), 1e-4f);
}

// A kept action belongs to its caller: it runs again from its start each
// time, a run still going ends at the restart, and neither its end nor a
// stop frees it (the sanitizers' build would see a use after free).
TEST_F(ActionsTest, AKeptActionRunsAgainFromItsStartAndIsNeverFreed) {
    int calls = 0;
    // Scales up for 30 frames and down for 30, then counts the completed run. It is declared after
    // calls, which it refers to, and so is destroyed before it.
    ActionPtr pulse = sequence(scaleTo(0.5f, 2), scaleTo(0.5f, 1), callFunc([&calls] { ++calls; }));
    struct Case {
        const char* what;
        int framesBefore; // of the previous run, before the restart
        bool stopFirst;
        float scaleAfter30;
        int callsAtEnd;
    };
    const Case cases[] = {
        {"after a whole run", 60, false, 2, 1},
        {"in the middle of a run", 15, false, 2, 1},
        {"after its node stopped it", 15, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        node->setScale(1);
        // Passed by reference: pulse keeps ownership and has to outlive its runs.
        node->runKeptAction(*pulse);
        steps(c.framesBefore);
        if (c.stopFirst) node->stopAllActions();
        // In the second case this comes while the earlier run is still going. The restart must
        // replace that run, since two at once would share one action's state.
        node->runKeptAction(*pulse)->setTag(3);
        EXPECT_EQ(1, node->numberOfRunningActions()) << "one run at a time";
        // The first half goes to a fixed scale, so 2 is reached after 30 frames wherever the
        // earlier run left off.
        steps(30);
        EXPECT_NEAR(c.scaleAfter30, node->scale(), 1e-4f);
        steps(40);
        EXPECT_NEAR(1, node->scale(), 1e-4f);
        // A first run of 60 frames completes and counts once, and the restart makes it 2. A run
        // cut off at 15 frames never reaches its callback, so only the restart counts.
        EXPECT_EQ(c.framesBefore >= 60 ? c.callsAtEnd + 1 : c.callsAtEnd, calls);
        EXPECT_EQ(0, node->numberOfRunningActions());
    }
}

// ---- easing

struct EaseCase {
    Ease kind;
    const char* name;
    float mid;     // value at t = 0.5 (period 0.3 for the elastic curves)
    float quarter; // value at t = 0.25
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, EndPointsAndKnownValues) {
    const EaseCase& c = GetParam();
    // The ends are held tighter than the middle values, because an eased action must start and
    // land exactly on its targets.
    EXPECT_NEAR(0, easeValue(c.kind, 0), 1e-6f);
    EXPECT_NEAR(1, easeValue(c.kind, 1), 1e-6f);
    EXPECT_NEAR(c.mid, easeValue(c.kind, 0.5f), 1e-4f);
    EXPECT_NEAR(c.quarter, easeValue(c.kind, 0.25f), 1e-4f);
}

// The Out curves mirror the In curves as 1 - in(1 - t). BackIn at 0.5 is 0.25 * (2.70158 * 0.5 -
// 1.70158) = -0.0876975, and so BackOut is 1.0876975. Negative values and values above 1 are part
// of these curves and must not be clamped.
INSTANTIATE_TEST_SUITE_P(Table, EaseTable,
                         ::testing::Values(
                             // 1 - bounceOut(1 - t)
                             EaseCase{Ease::BounceIn, "bounceIn", 0.234375f, 0.02734375f},
                             EaseCase{Ease::BounceOut, "bounceOut", 0.765625f, 0.47265625f},
                             // overshoot s = 1.70158: t^2 ((s + 1) t - s)
                             EaseCase{Ease::BackIn, "backIn", -0.0876975f, -0.0641366f},
                             EaseCase{Ease::BackOut, "backOut", 1.0876975f, 0.8174097f},
                             EaseCase{Ease::BackInOut, "backInOut", 0.5f, -0.0996818f},
                             // 2^(10(t-1)) and 2^(-10 t) envelopes, period 0.3
                             EaseCase{Ease::ElasticIn, "elasticIn", -0.015625f, -0.0055243f},
                             EaseCase{Ease::ElasticOut, "elasticOut", 1.015625f, 0.9116117f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseShape, BackOutOvershootsAndElasticOutSettles) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, easeValue(Ease::BackOut, i / 100.0f));
    EXPECT_NEAR(1.1f, peak, 0.01f);
    // A longer elastic period swings fewer times.
    int crossingsShort = 0, crossingsLong = 0;
    // Counts how often the curve passes its target of 1: the product of two neighbouring distances
    // is negative only when they lie on opposite sides. With 1000 samples a period of 0.1 spans
    // 100 of them, so a swing cannot slip through between two.
    for (int i = 1; i <= 1000; ++i) {
        float a = i / 1000.0f, b = (i - 1) / 1000.0f;
        if ((easeValue(Ease::ElasticOut, a, 0.1f) - 1) * (easeValue(Ease::ElasticOut, b, 0.1f) - 1) < 0)
            ++crossingsShort;
        if ((easeValue(Ease::ElasticOut, a, 0.5f) - 1) * (easeValue(Ease::ElasticOut, b, 0.5f) - 1) < 0)
            ++crossingsLong;
    }
    EXPECT_GT(crossingsShort, crossingsLong);
}

// ---- frame animation

TEST_F(ActionsTest, FrameAnimationShowsEachFrameForItsDelay) {
    // The pictures must exist before the animation looks for them. The name missing.png is left
    // out on purpose.
    for (const char* f : {"f1.png", "f2.png", "f3.png", "f4.png", "base.png"})
        assets.png(f, 8, 8);
    // Set before the animation starts, as this is the picture it has to bring back.
    node->setTexture("base.png");
    Animation anim = Animation::fromFiles({"f1.png", "f2.png", "missing.png", "f3.png", "f4.png"}, 0.25f);
    ASSERT_EQ(4u, anim.frames.size()) << "missing files are skipped";
    anim.restoreOriginalFrame = true;
    node->runAction(animate(anim));
    std::vector<std::string> shown;
    for (int f = 1; f <= 60; ++f) {
        director.step(kDt);
        // A picture lasts 15 frames, so frames 1, 16, 31 and 46 are the first ones of the four
        // slots. Sampling there catches a change that comes a frame late.
        if (f % 15 == 1) shown.push_back(node->textureName());
    }
    EXPECT_EQ((std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f4.png"}), shown);
    EXPECT_EQ("base.png", node->textureName()) << "restored at the end";
    EXPECT_EQ(0, node->numberOfRunningActions());

    anim.restoreOriginalFrame = false;
    anim.loops = 2;
    node->runAction(animate(anim));
    // A loop is 60 frames long, so 90 frames are one loop and 30 frames more: two pictures of 15
    // are over and the third has just come up.
    steps(90);
    EXPECT_EQ("f3.png", node->textureName()) << "second loop, third frame";
    steps(30);
    EXPECT_EQ("f4.png", node->textureName()) << "the last frame stays";
}

} // namespace
} // namespace qm
