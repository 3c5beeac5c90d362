// Pet care from the first tool to the completion view, played by touches.

#include "tests/game/petcare_fixture.h"

#include "engine/core/RenderTexture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/MemoryStore.h"
#include "game/kit/EraseReveal.h"
#include "game/kit/Setting_Playarea.h"

namespace {

struct StepSound {
    int tool;
    const char* sound; // the loop of an erase tool, the one-shot of the others
    bool loops;
    int times; // one-shots per step
};
constexpr StepSound kStepSounds[] = {
    {PrincessPetCare_View::kTweezers, "nail cutter.mp3", false, 7},
    {PrincessPetCare_View::kLeafRemover, "JadvaCutter.mp3", true, 0},
    {PrincessPetCare_View::kSoap, "Cream_playing.mp3", true, 0},
    {PrincessPetCare_View::kShower, "Shower_Sound.mp3", true, 0},
    {PrincessPetCare_View::kTowel, "towel_playing.mp3", true, 0},
    {PrincessPetCare_View::kTrimmer, "trimmer sound.mp3", true, 0},
    {PrincessPetCare_View::kBandAid, "Change_Sound.mp3", false, 7},
    {PrincessPetCare_View::kNailScissors, "nail cutter.mp3", true, 0},
    {PrincessPetCare_View::kNailRubber, "Cream_playing.mp3", true, 0},
    {PrincessPetCare_View::kNailShaper, "Cream_playing.mp3", true, 0},
};

class PetCarePlay : public PetCareTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Every step finishes with an ordinary sweep and is rewarded exactly once;
// the loop of its tool has played and is stopped once the finger is up.
TEST_P(PetCarePlay, EveryStepFinishesOnceByAnOrdinarySweep) {
    open(GetParam(), 768);
    for (const StepSound& s : kStepSounds) {
        SCOPED_TRACE("tool " + std::to_string(s.tool));
        audio->clearCalls();
        playStep(s.tool);
        EXPECT_EQ(pet().Active_Tool, View::kBetweenSteps);
        EXPECT_EQ(count("Button_Tap.mp3"), 1);
        if (s.loops)
            EXPECT_GE(loopsOf(s.sound), 1);
        else
            EXPECT_EQ(count(s.sound), s.times);
        EXPECT_EQ(praiseCount(), 1) << "one celebration per step";
        EXPECT_EQ(count("ToolComplete.mp3"), s.tool == View::kTweezers ? 7 : 0) << "a chime per splinter";
        EXPECT_FALSE(anyLoopPlaying());
        EXPECT_FALSE(Is_Effect_Sound_Playing);
        // More rubbing after the finish changes nothing.
        sweepFur();
        sweepClaws(0);
        EXPECT_EQ(praiseCount(), 1);
        EXPECT_FALSE(anyLoopPlaying());
    }
    EXPECT_EQ(pet().Glass_Removed, 7);
    EXPECT_EQ(pet().BandAids_Applied, 7);
}

INSTANTIATE_TEST_SUITE_P(Widths, PetCarePlay, ::testing::Values(1024, 1366));

TEST_F(PetCareTest, TheTenthStepEndsInTheCompletionViewFiveSecondsLater) {
    open();
    for (int t = View::kTweezers; t <= View::kNailShaper; ++t)
        playStep(t);
    EXPECT_EQ(count("ToolComplete.mp3"), 7);
    EXPECT_EQ(praiseCount(), 10);

    step(4.5f);
    EXPECT_EQ(count("cheering.mp3"), 0);
    EXPECT_EQ(view->Completion_View.dimmingMenu, nullptr);
    step(1.0f);
    EXPECT_EQ(count("cheering.mp3"), 1);
    ASSERT_NE(view->Completion_View.dimmingMenu, nullptr);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
    EXPECT_TRUE(Setting_PrincessPetCare->isOpen());
    EXPECT_FALSE(pet().Eye_Sprite->isVisible()) << "the pet smiles at the end";

    std::vector<std::string> balloons;
    for (const auto& c : view->children())
        if (auto* ps = dynamic_cast<qm::ParticleSystem*>(c.get()))
            if (ps->fileName().rfind("ballon_", 0) == 0) balloons.push_back(ps->fileName());
    EXPECT_EQ(balloons, (std::vector<std::string>{"ballon_Red.plist", "ballon_Green.plist",
                                                  "ballon_Purple.plist", "ballon_Blue.plist"}));

    // After the shaper the claws are back to the pet's own; the pet is clean.
    for (qm::Sprite* s :
         {pet().Nail_Layer, pet().Small_Nail, pet().Big_Nail, pet().Nail_Dust, pet().White_Nail})
        EXPECT_FALSE(s->isVisible());
    for (qm::Sprite* s :
         {pet().Leaf_Layer, pet().Hair_Layer, pet().Dust_Layer, pet().Water_Layer, pet().Soap_Layer})
        EXPECT_FALSE(s->isVisible());
    for (qm::Sprite* s : pet().Injuries)
        EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(pet().Mask_Texture->isKnownTransparent());

    // The veil takes touches: dragging now reaches nothing below it.
    audio->clearCalls();
    sweepFur();
    EXPECT_TRUE(effects().empty());
    step(10);
    EXPECT_EQ(count("cheering.mp3"), 0) << "the view opens once";
}

TEST_F(PetCareTest, ARatedAppIsNotAskedForARating) {
    store->setBool("Is_App_Rated", true);
    open();
    for (int t = View::kTweezers; t <= View::kNailShaper; ++t)
        playStep(t);
    step(5.5f);
    EXPECT_EQ(count("cheering.mp3"), 1);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 0);
}

// What each finished step leaves on the pet, after its clean-up under the black.
TEST_F(PetCareTest, EachStepLeavesThePetInItsNewLook) {
    open();
    struct Look {
        int tool;
        std::vector<qm::Sprite*> shown, hidden;
        // Shown flattened through the hand-over: nothing of the pet changes
        // before the next tool's tap, which draws the layers again.
        bool flat;
    };
    const std::vector<Look> looks = {
        {View::kTweezers, {}, {pet().Plate}, true},
        {View::kLeafRemover, {pet().Hair_Layer, pet().Dust_Layer}, {pet().Leaf_Layer}, true},
        {View::kSoap, {pet().Soap_Layer, pet().Water_Layer}, {pet().Dust_Layer}, true},
        {View::kShower, {pet().Water_Layer}, {pet().Soap_Layer}, true},
        {View::kTowel, {pet().Hair_Layer}, {pet().Water_Layer}, true},
        // The band-aid's patches come next, on the layers themselves.
        {View::kTrimmer, {pet().Character}, {pet().Hair_Layer}, false},
        {View::kBandAid,
         {pet().Nail_Layer, pet().Big_Nail},
         {pet().Injuries[0], pet().BandAid_Patches[6]},
         false},
        // The nail dust shows in the clean-up under the black.
        {View::kNailScissors, {pet().Small_Nail, pet().Nail_Dust}, {pet().Big_Nail}, false},
        {View::kNailRubber, {pet().Small_Nail}, {pet().Nail_Dust}, true},
        {View::kNailShaper, {}, {pet().Nail_Layer, pet().Small_Nail, pet().White_Nail}, false},
    };
    // Shown as a layer, or in the flattened picture in the layers' place.
    auto shows = [&](const qm::Sprite* s) {
        return s->isVisible() &&
               (s->isVisibleInTree() || (s->parent() == pet().Pet_Look && pet().Flat_Look->isVisible()));
    };
    for (const Look& l : looks) {
        SCOPED_TRACE("tool " + std::to_string(l.tool));
        playStep(l.tool);
        EXPECT_TRUE(pet().Mask_Texture->isKnownTransparent()) << "the finish clears the snapshot";
        EXPECT_EQ(pet().Flat_Look->isVisible(), l.flat);
        EXPECT_NE(pet().Pet_Look->isVisible(), pet().Flat_Look->isVisible()) << "the pet shows once";
        step(2.5f);
        for (qm::Sprite* s : l.shown)
            EXPECT_TRUE(shows(s));
        for (qm::Sprite* s : l.hidden)
            EXPECT_TRUE(!shows(s) || !qm::Rect(0, 0, W, 768).intersectsRect(s->boundingBox()));
    }
}

// The timeline after a finish: tool out at once, black from 2 s to 3 s,
// clean-up at 2 s, the next button bouncing in from 3 s to 4 s.
TEST_F(PetCareTest, AfterAFinishTheScreenGoesBlackAndTheNextToolComes) {
    open();
    playStep(View::kTweezers);
    qm::Sprite* black = pet().Black_Overlay;
    qm::Menu* next = pet().Tool_Menus[View::kLeafRemover];
    EXPECT_EQ(black->opacity(), 0);
    EXPECT_FALSE(pet().Eye_Sprite->isVisible()) << "the pet shuts its eyes in a smile";
    step(1.0f);
    EXPECT_GE(pet().Tool_Sprites[View::kTweezers]->position().x, W + 400) << "the tweezers flew out";
    EXPECT_LT(black->opacity(), 128) << "fading in";
    step(1.1f);
    EXPECT_EQ(black->opacity(), 255);
    EXPECT_TRUE(pet().Eye_Sprite->isVisible()) << "and blinks again";
    EXPECT_EQ(pet().Plate->position(), qm::Vec2(5000, 5000)) << "the plate goes under the black";
    EXPECT_EQ(next->position(), qm::Vec2(-500, 175));
    step(1.0f);
    EXPECT_NE(next->position(), qm::Vec2(-500, 175)) << "the next button is on its way";
    step(1.0f);
    EXPECT_EQ(next->position(), slot());
    EXPECT_EQ(black->opacity(), 0);
}

TEST_F(PetCareTest, LeavingAndEnteringAgainStartsFromTheBeginning) {
    open();
    playStep(View::kTweezers);
    takeTool(View::kLeafRemover);
    // Leave mid-rub: the finger is still down when the scene goes.
    auto& input = director.eventDispatcher();
    input.touchBegan(1, at(0, 500));
    director.step(kFrame);
    input.touchMoved(1, at(200, 500));
    director.step(kFrame);
    ASSERT_TRUE(anyLoopPlaying());

    director.replaceScene(View::createScene());
    step(0.2f);
    view = static_cast<View*>(director.runningScene()->children().back().get());
    EXPECT_FALSE(anyLoopPlaying()) << "the old scene's loop ends with it";
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    EXPECT_EQ(pet().Active_Tool, View::kNoTool);
    EXPECT_EQ(pet().Glass_Removed, 0);
    for (qm::Sprite* g : pet().Body_Glass)
        EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(pet().Leaf_Layer->isVisible());
    input.touchEnded(1, at(200, 500));
    step(2.0f);
    EXPECT_EQ(pet().Tool_Menus[View::kTweezers]->position(), slot());
}
