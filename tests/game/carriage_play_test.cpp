// The carriage played by touches: the button column, the five steps in order,
// the boxes that decide each step, the wheel timers that restart, the curtain
// popup and its seven stitches.

#include "engine/core/Random.h"
#include "engine/core/RenderTexture.h"
#include "game/kit/EraseReveal.h"
#include "game/kit/Setting_Playarea.h"
#include "tests/game/carriage_fixture.h"

#include <string>

namespace {

using qm::Vec2;

} // namespace

TEST_F(CarriageTest, OnOpeningOnlyTheJackCanBeTakenAndNothingElseAnswers) {
    open();
    EXPECT_FLOAT_EQ(carriage().Carriage_Layer->scale(), 0.6f);
    for (int t = View::kJack; t <= View::kToolCount; ++t) {
        const bool ready = t == View::kJack;
        EXPECT_EQ(carriage().Tool_Buttons[size_t(t)]->opacity(), ready ? 255 : 150) << "tool " << t;
        EXPECT_EQ(carriage().Tool_Menus[size_t(t)]->isEnabled(), ready) << "tool " << t;
    }
    // A dimmed button, a drag, the curtain and the (closed) popup's
    // background: none of them does anything.
    tap(button(View::kTweezers));
    path({c(-300, 100), c(100, 100)});
    tap(curtainOnScreen());
    tap(c(200, 250));
    EXPECT_EQ(carriage().Active_Tool, View::kNoTool);
    EXPECT_EQ(carriage().Stage, View::kStageBuilt);
    EXPECT_EQ(carriage().Sewing_Taps, 0);
    EXPECT_FALSE(carriage().Curtain_Popup->isVisible());
    EXPECT_TRUE(effects().empty());

    // Once a tool is taken every button is dimmed until its step is done.
    tap(button(View::kJack));
    for (int t = View::kJack; t <= View::kToolCount; ++t)
        EXPECT_FALSE(carriage().Tool_Menus[size_t(t)]->isEnabled());
}

TEST_F(CarriageTest, OnAWideWindowTheCarriageAndButtonsStayCentred) {
    open(1366 * 2, 768 * 2);
    ASSERT_GT(W, 1300);
    EXPECT_FLOAT_EQ(carriage().Carriage_Layer->contentSize().width, W);
    EXPECT_EQ(carriage().Front_Wheels[1]->position(), c(-1, -174));
    EXPECT_EQ(carriage().Front_Wheels[0]->position(), (Vec2{W / 2 - 408, 163}));
    EXPECT_EQ(carriage().Tool_Menus[3]->position(), (Vec2{W / 2 + 400, 768 - 340}));
    // The hands keep their heights above the bottom, the upper dirt points
    // their distance below the top.
    EXPECT_EQ(carriage().Hands[0]->position(), (Vec2{W / 2 - 221, 38}));
    EXPECT_EQ(carriage().Hands[1]->position(), (Vec2{W / 2 + 20, 12}));
    EXPECT_EQ(carriage().Dirt_Points.sprites()[0]->position(), (Vec2{W / 2 - 130, 768 - 48}));
    EXPECT_EQ(carriage().Dirt_Points.sprites()[109]->position(), c(-125, 130));
}

// The two widths the hit areas are checked on: the design's 4:3 and 20:9.
constexpr int kScreenWidths[] = {1024, 1707};

// A button takes a tap only on its own picture: the jack's must not reach
// down over the dimmed hose below it.
TEST_F(CarriageTest, AButtonAnswersOnlyOnItsOwnPicture) {
    struct Case {
        const char* what;
        float dyFromJack; // from the jack button's centre
        int toolTaken;
    };
    const Case cases[] = {
        {"the jack's saddle", 50, View::kJack},
        {"the jack's base", -52, View::kJack},
        {"the top of the dimmed hose", -66, View::kNoTool},
        {"between the jack and the hose", -61, View::kNoTool},
    };
    for (int width : kScreenWidths)
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << width << ": " << k.what);
            open(width, 768);
            tap(button(View::kJack) + Vec2{0, k.dyFromJack});
            EXPECT_EQ(carriage().Active_Tool, k.toolTaken);
        }
}

// The jack finishes on front wheel 2 where it is drawn, small, before the
// zoom; the sand below it and the other wheel do nothing.
TEST_F(CarriageTest, TheJackFinishesOnFrontWheel2AsItIsDrawn) {
    struct Case {
        const char* what;
        Vec2 end; // from the centre
        bool finishes;
    };
    const Case cases[] = {
        {"on the wheel's hub", {-1, -104}, true},
        {"just touching the wheel's left rim", {-115, -104}, true},
        {"on the sand below the wheel", {-1, -240}, false},
        {"on front wheel 1", {-245, -133}, false},
        {"above the carriage", {-1, 80}, false},
    };
    for (int width : kScreenWidths)
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << width << ": " << k.what);
            open(width, 768);
            const int praiseBefore = praiseCount();
            takeTool(View::kJack);
            // One move that lands on the point.
            const Vec2 end = c(k.end.x, k.end.y);
            path({end + Vec2{2, 0}, end});
            if (!k.finishes) {
                EXPECT_EQ(carriage().Active_Tool, View::kJack);
                EXPECT_FALSE(carriage().Wheel_Jacks[0]->isVisible());
                continue;
            }
            EXPECT_EQ(carriage().Active_Tool, View::kBetweenSteps);
            EXPECT_LT(carriage().Carriage_Layer->scale(), 0.62f) << "the zoom comes only after the jack";
            EXPECT_FALSE(carriage().Tool_Sprites[View::kJack]->isVisible());
            EXPECT_TRUE(carriage().Wheel_Jacks[0]->isVisible() && carriage().Wheel_Jacks[1]->isVisible());
            EXPECT_TRUE(carriage().Tool_Menus[View::kHose]->isEnabled());
            EXPECT_FALSE(carriage().Tool_Menus[View::kJack]->isEnabled());
            step(1.1f);
            EXPECT_FLOAT_EQ(carriage().Carriage_Layer->scale(), 0.95f);
            expectNear(carriage().Carriage_Layer->position(), {110, 100}, "zoom move");
            EXPECT_EQ(praiseCount(), praiseBefore);
            step(1.0f);
            EXPECT_EQ(praiseCount(), praiseBefore + 1) << "the praise comes 2 s after the jack";
        }
}

// The wrench mends a wheel when it meets that wheel's jack where the jack
// stands after the zoom, under the hub, over its whole width; the jack's
// place in the layer (left of and below it) is empty road.
TEST_F(CarriageTest, TheWrenchFindsEachJackWhereItStands) {
    struct Case {
        const char* what;
        float boxLeft, boxBottom; // the wrench's box, from the centre
        int wheelFixed;           // 0 or 1; -1 none
    };
    // Jack 1 stands from x -327 to -228, y -220 to -110; jack 2 from 60 to 158.
    const Case cases[] = {
        {"jack 1's right half", -240, -165, 0}, {"jack 1's saddle", -300, -120, 0},
        {"left of jack 1", -490, -165, -1},     {"the road below jack 1", -300, -310, -1},
        {"jack 2's base", 100, -180, 1},
    };
    for (int width : kScreenWidths)
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << width << ": " << k.what);
            open(width, 768);
            playJack();
            // The wrench in hand over the zoomed carriage: its button's own
            // handler, the steps between left out.
            view->Tool_clicked(carriage().Tool_Buttons[View::kWrench]);
            step(1.1f);
            // Held by its bottom right corner; the box is 150 wide.
            const Vec2 end = c(k.boxLeft + 150, k.boxBottom);
            path({end + Vec2{2, 0}, end});
            for (int wheel = 0; wheel < 2; ++wheel)
                EXPECT_EQ(carriage().Wheel_Jacks[size_t(wheel)]->opacity(), wheel == k.wheelFixed ? 254 : 255)
                    << "jack " << wheel + 1;
            if (k.wheelFixed < 0) continue;
            // Once its wheel is mended the jack is taken away.
            step(2.3f);
            EXPECT_FALSE(carriage().Wheel_Jacks[size_t(k.wheelFixed)]->isVisible());
            EXPECT_TRUE(carriage().Wheel_Jacks[size_t(1 - k.wheelFixed)]->isVisible());
        }
}

TEST_F(CarriageTest, TheHoseWashesUnderItsProbeAndFinishesAtOneHundredPoints) {
    open();
    playJack();
    ASSERT_EQ(carriage().Dirt_Points.size(), View::Dirt_Point_Count);
    for (qm::Sprite* p : carriage().Dirt_Points.sprites())
        ASSERT_EQ(p->opacity(), 0) << "dirt points are never drawn";

    // Zoomed, the carriage stands still until the hose is taken: one picture.
    EXPECT_TRUE(carriage().Flat_Look->isVisible());
    takeTool(View::kHose);
    EXPECT_FALSE(carriage().Carriage_Dust->isVisible())
        << "the dust is in the snapshot now, not in the carriage";
    EXPECT_FALSE(carriage().Mask_Texture->isKnownTransparent());
    // Under the mask the washed carriage stands still: one flat picture.
    EXPECT_TRUE(carriage().Flat_Look->isVisible());
    EXPECT_FALSE(carriage().Carriage_Look->isVisible());

    // One short stroke: the probe is 170 right of and 50 above the finger at
    // scale 3, and only points under it are counted.
    const Vec2 finger = c(-400, 150);
    auto& input = director.eventDispatcher();
    input.touchBegan(1, finger);
    director.step(kFrame);
    input.touchMoved(1, finger + Vec2{4, 0});
    director.step(kFrame);
    expectNear(carriage().Contact_Probe->position(), finger + Vec2{174, 50}, "probe");
    EXPECT_FLOAT_EQ(carriage().Contact_Probe->scale(), 3);
    const qm::Rect probe = carriage().Contact_Probe->boundingBox();
    int covered = 0;
    for (qm::Sprite* p : carriage().Dirt_Points.sprites()) {
        const bool under = probe.intersectsRect(p->boundingBox());
        EXPECT_EQ(p->tag(), under ? kPointCovered : kPointUntouched);
        covered += under;
    }
    ASSERT_GT(covered, 0);
    EXPECT_EQ(carriage().Rub_Progress, covered);
    EXPECT_EQ(loopsOf("Shower_Sound.mp3"), 1);
    input.touchEnded(1, finger + Vec2{4, 0});
    director.step(kFrame);
    EXPECT_FALSE(anyLoopPlaying()) << "the loop stops with the finger";

    // The rest of the usual two passes: the step finishes once, at 100.
    path({c(-482, 256), c(-102, 256)});
    path({c(-102, 116), c(-482, 116), c(-482, 16), c(-102, 16)});
    EXPECT_EQ(carriage().Active_Tool, View::kBetweenSteps);
    EXPECT_EQ(carriage().Rub_Progress, View::Dirt_Point_Count - 10);
    EXPECT_TRUE(carriage().Mask_Texture->isKnownTransparent())
        << "the rest of the dusty snapshot goes at the finish";
    EXPECT_FALSE(carriage().Carriage_Dust->isVisible());
    EXPECT_FALSE(anyLoopPlaying());
    EXPECT_FALSE(carriage().Flat_Look->isVisible()) << "the next steps change the carriage's parts";
    EXPECT_TRUE(carriage().Carriage_Look->isVisible());
    EXPECT_TRUE(carriage().Tool_Menus[View::kTweezers]->isEnabled());
    step(1.1f);
    EXPECT_GT(carriage().Tool_Sprites[View::kHose]->position().x, W) << "the hose has flown out";
    EXPECT_GT(carriage().Water_Jet->position().x, W);
    EXPECT_EQ(praiseCount(), 2);
}

// The hose's button is lit while the carriage still zooms; its snapshot must
// not catch the carriage half-way.
TEST_F(CarriageTest, TheHoseTakenDuringTheZoomSnapshotsTheZoomedCarriage) {
    open();
    takeTool(View::kJack);
    path({c(-1, -102), c(-1, -104)});
    step(0.3f);
    ASSERT_LT(carriage().Carriage_Layer->scale(), 0.9f);
    tap(button(View::kHose));
    EXPECT_FLOAT_EQ(carriage().Carriage_Layer->scale(), 0.95f);
    expectNear(carriage().Carriage_Layer->position(), {110, 100}, "zoomed at once");
    step(1);
    EXPECT_FLOAT_EQ(carriage().Carriage_Layer->scale(), 0.95f);
    expectNear(carriage().Carriage_Layer->position(), {110, 100}, "and stays there");
}

TEST_F(CarriageTest, TheTweezersCarryOnePieceAtATimeAndOnlyThePlateTakesIt) {
    open();
    playJack();
    playHose();
    takeTool(View::kTweezers);
    expectNear(carriage().Plate->position(), c(-100, -300), "the plate comes with the tweezers, to the road");

    // Piece 1 picked, then let go away from the plate: it stays on the tips.
    const Vec2 piece0 = carriage().Grass_Proxies[0]->position();
    path({tipsAt(piece0) + Vec2{30, 12}, tipsAt(piece0), c(150, 100)});
    EXPECT_EQ(carriage().Grass_Proxies[0]->tag(), kPieceCarried);
    EXPECT_FALSE(carriage().Wheel_Grass[0]->isVisible());
    EXPECT_TRUE(carriage().Carried_Grass->isVisible());
    EXPECT_EQ(carriage().Carried_Grass->textureName(), "Princess_Baggi_View_WheelGrass_1.png");
    EXPECT_EQ(count("nail cutter.mp3"), 1);

    // Over piece 2 while carrying: nothing else is picked up.
    const Vec2 piece1 = carriage().Grass_Proxies[1]->position();
    path({tipsAt(piece1) + Vec2{30, 12}, tipsAt(piece1)});
    EXPECT_EQ(carriage().Grass_Proxies[1]->tag(), kPieceLying);
    EXPECT_TRUE(carriage().Wheel_Grass[1]->isVisible());
    EXPECT_EQ(count("nail cutter.mp3"), 1);

    // Onto the plate.
    path({tipsAt(piece1), tipsAt(carriage().Plate->position())});
    EXPECT_EQ(carriage().Grass_On_Plate, 1);
    EXPECT_EQ(carriage().Grass_Proxies[0]->tag(), kPieceDelivered);
    EXPECT_TRUE(carriage().Plate_Grass[0]->isVisible());
    EXPECT_FALSE(carriage().Carried_Grass->isVisible());
    EXPECT_EQ(count("ToolComplete.mp3"), 1);

    for (int i = 1; i < View::kGrassCount; ++i)
        carryGrass(i);
    EXPECT_EQ(carriage().Grass_On_Plate, View::kGrassCount);
    EXPECT_EQ(carriage().Active_Tool, View::kBetweenSteps);
    EXPECT_EQ(carriage().Stage, View::kStageAfterPieces);
    EXPECT_TRUE(carriage().Tool_Menus[View::kGlassTool]->isEnabled());
    step(2.1f);
    for (qm::Sprite* s : {carriage().Plate, carriage().Plate_Grass[0], carriage().Wheel_Grass[4]})
        EXPECT_EQ(s->position(), (Vec2{5000, 5000}));
}

TEST_F(CarriageTest, TheGlassToolClearsEachPaneAtItsHint) {
    open();
    playJack();
    playHose();
    playTweezers();
    takeTool(View::kGlassTool);
    for (qm::Sprite* h : carriage().Glass_Hints)
        EXPECT_TRUE(h->isVisible());
    const int chimesBefore = count("ToolComplete.mp3");

    // The working head over the top left of the first hint, clear of the
    // second (hints lie close enough for one touch to meet two).
    const Vec2 head{10, -50};
    const Vec2 onFirst = carriage().Glass_Hints[0]->position() + Vec2{-40, 40} + head;
    path({onFirst + Vec2{0, 2}, onFirst});
    EXPECT_EQ(carriage().Glass_Removed, 1);
    EXPECT_FALSE(carriage().Glass_Hints[0]->isVisible());
    EXPECT_EQ(carriage().Glass_Hints[0]->opacity(), 254);
    EXPECT_TRUE(carriage().Glass_Hints[1]->isVisible());
    // The burst's point is the pane's carriage-layer point, as it is.
    EXPECT_EQ(view->Task_Point, carriage().Glass[0]->position());
    step(0.4f);
    EXPECT_EQ(carriage().Glass[0]->opacity(), 0);
    EXPECT_EQ(carriage().Glass[1]->opacity(), 255);

    // Passing that hint again counts nothing; the other three finish.
    path({onFirst, carriage().Glass_Hints[1]->position() + head, carriage().Glass_Hints[2]->position() + head,
          carriage().Glass_Hints[3]->position() + head});
    EXPECT_EQ(carriage().Glass_Removed, View::kGlassCount);
    EXPECT_EQ(count("ToolComplete.mp3") - chimesBefore, View::kGlassCount);
    EXPECT_EQ(carriage().Active_Tool, View::kBetweenSteps);
    EXPECT_TRUE(carriage().Tool_Menus[View::kWrench]->isEnabled());
}

// WheelComplete and TaskComplete are one-shot timers that the second wheel
// schedules again: when it comes within 2.2 s of the first, the first wheel's
// schedule is replaced, and the finish replaces the second's, so only the
// final pictures show, 3 s after the second wheel, with one chime.
TEST_F(CarriageTest, TheWheelTimersRestartWhenScheduledAgain) {
    struct Case {
        float gapSec;
        bool singleWheelPictureShows;
        int chimes;
    };
    const Case cases[] = {{0.5f, false, 1}, {2.5f, true, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gapSec);
        open();
        playJack();
        playHose();
        playTweezers();
        playGlass();
        const int chimesBefore = count("ToolComplete.mp3");
        takeTool(View::kWrench);
        wrenchWheel1();
        ASSERT_EQ(carriage().Wheels_Fixed, 1);
        EXPECT_EQ(carriage().Wheel_Jacks[0]->opacity(), 254);
        EXPECT_EQ(carriage().Wheel_To_Finish, 1);
        step(k.gapSec);
        const bool shownBefore =
            carriage().Front_Wheels[0]->textureName() == "Princess_Baggi_View_FrontWheel_1_Complete.png";
        wrenchWheel2();
        ASSERT_EQ(carriage().Wheels_Fixed, 2);
        EXPECT_EQ(carriage().Wheel_To_Finish, 3);
        EXPECT_EQ(carriage().Stage, View::kStageRepaired);
        EXPECT_EQ(carriage().Active_Tool, View::kBetweenSteps);
        for (int t = View::kJack; t <= View::kToolCount; ++t)
            EXPECT_FALSE(carriage().Tool_Menus[size_t(t)]->isEnabled());
        EXPECT_EQ(view->Task_Point, carriage().Front_Wheels[1]->position());

        // Until 3 s after the second wheel nothing more changes.
        bool singleShown = shownBefore;
        for (int i = 0; i < int(2.7f * 60); ++i) {
            director.step(kFrame);
            singleShown = singleShown || carriage().Front_Wheels[1]->textureName() ==
                                             "Princess_Baggi_View_FrontWheel_2_Complete.png";
        }
        EXPECT_EQ(singleShown, k.singleWheelPictureShows);
        EXPECT_EQ(carriage().Door->textureName(), "Princess_Baggi_View_BaggiDoorClose.png");
        step(0.5f);
        EXPECT_EQ(carriage().Front_Wheels[0]->textureName(), "Princess_Baggi_View_FrontWheelComplete_1.png");
        EXPECT_EQ(carriage().Front_Wheels[1]->textureName(), "Princess_Baggi_View_FrontWheelComplete_2.png");
        EXPECT_EQ(carriage().Door->textureName(), "Princess_Baggi_View_BaggiDoor.png");
        EXPECT_EQ(carriage().Door->position(), c(-98, 27));
        EXPECT_EQ(count("ToolComplete.mp3") - chimesBefore, k.chimes);
        EXPECT_GT(carriage().Tool_Sprites[View::kWrench]->position().x, W) << "the wrench has flown out";
    }
}

TEST_F(CarriageTest, TheCurtainOpensThePopupOnceAndSevenTapsSewIt) {
    open();
    playAllSteps();
    ASSERT_EQ(carriage().Stage, View::kStageRepaired);

    EXPECT_FALSE(carriage().Flat_Look->isVisible());
    tap(curtainOnScreen());
    EXPECT_EQ(carriage().Stage, View::kStageSewing);
    EXPECT_TRUE(carriage().Curtain_Popup->isVisible());
    EXPECT_TRUE(carriage().Flat_Look->isVisible()) << "under the popup the carriage stands still";
    step(1.1f);
    EXPECT_FLOAT_EQ(carriage().Curtain_Popup->scale(), 1.0f);

    struct Tap {
        bool tearsVisible[View::kTearCount];
        Vec2 hand1, hand2; // (centre x + dx, y)
    };
    const Tap taps[] = {
        {{true, true, true, false}, {-221, 38}, {2, 101}},
        {{true, true, true, false}, {-221, 38}, {43, 17}},
        {{true, true, false, false}, {-144, 50}, {56, 85}},
        {{true, true, false, false}, {-144, 50}, {95, 17}},
        {{true, false, false, false}, {-144, 50}, {110, 104}},
        {{true, false, false, false}, {-103, 61}, {120, 17}},
        {{false, false, false, false}, {-103, 61}, {130, 130}},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        tap(c(200, 250));
        step(0.3f);
        EXPECT_EQ(carriage().Sewing_Taps, i + 1);
        for (int t = 0; t < View::kTearCount; ++t)
            EXPECT_EQ(carriage().Tears[size_t(t)]->isVisible(), taps[i].tearsVisible[t]);
        expectNear(carriage().Hands[0]->position(), {W / 2 + taps[i].hand1.x, taps[i].hand1.y}, "hand 1");
        expectNear(carriage().Hands[1]->position(), {W / 2 + taps[i].hand2.x, taps[i].hand2.y}, "hand 2");
        EXPECT_EQ(i < 6, carriage().Curtain_Dust->isVisible());
        EXPECT_TRUE(carriage().Flat_Look->isVisible());
    }
    EXPECT_EQ(count("play_btn.mp3"), 7);
    const int praiseBefore = praiseCount();
    tap(c(200, 250));
    EXPECT_EQ(count("play_btn.mp3"), 8) << "an eighth tap only sounds";
    EXPECT_EQ(carriage().Sewing_Taps, 8);

    step(1);
    EXPECT_FALSE(carriage().Hands[0]->isVisible() || carriage().Hands[1]->isVisible());
    step(1.6f);
    EXPECT_EQ(praiseCount(), praiseBefore + 1);
    step(2.0f);
    EXPECT_FALSE(carriage().Curtain_Popup->isVisible()) << "the popup has closed";

    // The curtain opens nothing a second time.
    tap(curtainOnScreen());
    EXPECT_EQ(carriage().Stage, View::kStageSewing);
    EXPECT_FALSE(carriage().Curtain_Popup->isVisible());

    // 5 s after the seventh tap the carriage decoration takes over through a
    // 0.3 s fade. Frames since that tap: 1 + 18 in the loop, then 2 + 60 +
    // 96 + 120 + 2 above.
    int frames = 299;
    EXPECT_EQ(runningName(), "Princess_Baggi_View");
    while (runningName() != "Princess_BaggiDressUp_View" && frames < 600) {
        director.step(kFrame);
        ++frames;
    }
    EXPECT_NEAR(float(frames) / 60, 5.0f, 0.02f);
    ASSERT_TRUE(director.isInTransition());
    EXPECT_STREQ(director.rootNode()->typeName(), "TransitionFade");
    step(0.25f);
    EXPECT_TRUE(director.isInTransition());
    step(0.1f);
    EXPECT_FALSE(director.isInTransition()) << "a 0.3 s fade";
}

// A seeded storm of taps and drags anywhere, the button column favoured so
// that steps get taken: the scene must hold its rules whatever comes.
TEST_F(CarriageTest, RandomTouchesNeverBreakItsRules) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        open();
        // The settings panel's home button would leave the scene; the panel
        // has tests of its own.
        ASSERT_NE(view->settingPanel(), nullptr);
        view->settingPanel()->setVisible(false);
        qm::Random rnd(seed);
        auto anywhere = [&] { return Vec2{rnd.uniform(0, W), rnd.uniform(0, 768)}; };
        for (int i = 0; i < 250; ++i) {
            const uint32_t kind = rnd.below(10);
            if (kind < 3) {
                tap(button(int(rnd.below(5)) + 1));
            } else if (kind < 5) {
                tap(anywhere());
            } else {
                path({anywhere(), anywhere(), anywhere()}, 40);
            }
            step(rnd.uniform(0, 0.5f));
            // Seven stitches would hand over to the decoration: done.
            if (runningName() != "Princess_Baggi_View") break;

            const int t = carriage().Active_Tool;
            ASSERT_TRUE((t >= View::kNoTool && t <= View::kToolCount) || t == View::kBetweenSteps) << t;
            ASSERT_TRUE(carriage().Stage == View::kStageBuilt ||
                        carriage().Stage == View::kStageAfterPieces ||
                        carriage().Stage == View::kStageRepaired || carriage().Stage == View::kStageSewing);
            int enabled = 0;
            for (int b = View::kJack; b <= View::kToolCount; ++b)
                enabled += carriage().Tool_Menus[size_t(b)]->isEnabled();
            ASSERT_LE(enabled, 1) << "one button at a time";
            ASSERT_FALSE(anyLoopPlaying()) << "no loop outlives the finger";
            ASSERT_LE(carriage().Rub_Progress, View::Dirt_Point_Count - 10);
            ASSERT_LE(carriage().Grass_On_Plate, View::kGrassCount);
            ASSERT_LE(carriage().Glass_Removed, View::kGlassCount);
            ASSERT_LE(carriage().Wheels_Fixed, 2);
        }
    }
}
