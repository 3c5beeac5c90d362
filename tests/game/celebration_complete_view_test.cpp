/*
 * Starts an activity scene, opens the completion view on its layer, and checks what the child then
 * sees, hears and can still touch. openCompletionView flips the activity's settings panel, adds
 * four balloon bursts and a dark veil, and asks the host for the rating prompt unless the store
 * says the app is rated. The veil's menu and button come back through the fixture's view member.
 * Each test must run its scene first, since both the layer and the panel belong to it.
 */
#include "frame_fixture.h"
#include "scene_frames.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "game/kit/ComleteView.h"
#include "game/kit/Setting_Playarea.h"
#include "game/state/AdmobHelper.h"

namespace {

class CompleteViewTest : public FrameTest {
protected:
    CompleteViewTest() { director.setFrameSize(1366, 768); } // W = 1366, centre x = 683
    // Only direct children of the layer are searched, in child order, so the result can be
    // compared index by index with an expected table.
    std::vector<qm::ParticleSystem*> bursts(qm::Node* layer) const {
        std::vector<qm::ParticleSystem*> out;
        for (const auto& c : layer->children())
            if (auto* p = dynamic_cast<qm::ParticleSystem*>(c.get())) out.push_back(p);
        return out;
    }
    CompletionView view;
};

TEST_F(CompleteViewTest, OpensPanelCheersBalloonsAndVeils) {
    ProbeLayer* layer = run(frames::PrincessPetCare_View);
    // Calls the scene made to the host while starting are dropped here, so the prompt counted at
    // the end can only come from opening the view.
    host->clear();
    openCompletionView(*layer, view);

    EXPECT_TRUE(Setting_PrincessPetCare->isOpen()) << "a folded panel unfolds";
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects()[effects().size() - 1], "cheering.mp3");

    // The first two balloons stand at fixed x, the other two are measured from the centre: 1366 /
    // 2 = 683, and 683 + 200 = 883.
    const struct {
        const char* file;
        qm::Color3B color;
        qm::Vec2 at;
    } balloons[] = {{"ballon_Red.plist", {255, 0, 0}, {100, 0}},
                    {"ballon_Green.plist", {0, 255, 0}, {200, 0}},
                    {"ballon_Purple.plist", {255, 0, 255}, {683, 0}},
                    {"ballon_Blue.plist", {0, 0, 255}, {883, 0}}};
    const auto all = bursts(layer);
    // The loop below indexes up to 3, so a wrong count has to stop the test here.
    ASSERT_EQ(all.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(balloons[i].file);
        EXPECT_EQ(all[i]->fileName(), balloons[i].file);
        EXPECT_EQ(all[i]->color(), balloons[i].color);
        EXPECT_EQ(all[i]->position(), balloons[i].at);
        EXPECT_EQ(all[i]->zOrder(), 100);
    }

    ASSERT_NE(view.dimmingMenu, nullptr);
    ASSERT_NE(view.dimmingButton, nullptr);
    EXPECT_EQ(view.dimmingMenu->parent(), layer);
    EXPECT_EQ(view.dimmingMenu->zOrder(), 100);
    EXPECT_EQ(view.dimmingMenu->position(), qm::Vec2(0, 0));
    EXPECT_EQ(view.dimmingButton->parent(), view.dimmingMenu);
    EXPECT_EQ(view.dimmingButton->textureName(), "black_bg.png");
    EXPECT_FLOAT_EQ(view.dimmingButton->scaleX(), 5);
    EXPECT_EQ(view.dimmingButton->opacity(), 150);

    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1) << "Is_App_Rated is absent, so false";
}

TEST_F(CompleteViewTest, RatePromptOnlyWhileNotRated) {
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated);
        // The flag is written before the view opens, because opening is when it is consulted;
        // false must give the same single prompt as an absent key.
        store->setBool("Is_App_Rated", rated);
        ProbeLayer* layer = run(frames::PrincessRoomCleaning_View);
        host->clear();
        openCompletionView(*layer, view);
        EXPECT_EQ(hostCalls("RateUS_PopUp"), rated ? 0 : 1);
    }
}

TEST_F(CompleteViewTest, AnUnfoldedPanelFolds) {
    ProbeLayer* layer = run(frames::PrincessHourseCare_View);
    // The panel starts folded, so the gear unfolds it first, and the wait lets that finish before
    // the view flips it back.
    Setting_PrincessHourseCare->pressGear();
    step(1.5f);
    openCompletionView(*layer, view);
    EXPECT_FALSE(Setting_PrincessHourseCare->isOpen());
}

TEST_F(CompleteViewTest, VeilSwallowsTouchesButNotThePanel) {
    ProbeLayer* layer = run(frames::PrincessPetCare_View);
    int veilPresses = 0;
    openCompletionView(*layer, view, [&](qm::MenuItemImage*) { ++veilPresses; });
    step(1.1f); // past the panel's lock

    // One point near the middle and two near opposite corners: three presses counted mean the veil
    // covers the window, not just its centre.
    for (qm::Vec2 p : {qm::Vec2{600, 300}, qm::Vec2{1300, 700}, qm::Vec2{20, 20}})
        tap(p);
    EXPECT_EQ(layer->began, 0) << "nothing reaches the activity under the veil";
    EXPECT_EQ(veilPresses, 3);

    tap(windowPos(Setting_PrincessPetCare->gearButton()));
    EXPECT_FALSE(Setting_PrincessPetCare->isOpen()) << "the panel above the veil still works";
}

} // namespace
