/*
 * Builds scenes from the FrameConfig rows around a ProbeLayer with no content, so what is tested
 * is what the rows share: banner calls, settings panel, touches, back key and scaling. Results are
 * read from the host's recorded calls, the game's globals and the director's running scene.
 * Leaving by the back key takes two parts: the key release asks the host for a dialog, and the
 * scene changes only once HostNatives::KeybackCalled() has set a flag and later frames have polled
 * it. The frame steps between the checks are therefore part of what each test states.
 */
#include "frame_fixture.h"
#include "scene_frames.h"

#include "engine/core/Scheduler.h"
#include "game/kit/Setting_Playarea.h"
#include "game/state/AdmobHelper.h"
#include "game/state/HostNatives.h"

#include <set>
#include <thread>

namespace {

// Matched against c->name; a row not listed here must make no hideBannerAds call at all.
const std::set<std::string> kHideBanner = {"Plantation_View", "PrincessPetCare_View",
                                           "PrincessHourseCare_View", "PrincessRoomCleaning_View"};

TEST_F(FrameTest, BuildsEveryScenePerItsRow) {
    director.setFrameSize(1366, 768); // W = 1366
    for (const FrameConfig* c : frames::all) {
        SCOPED_TRACE(c->name);
        // Drops the previous row's calls. The scene is built but never run here, so the banner
        // call has to come from the building itself.
        host->clear();
        // A value none of the rows with a panel uses, so finding it unchanged shows that nothing
        // was written.
        setting_panel_open_mode = 77;
        auto scene = ActivityLayer::makeFrameScene<ProbeLayer>(*c);
        EXPECT_EQ(scene->name(), c->name);
        ASSERT_EQ(scene->childCount(), 1u);
        auto* layer = static_cast<ProbeLayer*>(scene->children().front().get());

        EXPECT_EQ(hostCalls("hideBannerAds"), kHideBanner.count(c->name) ? 1 : 0);
        EXPECT_EQ(hostCalls("showBannerAds"), 0);

        if (!c->panel) {
            EXPECT_EQ(setting_panel_open_mode, 77) << "the picker leaves the open mode alone";
            EXPECT_EQ(layer->settingPanel(), nullptr);
            // The checks below dereference c->panel, which is null for a row without a panel.
            continue;
        }
        EXPECT_EQ(setting_panel_open_mode, c->openMode);
        Setting_Playarea* panel = *c->panel;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parent(), layer);
        EXPECT_EQ(panel->zOrder(), 1000);
        // The design is 1024 wide, so only x is stretched: PrincessMakeUp's 180 becomes 180 * 1366
        // / 1024, about 240.12, while y stays as it is.
        expectNear(panel->position(), {c->panelPosDesign.x * 1366 / 1024, c->panelPosDesign.y}, "panel");
    }
}

TEST_F(FrameTest, OpenModesAndSlotsMatchTheScenes) {
    // The last field is the address of a global, not its value. No scene is built in this test, so
    // the pointers themselves are all null and could not tell the rows apart.
    struct Row {
        const FrameConfig& config;
        int mode;
        float panelX;
        Setting_Playarea** global;
    };
    const Row rows[] = {
        {frames::Plantation_View, 3, 0, &Setting_Plantation_View},
        {frames::PrincessMakeUp, 1, 180, &Setting_PrincessMakeUp},
        {frames::PrincessDressUp, 1, 200, &Setting_PrincessDressUp},
        {frames::PrincessPetCare_View, 1, 0, &Setting_PrincessPetCare},
        {frames::PrincessHourseCare_View, 3, 0, &Setting_PrincessHourseCare},
        {frames::PrincessRoomCleaning_View, 1, 0, &Setting_PrincessRoomCleaning},
        {frames::Princess_Baggi_View, 3, 0, &Setting_Princess_Baggi_View},
        {frames::Princess_BaggiDressUp_View, 3, 140, &Setting_Princess_BaggiDressUp_View},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.config.name);
        EXPECT_EQ(r.config.openMode, r.mode);
        EXPECT_EQ(r.config.panelPosDesign, qm::Vec2(r.panelX, 0));
        EXPECT_EQ(r.config.panel, r.global);
        EXPECT_EQ(r.config.back, BackTo::LevelScreen) << "every activity's back key leads to the picker";
    }
    EXPECT_EQ(frames::LevelScreen.back, BackTo::Title);
}

TEST_F(FrameTest, LayerThatFailsIsNeitherReturnedNorAdded) {
    // The extra argument reaches ProbeLayer as failBuild and makes its init() return false.
    EXPECT_EQ(ActivityLayer::makeFrameLayer<ProbeLayer>(frames::PrincessPetCare_View, true), nullptr);
    EXPECT_EQ(Setting_PrincessPetCare, nullptr) << "no pointer to the freed panel";
    // The scene still comes back when its layer fails, only without a child, so code that takes
    // children().front() must know that the layer was built.
    auto scene = ActivityLayer::makeFrameScene<ProbeLayer>(frames::PrincessPetCare_View, true);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(FrameTest, TouchesReachTheLayerBelowThePanel) {
    ProbeLayer* layer = run(frames::PrincessPetCare_View);
    director.eventDispatcher().touchBegan(1, {600, 300});
    director.eventDispatcher().touchMoved(1, {610, 300});
    director.eventDispatcher().touchEnded(1, {620, 300});
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 1);

    // The gear is drawn above the layer and takes its own touches.
    tap(windowPos(Setting_PrincessPetCare->gearButton()));
    // Still 1 from the first touch: the gear's tap was not passed on to the layer.
    EXPECT_EQ(layer->began, 1);
    EXPECT_TRUE(Setting_PrincessPetCare->isOpen());
}

TEST_F(FrameTest, BackKeyAsksForTheDialogAndPollsOnce) {
    ProbeLayer* layer = run(frames::PrincessMakeUp);
    // Three releases ask for three dialogs but may add only one timer, so the count is taken
    // before the first release, after it, and again after the last.
    size_t timersBefore = director.scheduler().timerCount();
    director.eventDispatcher().keyReleased(qm::KeyCode::Back);
    size_t timersAfterOne = director.scheduler().timerCount();
    director.eventDispatcher().keyReleased(qm::KeyCode::Back);
    director.eventDispatcher().keyReleased(qm::KeyCode::Back);
    director.step(kFrame);

    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 3);
    for (const auto& call : host->calls()) {
        EXPECT_EQ(call.className, AppActivityClassName);
        EXPECT_EQ(call.signature, "()V");
    }
    EXPECT_TRUE(layer->isScheduled("keyBackClicked1"));
    EXPECT_EQ(timersAfterOne, timersBefore + 1);
    EXPECT_EQ(director.scheduler().timerCount(), timersAfterOne);
}

TEST_F(FrameTest, OtherKeysDoNothing) {
    ProbeLayer* layer = run(frames::Plantation_View);
    // Plantation_View is one of the scenes that hide the banner, so its own host call has to go
    // before the list can be expected empty.
    host->clear();
    for (qm::KeyCode k :
         {qm::KeyCode::Menu, qm::KeyCode::VolumeUp, qm::KeyCode::VolumeDown, qm::KeyCode::Other}) {
        director.eventDispatcher().keyPressed(k);
        director.eventDispatcher().keyReleased(k);
    }
    director.eventDispatcher().keyPressed(qm::KeyCode::Back); // only the release counts
    step(0.5f);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_FALSE(layer->isScheduled("keyBackClicked1"));
}

TEST_F(FrameTest, ConfirmedBackLeavesThroughAFade) {
    struct Row {
        const FrameConfig& config;
        const char* destination;
    };
    for (const Row& r :
         {Row{frames::PrincessPetCare_View, "LevelScreen"},
          Row{frames::Princess_BaggiDressUp_View, "LevelScreen"}, Row{frames::LevelScreen, "Mainscreen"}}) {
        SCOPED_TRACE(r.config.name);
        run(r.config);
        director.eventDispatcher().keyReleased(qm::KeyCode::Back);
        step(2); // the child thinks; nothing times out
        EXPECT_EQ(runningName(), r.config.name);

        // The answer is given on a thread other than the director's. Joining it before the next
        // step means the call has returned, so the result does not depend on timing.
        std::thread hostThread([] { HostNatives::KeybackCalled(); });
        hostThread.join();
        director.step(kFrame); // the flag lands, the poller asks for the picker
        EXPECT_FALSE(Is_keyBackClicked);
        director.step(kFrame); // the replacement starts
        ASSERT_TRUE(director.isInTransition());
        EXPECT_STREQ(director.rootNode()->typeName(), "TransitionFade");
        // During the fade the root node is the transition, while the running scene's name is
        // already the destination's; that is why both are checked.
        EXPECT_EQ(runningName(), r.destination);
        // 21 frames, by which time the fade has to be over.
        step(0.35f);
        EXPECT_FALSE(director.isInTransition());
        EXPECT_EQ(runningName(), r.destination);
    }
}

TEST_F(FrameTest, UnansweredBackKeepsTheScene) {
    run(frames::PrincessHourseCare_View);
    director.eventDispatcher().keyReleased(qm::KeyCode::Back);
    step(5);
    EXPECT_EQ(runningName(), "PrincessHourseCare_View");
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(FrameTest, FlagSetWithoutPollerWaitsForTheNextBackKey) {
    run(frames::PrincessRoomCleaning_View);
    HostNatives::KeybackCalled(); // no back key yet, so no poller
    step(1);
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_EQ(runningName(), "PrincessRoomCleaning_View");

    director.eventDispatcher().keyReleased(qm::KeyCode::Back);
    // The new poller finds the flag already set, so one frame uses it up and the scene is left
    // without a second answer from the host.
    director.step(kFrame);
    EXPECT_FALSE(Is_keyBackClicked);
    step(0.4f);
    EXPECT_EQ(runningName(), "LevelScreen");
}

TEST_F(FrameTest, DesignUnitsAndWindowScaleArePerAxis) {
    director.setFrameSize(1366, 768);
    ProbeLayer* layer = run(frames::PrincessMakeUp);
    EXPECT_EQ(layer->winSize(), qm::Size(1366, 768));
    expectNear(layer->windowCentre(), {683, 384}, "centre");
    // 512 * 1366 / 1024 = 683 and 384 * 768 / 768 = 384, so the middle of the design falls on the
    // middle of the window.
    expectNear(layer->designPoint({512, 384}), {683, 384}, "design centre");
    qm::Node n;
    layer->scaleToWindow(n);
    // One scale for both axes would fail here: x is about 1.334 and y exactly 1.
    EXPECT_FLOAT_EQ(n.scaleX(), 1366.f / 1024);
    EXPECT_FLOAT_EQ(n.scaleY(), 1.f);
}

} // namespace
