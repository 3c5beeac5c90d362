// What a scene leaves behind when it goes: no looping sound of it plays on
// over the next scene, and no settings-panel global points at its freed panel.

#include "frame_fixture.h"
#include "scene_frames.h"

#include "engine/core/Transitions.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Setting_Playarea.h"
#include "game/menus/Baby_setting_panel.h"
#include "game/state/SceneFactories.h"

namespace {

using Kind = qm::RecordingAudio::Kind;

// Rubs as a care activity does: the first move starts the rubbing loop, and
// the finger is never lifted.
class RubbingLayer : public ProbeLayer {
public:
    using ProbeLayer::ProbeLayer;
    void onTouchMoved(const qm::Touch&) override { startRubbingSound("towel_playing.mp3"); }
};

class SceneExitTest : public FrameTest {
protected:
    ~SceneExitTest() override {
        Is_Effect_Sound_Playing = false;
        Effect_sound = 0;
    }

    template <class L> L* runLayer(const FrameConfig& config) {
        auto scene = ActivityLayer::makeFrameScene<L>(config);
        auto* layer = static_cast<L*>(scene->children().front().get());
        director.runWithScene(std::move(scene));
        director.step(kFrame);
        return layer;
    }
    // A finger down and moving, still down when the scene is left.
    void rubWithoutLifting() {
        director.eventDispatcher().touchBegan(1, {600, 300});
        director.eventDispatcher().touchMoved(1, {620, 300});
        director.step(kFrame);
    }
    void leaveThroughAFade() {
        director.replaceScene(qm::TransitionFade::create(0.3f, std::make_unique<qm::Scene>()));
        step(0.5f);
        ASSERT_FALSE(director.isInTransition());
    }
    qm::EffectId lastLoop() const {
        auto plays = audio->callsOf(Kind::PlayEffect);
        return plays.empty() ? 0 : plays.back().id;
    }
    int stopsOf(qm::EffectId id) const {
        int n = 0;
        for (const auto& c : audio->callsOf(Kind::StopEffect))
            n += c.id == id;
        return n;
    }
};

// Every scene built in the frame, the picker included: the loop the scene
// started ends with it, once, and the rule's flag is down for the next scene.
TEST_F(SceneExitTest, EveryActivityStopsItsRubbingLoopWhenItGoes) {
    for (const FrameConfig* c : frames::all) {
        SCOPED_TRACE(c->name);
        runLayer<RubbingLayer>(*c);
        rubWithoutLifting();
        const qm::EffectId loop = lastLoop();
        ASSERT_TRUE(Is_Effect_Sound_Playing);
        ASSERT_TRUE(audio->isEffectPlaying(loop));

        leaveThroughAFade();
        EXPECT_FALSE(audio->isEffectPlaying(loop));
        EXPECT_EQ(stopsOf(loop), 1);
        EXPECT_FALSE(Is_Effect_Sound_Playing);
        director.eventDispatcher().touchEnded(1, {620, 300});
    }
}

// Replaced without a transition the old scene goes at once; its loop too.
TEST_F(SceneExitTest, AStraightReplacementStopsTheLoopAsWell) {
    runLayer<RubbingLayer>(frames::PrincessHourseCare_View);
    rubWithoutLifting();
    const qm::EffectId loop = lastLoop();
    director.replaceScene(std::make_unique<qm::Scene>());
    director.step(kFrame);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
    EXPECT_FALSE(Is_Effect_Sound_Playing);
}

// A loop stopped by the scene itself (the finger lifted) is not stopped again.
TEST_F(SceneExitTest, ALoopAlreadyStoppedIsLeftAlone) {
    runLayer<RubbingLayer>(frames::PrincessRoomCleaning_View);
    rubWithoutLifting();
    const qm::EffectId loop = lastLoop();
    stopRubbingSound();
    leaveThroughAFade();
    EXPECT_EQ(stopsOf(loop), 1);
}

// Only the loops of the scene that goes: one that was built and thrown away
// unseen (a second replacement in the same frame) leaves the running
// scene's loop playing.
TEST_F(SceneExitTest, ASceneThatNeverRanLeavesTheRunningLoopAlone) {
    runLayer<RubbingLayer>(frames::PrincessPetCare_View);
    rubWithoutLifting();
    const qm::EffectId loop = lastLoop();
    for (const FrameConfig* c : {&frames::LevelScreen, &frames::PrincessPetCare_View}) {
        auto unseen = ActivityLayer::makeFrameScene<RubbingLayer>(*c);
        unseen.reset();
    }
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    EXPECT_TRUE(Is_Effect_Sound_Playing);
    EXPECT_EQ(stopsOf(loop), 0);
}

// Each activity's panel global is cleared when its panel goes with the scene.
TEST_F(SceneExitTest, PanelGlobalsDoNotOutliveTheirPanels) {
    for (const FrameConfig* c : frames::all) {
        if (!c->panel) continue;
        SCOPED_TRACE(c->name);
        ProbeLayer* layer = runLayer<ProbeLayer>(*c);
        ASSERT_EQ(*c->panel, layer->settingPanel());
        ASSERT_NE(*c->panel, nullptr);
        leaveThroughAFade();
        EXPECT_EQ(*c->panel, nullptr);
    }
}

// The same activity entered again from itself: the new scene's panel is built
// while the old one still runs, and the old panel's death must not clear the
// global that now points at the new one.
TEST_F(SceneExitTest, APanelTakenOverByTheNextSceneKeepsItsGlobal) {
    runLayer<ProbeLayer>(frames::PrincessDressUp);
    auto again = ActivityLayer::makeFrameScene<ProbeLayer>(frames::PrincessDressUp);
    Setting_Playarea* fresh = static_cast<ProbeLayer*>(again->children().front().get())->settingPanel();
    ASSERT_EQ(Setting_PrincessDressUp, fresh);
    director.replaceScene(qm::TransitionFade::create(0.3f, std::move(again)));
    step(0.5f);
    EXPECT_EQ(Setting_PrincessDressUp, fresh);
    EXPECT_EQ(fresh->parent(), director.runningScene()->children().front().get());
}

// The title screen's panel follows the same rule.
TEST_F(SceneExitTest, TheTitlePanelGlobalIsClearedWhenTheTitleGoes) {
    director.runWithScene(makeTitleScene());
    director.step(kFrame);
    ASSERT_NE(Mainscreen_setting, nullptr);
    leaveThroughAFade();
    EXPECT_EQ(Mainscreen_setting, nullptr);
}

} // namespace
