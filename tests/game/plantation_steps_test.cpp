// The plantation: the garden's layout and the rules of each step, the edges
// where a slip would break the play (a tap that cuts nothing, the fifth chop,
// the cancelled chime, the sun after the end) and input after a pause.

#include "tests/game/plantation_fixture.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionScene.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/Setting_Playarea.h"

#include <set>
#include <string>
#include <vector>

namespace {

struct Width {
    int pixelW;
    float W;
};
class PlantationLayout : public PlantationTest, public ::testing::WithParamInterface<Width> {};

} // namespace

// The garden follows the window centre and the panel the right edge; the
// weeds with an absolute height and the clouds' left turn point stay.
TEST_P(PlantationLayout, GardenFollowsTheCentreAndThePanelTheRightEdge) {
    open(GetParam().pixelW, 768);
    ASSERT_EQ(W, GetParam().W);
    const Vec2 c{W / 2, 384};
    expectNear(garden->Jadvu[1]->position(), c + Vec2{-432, -18}, "weed 1");
    expectNear(garden->Jadvu[3]->position(), {c.x - 459, 185}, "weed 3, absolute y");
    expectNear(garden->Jadvu[20]->position(), {c.x - 164, 130}, "weed 20, absolute y");
    expectNear(garden->Kyaro[1]->position(), c + Vec2{-381, -67}, "bed 1");
    expectNear(garden->Kyara_Dana[4]->position(), c + Vec2{272, -58}, "seeds 4");
    expectNear(garden->Plant_Leaf[3]->position(), c + Vec2{50, -69}, "sprout 3");
    expectNear(garden->Plant[4]->position(), c + Vec2{276, -97}, "plant 4");
    for (int i = 1; i <= Garden::kBedCount; ++i) {
        EXPECT_EQ(garden->Kyaro[size_t(i)]->scaleX(), 0);
        EXPECT_EQ(garden->Kyara_Dana[size_t(i)]->opacity(), 0);
        EXPECT_FALSE(garden->Kyara_Hint[size_t(i)]->isVisible());
    }
    expectNear(garden->Tool_Panel->position(), {W - 236, 83}, "panel");
    EXPECT_NEAR(garden->Cloud_1->position().x, 187 + (W - 200 - 187) * kFrame / 5, 0.05);
    EXPECT_EQ(garden->Cloud_1->position().y, 633);
    EXPECT_FALSE(garden->Cloud_1->isVisible());
    EXPECT_FALSE(garden->Sun_Ray[1][1]->isVisible());
    expectNear(garden->Kuhadi_Sprite->position(), {2 * W, 83}, "axe parked");
    expectNear(buttonAt(garden->JadvaCutter_Menu), {W - 236 - 270 + 20, 83}, "cutter button");
    expectNear(buttonAt(garden->Shower_Menu), {W - 236 - 270 + 430, 63}, "can button");
    expectNear(windowPos(garden->Tool_Hint), buttonAt(garden->JadvaCutter_Menu), "hint on the cutter");
    EXPECT_TRUE(garden->JadvaCutter_Menu->isEnabled());
    for (qm::Menu* m : {garden->Kuhadi_Menu, garden->Khodniyu_Menu, garden->KhadoKarvanu_Menu,
                        garden->Shower_Menu, garden->Dana_Menu[1], garden->Dana_Menu[4]})
        EXPECT_FALSE(m->isEnabled());
    EXPECT_EQ(setting_panel_open_mode, 3);
    EXPECT_EQ(garden->SunLight_Bed, 1);
    EXPECT_FLOAT_EQ(garden->Plant_Scale, 0.25f);

    // The clouds turn at the right 200 points from the edge, 5 s after the
    // build (one frame has run).
    step(5.0f - kFrame);
    EXPECT_NEAR(garden->Cloud_2->position().x, W - 200, 1);
    EXPECT_NEAR(garden->Sun_Ray[4][4]->position().x, W - 200, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, PlantationLayout, ::testing::Values(Width{1024, 1024}, Width{1366, 1366}),
                         [](const auto& info) { return "w" + std::to_string(info.param.pixelW); });

namespace {

struct Shape {
    int pixelW, pixelH;
    float W;
};
class PlantationOnScreen : public PlantationTest, public ::testing::WithParamInterface<Shape> {};

} // namespace

// A child must see and reach every button of the panel on every screen
// shape: the tools at the start, the decorations at the end. A box wholly
// inside the window is drawn whole (the pictures' clear rims included), and
// a tap at its centre is the button's.
TEST_P(PlantationOnScreen, EveryPanelButtonLiesWholeInTheWindowAndAnswersATap) {
    open(GetParam().pixelW, GetParam().pixelH);
    ASSERT_EQ(W, GetParam().W);
    const qm::Rect window{0, 0, W, 768};
    auto expectWhole = [&](const qm::Node* item, const std::string& what) {
        const qm::Rect box = item->worldBoundingBox();
        EXPECT_GE(box.minX(), window.minX()) << what;
        EXPECT_LE(box.maxX(), window.maxX()) << what;
        EXPECT_GE(box.minY(), window.minY()) << what;
        EXPECT_LE(box.maxY(), window.maxY()) << what;
    };
    auto centreOf = [](const qm::Node* item) {
        const qm::Rect box = item->worldBoundingBox();
        return Vec2{box.midX(), box.midY()};
    };
    const std::pair<const qm::Node*, const char*> tools[] = {
        {garden->JadvaCutter_Item, "cutter"}, {garden->Kuhadi_Item, "axe"},
        {garden->Khodniyu_Item, "digger"},    {garden->KhadoKarvanu_Item, "pit maker"},
        {garden->Shower_Item, "can"},         {garden->Dana_Item[1], "packet 1"},
        {garden->Dana_Item[4], "packet 4"}};
    for (const auto& [item, what] : tools)
        expectWhole(item, what);
    tap(centreOf(garden->JadvaCutter_Item));
    EXPECT_EQ(garden->Tool_Number, 1) << "the cutter taken at its centre";

    playToTheSunLight();
    step(1.0f);
    for (int b = 1; b <= Garden::kBedCount; ++b)
        tapRaysOf(b);
    step(4.0f); // the decorations come in
    for (int c = 1; c <= Garden::kClipArtCount; ++c) {
        const std::string what = "decoration " + std::to_string(c);
        const qm::Node* item = garden->ClipArt_Item[size_t(c)];
        expectWhole(item, what);
        tap(centreOf(item));
        EXPECT_EQ(garden->ClipArt_Use->textureName(),
                  "Plantation_View_ClipArt_Use_" + std::to_string(c) + ".png")
            << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlantationOnScreen,
                         ::testing::Values(Shape{1024, 768, 1024}, Shape{1366, 768, 1366},
                                           Shape{1707, 768, 1707}, Shape{1280, 1024, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.pixelW) + "x" +
                                    std::to_string(info.param.pixelH);
                         });

TEST_F(PlantationTest, WeedPicturesComeFromTheSeededRandomSource) {
    auto variants = [&](uint32_t seed) {
        open(1024, 768, seed);
        std::vector<std::string> v;
        for (int k = 1; k <= Garden::kWeedCount; ++k)
            v.push_back(garden->Jadvu[size_t(k)]->textureName());
        return v;
    };
    const auto a = variants(7);
    EXPECT_EQ(variants(7), a);
    std::set<std::string> seen(a.begin(), a.end());
    std::set<std::vector<std::string>> runs;
    for (uint32_t s = 1; s <= 4; ++s) {
        auto v = variants(s);
        seen.insert(v.begin(), v.end());
        runs.insert(v);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Plantation_View_Jadvu_1.png", "Plantation_View_Jadvu_2.png",
                                           "Plantation_View_Jadvu_3.png"}));
    EXPECT_GT(runs.size(), 1u);
}

// The cutter cuts on a tap on itself, and only what an earlier move marked
// under its blade.
TEST_F(PlantationTest, CutterTapCutsOnlyMarkedWeedsUnderTheBlade) {
    open();
    tapButton(garden->JadvaCutter_Menu);
    ASSERT_EQ(garden->Tool_Number, Garden::kGrassCutter);
    const Vec2 resting = garden->JadvaCutter_Sprite->position();
    tap(resting);
    EXPECT_EQ(garden->Grass_Cut_Count, 0);

    qm::Sprite* weed = garden->Jadvu[1];
    const Vec2 finger = weed->position() + Vec2{70, 0};
    // Held over weed 1 without a move: the blade has not marked it.
    tap(finger);
    EXPECT_EQ(garden->Grass_Cut_Count, 0);
    EXPECT_EQ(weed->tag(), 1);

    path({finger + Vec2{30, 0}, finger});
    EXPECT_EQ(weed->tag(), 2);
    // A tap beside the cutter does nothing, a tap on it cuts.
    tap(finger + Vec2{60, 0});
    EXPECT_EQ(garden->Grass_Cut_Count, 0);
    tap(finger);
    EXPECT_EQ(weed->tag(), 3);
    const int cut = garden->Grass_Cut_Count;
    EXPECT_GE(cut, 1);
    EXPECT_EQ(count("JadvaCutter.mp3"), cut);
    for (int k = 1; k <= Garden::kWeedCount; ++k) {
        const qm::Sprite* w = garden->Jadvu[size_t(k)];
        if (w->tag() == 3) {
            EXPECT_TRUE(garden->Pimpal_Sprite->boundingBox().intersectsRect(w->boundingBox()))
                << "weed " << k;
        }
    }
    step(1.0f);
    EXPECT_EQ(weed->opacity(), 0);
    EXPECT_NEAR(weed->rotation(), 45, 0.01);
}

TEST_F(PlantationTest, TwentyCutWeedsEnableTheAxe) {
    open();
    cutAllWeeds();
    EXPECT_EQ(garden->Grass_Cut_Count, 20);
    EXPECT_EQ(garden->Tool_Number, Garden::kBetweenSteps);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_TRUE(garden->Kuhadi_Menu->isEnabled());
    EXPECT_FALSE(garden->JadvaCutter_Menu->isEnabled());
    EXPECT_TRUE(garden->Tool_Hint->isVisible());
    expectNear(windowPos(garden->Tool_Hint), buttonAt(garden->Kuhadi_Menu), "hint on the axe");
    EXPECT_TRUE(garden->Kyara_Hint[1]->isVisible());
    EXPECT_GT(garden->JadvaCutter_Sprite->position().x, W);
}

TEST_F(PlantationTest, FifthChopCompletesTheBedExactly) {
    open();
    cutAllWeeds();
    tapButton(garden->Kuhadi_Menu);
    // No move has marked the bed yet: a tap over it does nothing.
    path({bedAt(1) + Vec2{300, 200}, bedAt(1) + Vec2{300, 210}});
    tap(garden->Kuhadi_Sprite->position());
    EXPECT_EQ(count("Kuhadi_Sound.mp3"), 0);

    path({bedAt(1) + Vec2{40, 0}, bedAt(1)});
    EXPECT_EQ(garden->Kyaro[1]->tag(), 2);
    const float scales[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int k = 0; k < 5; ++k) {
        tap(bedAt(1));
        step(0.7f);
        EXPECT_FLOAT_EQ(garden->Kyaro[1]->scaleX(), scales[k]) << "chop " << k + 1;
        EXPECT_FLOAT_EQ(garden->Kyara_Grass[1]->scaleX(), scales[k]) << "chop " << k + 1;
    }
    EXPECT_EQ(garden->Kyaro[1]->scaleX(), 1.0f);
    EXPECT_EQ(garden->Kyaro[1]->tag(), 3);
    EXPECT_EQ(garden->Axe_Chops, 0);
    EXPECT_EQ(garden->Axe_Progress, 0);
    EXPECT_EQ(count("ToolComplete.mp3"), 1);
    EXPECT_FALSE(garden->Kyara_Hint[1]->isVisible());
    EXPECT_TRUE(garden->Kyara_Hint[2]->isVisible());
    // A sixth tap over the finished bed chops nothing.
    tap(bedAt(1));
    step(0.7f);
    EXPECT_EQ(count("Kuhadi_Sound.mp3"), 5);
}

// Between a chop and Set_Touch_Enable every touch and key is dropped.
TEST_F(PlantationTest, AChopPausesAllInputForAMoment) {
    open();
    cutAllWeeds();
    tapButton(garden->Kuhadi_Menu);
    path({bedAt(1) + Vec2{40, 0}, bedAt(1)});
    director.eventDispatcher().touchBegan(1, bedAt(1));
    EXPECT_FALSE(director.eventDispatcher().isEnabled());
    EXPECT_TRUE(garden->Input_Paused);
    director.step(kFrame);
    director.eventDispatcher().touchEnded(1, bedAt(1));
    director.eventDispatcher().keyReleased(qm::KeyCode::Back);
    tap(bedAt(1));
    step(0.3f);
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 0);
    EXPECT_EQ(count("Kuhadi_Sound.mp3"), 1);
    step(0.3f);
    EXPECT_TRUE(director.eventDispatcher().isEnabled());
    EXPECT_FALSE(garden->Input_Paused);
    tap(bedAt(1));
    EXPECT_EQ(count("Kuhadi_Sound.mp3"), 2);
}

// Grass fades by 2 per move from 255: it is at 9 after 123 moves and gone on
// the 124th; the loop plays while rubbing and stops when the finger lifts.
TEST_F(PlantationTest, DiggerClearsABedOnItsHundredAndTwentyFourthMove) {
    open();
    cutAllWeeds();
    makeBeds();
    tapButton(garden->Khodniyu_Menu);
    EXPECT_EQ(garden->Kyara_Grass[1]->tag(), 2);
    rub(bedAt(1), 60);
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 1);
    EXPECT_FALSE(anyLoopPlaying()) << "the lifted finger stops the loop";
    rub(bedAt(1), 63);
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 2) << "the next rub starts it again";
    EXPECT_EQ(garden->Kyara_Grass[1]->opacity(), 9);
    EXPECT_EQ(garden->Kyara_Grass[1]->tag(), 2);
    EXPECT_EQ(count("ToolComplete.mp3"), 4);
    rub(bedAt(1), 1);
    EXPECT_EQ(garden->Kyara_Grass[1]->opacity(), 0);
    EXPECT_EQ(garden->Kyara_Grass[1]->tag(), 3);
    EXPECT_EQ(count("ToolComplete.mp3"), 5);
    EXPECT_EQ(garden->Kyara_Grass[2]->tag(), 2);
    EXPECT_TRUE(garden->Kyara_Hint[2]->isVisible());
    for (int i = 2; i <= Garden::kBedCount; ++i)
        rub(bedAt(i), 124);
    EXPECT_EQ(garden->Tool_Number, Garden::kBetweenSteps);
    EXPECT_TRUE(garden->KhadoKarvanu_Menu->isEnabled());
    EXPECT_FALSE(anyLoopPlaying());
}

TEST_F(PlantationTest, FifthDigOpensThePitAndThePacketsComeNext) {
    open();
    cutAllWeeds();
    makeBeds();
    digBeds();
    tapButton(garden->KhadoKarvanu_Menu);
    strokeBed(1, 4, 1.0f);
    EXPECT_FLOAT_EQ(garden->Kyara_Khado[1]->scaleX(), 0.8f);
    EXPECT_NEAR(garden->KhadoKarvanu_Sprite->rotation(), -90, 0.01);
    tap(bedAt(1));
    step(1.1f);
    EXPECT_EQ(garden->Kyara_Khado[1]->scaleX(), 1.0f);
    EXPECT_EQ(garden->Kyara_Khado[1]->tag(), 3);
    for (int i = 2; i <= Garden::kBedCount; ++i) {
        step(0.5f);
        strokeBed(i, 5, 1.0f);
    }
    EXPECT_EQ(garden->Tool_Number, Garden::kBetweenSteps);
    for (int d = 1; d <= Garden::kSeedTypes; ++d)
        EXPECT_TRUE(garden->Dana_Menu[size_t(d)]->isEnabled());
    EXPECT_FALSE(garden->Shower_Menu->isEnabled());
    EXPECT_EQ(count("Kuhadi_Sound.mp3"), 40);
}

// Each of the first three sowings chimes a second later; the fourth gets the
// step's praise only.
TEST_F(PlantationTest, LastSowingCancelsItsPendingChime) {
    open();
    cutAllWeeds();
    makeBeds();
    digBeds();
    makePits();
    const int chimesBefore = count("ToolComplete.mp3");
    const int praiseBefore = praiseCount();
    for (int i = 1; i <= 3; ++i)
        sowBed(i, i);
    EXPECT_EQ(count("ToolComplete.mp3"), chimesBefore + 3);
    sowBed(4, 4);
    EXPECT_FALSE(view->isScheduled("TaskComplete"));
    step(2.0f);
    EXPECT_EQ(count("ToolComplete.mp3"), chimesBefore + 3);
    EXPECT_EQ(praiseCount(), praiseBefore + 1);
    EXPECT_TRUE(garden->Shower_Menu->isEnabled());
    EXPECT_FALSE(garden->Kyara_Hint[4]->isVisible());
    for (int i = 1; i <= Garden::kBedCount; ++i)
        EXPECT_EQ(garden->Kyara_Dana[size_t(i)]->opacity(), 255);
}

// A packet chosen mid-step sows the beds after it; each plant shows the seed
// of its own bed. The sun's rays grow each plant 0.25, 0.5, 0.75, 1.0.
TEST_F(PlantationTest, EachPlantFollowsItsSeedAndGrowsInFourRays) {
    open();
    playToTheSunLight({2, 2, 4, 1});
    EXPECT_EQ(garden->Bed_Dana, (std::array<int, 5>{0, 2, 2, 4, 1}));
    EXPECT_EQ(garden->Tool_Number, Garden::kBetweenSteps);
    EXPECT_FALSE(anyLoopPlaying());
    for (int i = 1; i <= Garden::kBedCount; ++i)
        EXPECT_FLOAT_EQ(garden->Plant_Leaf[size_t(i)]->scaleX(), 2.0f);
    step(1.1f);
    EXPECT_TRUE(garden->Cloud_1->isVisible());

    // Rays of a later bed are hidden: a tap where they travel does nothing.
    const int chimes = count("ToolComplete.mp3");
    tap(garden->Sun_Ray[2][1]->position());
    EXPECT_EQ(count("ToolComplete.mp3"), chimes);

    const char* expected[] = {nullptr, "Plantation_View_Plant_2.png", "Plantation_View_Plant_2.png",
                              "Plantation_View_Plant_4.png", "Plantation_View_Plant_1.png"};
    for (int b = 1; b <= Garden::kBedCount; ++b) {
        step(4.1f);
        for (int j = 1; j <= Garden::kRaysPerBed; ++j) {
            qm::Sprite* ray = garden->Sun_Ray[size_t(b)][size_t(j)];
            EXPECT_GE(ray->position().x, 200);
            EXPECT_LE(ray->position().x, W - 200);
            EXPECT_GE(ray->position().y, 234);
            EXPECT_LE(ray->position().y, 384);
        }
        for (int j = 1; j <= Garden::kRaysPerBed; ++j) {
            qm::Sprite* ray = garden->Sun_Ray[size_t(b)][size_t(j)];
            // Suns that landed on top of each other go with one tap.
            if (!ray->isVisible()) continue;
            tap(ray->position());
            EXPECT_FALSE(ray->isVisible());
            int taken = 0;
            for (int k = 1; k <= Garden::kRaysPerBed; ++k)
                taken += !garden->Sun_Ray[size_t(b)][size_t(k)]->isVisible();
            EXPECT_FLOAT_EQ(garden->Plant[size_t(b)]->scaleX(), 0.25f * taken) << "bed " << b << " ray " << j;
        }
        EXPECT_FALSE(garden->Plant_Leaf[size_t(b)]->isVisible());
        EXPECT_EQ(garden->Plant[size_t(b)]->textureName(), expected[b]);
    }
    EXPECT_EQ(garden->SunLight_Bed, 5);
    EXPECT_EQ(count("ToolComplete.mp3"), chimes + 16);
}

// After the garden is finished one more Generate_SunLight is still due; it,
// and any later call, releases no ray.
TEST_F(PlantationTest, SunLightAfterTheEndDoesNothing) {
    open();
    playToTheSunLight();
    step(1.0f);
    for (int b = 1; b <= Garden::kBedCount; ++b)
        tapRaysOf(b);
    ASSERT_EQ(garden->SunLight_Bed, 5);
    EXPECT_TRUE(view->isScheduled("Generate_SunLight"));
    step(2.1f);
    EXPECT_FALSE(view->isScheduled("Generate_SunLight"));
    view->Generate_SunLight(0);
    step(1.5f);
    for (int b = 1; b <= Garden::kBedCount; ++b)
        for (int j = 1; j <= Garden::kRaysPerBed; ++j) {
            EXPECT_FALSE(garden->Sun_Ray[size_t(b)][size_t(j)]->isVisible());
            EXPECT_EQ(garden->Sun_Ray[size_t(b)][size_t(j)]->numberOfRunningActions(), 0);
        }

    // The panel has turned into the decorations; one shows at a time.
    EXPECT_LT(buttonAt(garden->Kuhadi_Menu).y, -300);
    EXPECT_LT(buttonAt(garden->Dana_Menu[1]).y, -300);
    EXPECT_EQ(garden->Cloud_1->opacity(), 0);
    const int chimes = count("ToolComplete.mp3");
    const int taps = count("Button_Tap.mp3");
    const Vec2 c{W / 2, 384};
    for (int k : {3, 1, 6}) {
        tap(buttonAt(garden->ClipArt_Menu[size_t(k)]));
        EXPECT_TRUE(garden->ClipArt_Use->isVisible());
        EXPECT_EQ(garden->ClipArt_Use->textureName(),
                  "Plantation_View_ClipArt_Use_" + std::to_string(k) + ".png");
        expectNear(garden->ClipArt_Use->position(), k == 3 ? c + Vec2{-143, 53} : c + Vec2{-217, -180},
                   "decoration");
    }
    EXPECT_EQ(count("ToolComplete.mp3"), chimes + 3);
    EXPECT_EQ(count("Button_Tap.mp3"), taps);
}

namespace {

enum class Leave { HomeButton, HostBackKey, SceneReplaced };
struct LeaveCase {
    const char* name;
    Leave how;
    const char* next; // the scene that runs afterwards
};
class PlantationLeaving : public PlantationTest, public ::testing::WithParamInterface<LeaveCase> {};

} // namespace

// A scene left while a chop holds input off takes its Set_Touch_Enable
// along; the next scene must still hear the child.
TEST_P(PlantationLeaving, LeavingDuringAnInputPauseLeavesInputOn) {
    open();
    cutAllWeeds();
    tapButton(garden->Kuhadi_Menu);
    path({bedAt(1) + Vec2{40, 0}, bedAt(1)});

    Setting_Playarea* panel = Setting_Plantation_View;
    ASSERT_NE(panel, nullptr);
    switch (GetParam().how) {
    case Leave::HomeButton:
        panel->pressGear();
        step(1.5f);
        tap(windowPos(panel->button(1)));
        tap(bedAt(1)); // a chop within the half second before the picker comes
        break;
    case Leave::HostBackKey:
        director.eventDispatcher().keyReleased(qm::KeyCode::Back);
        director.step(kFrame);
        tap(bedAt(1));
        Is_keyBackClicked = true; // the host's answer
        break;
    case Leave::SceneReplaced:
        tap(bedAt(1));
        director.replaceScene(Plantation_View::createScene());
        break;
    }
    ASSERT_FALSE(director.eventDispatcher().isEnabled()) << "the chop paused input";
    view = nullptr;
    garden.reset();
    step(2.0f);
    ASSERT_FALSE(director.isInTransition());
    ASSERT_EQ(runningName(), GetParam().next);
    EXPECT_TRUE(director.eventDispatcher().isEnabled());
    if (GetParam().how == Leave::SceneReplaced) return;
    // The picker answers a tap: its plantation button opens the garden again.
    tap({W / 2 - 406, 450});
    step(1.0f);
    EXPECT_EQ(runningName(), "Plantation_View");
}

INSTANTIATE_TEST_SUITE_P(Ways, PlantationLeaving,
                         ::testing::Values(LeaveCase{"home", Leave::HomeButton, "LevelScreen"},
                                           LeaveCase{"back", Leave::HostBackKey, "LevelScreen"},
                                           LeaveCase{"replaced", Leave::SceneReplaced, "Plantation_View"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sun's rays land inside the window however narrow it is: a width of
// 399 points once divided by zero, and below it the range wrapped and sent
// the rays billions of points away, where no tap could grow the plants.
TEST_F(PlantationTest, SunRaysLandInsideTheWindowAtEveryWidth) {
    for (int pixelW : {1, 200, 360, 398, 399, 400, 401, 1024, 1707}) {
        SCOPED_TRACE(pixelW);
        open(pixelW, 768);
        for (int bed = 1; bed <= Garden::kBedCount; ++bed) {
            garden->SunLight_Bed = bed;
            view->Generate_SunLight(0);
            step(2.1f);
            for (int j = 1; j <= Garden::kRaysPerBed; ++j) {
                const Vec2 p = garden->Sun_Ray[size_t(bed)][size_t(j)]->position();
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, W);
                EXPECT_GE(p.y, 234);
                EXPECT_LE(p.y, 384);
                // Wide enough for both margins, the rays keep 200 points off each side.
                if (W >= 400) {
                    EXPECT_TRUE(p.x >= 200 && p.x <= W - 200) << p.x;
                }
            }
        }
    }
}
