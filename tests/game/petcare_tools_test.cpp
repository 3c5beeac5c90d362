// Pet care: the scene's layout and the rules of the single tools.

#include "tests/game/petcare_fixture.h"

#include "engine/core/RenderTexture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/kit/EraseReveal.h"

#include <cmath>

namespace {

struct Width {
    int pixelW;
    float W;
};
class PetCareLayout : public PetCareTest, public ::testing::WithParamInterface<Width> {};

} // namespace

// The pet and the slot follow the window centre; every y stays put.
TEST_P(PetCareLayout, PetAndSlotFollowTheCentre) {
    open(GetParam().pixelW, 768);
    ASSERT_EQ(W, GetParam().W);
    expectNear(pet().Character->position(), at(189, 400), "pet");
    expectNear(pet().Eye_Sprite->position(), at(198, 560), "eyes");
    expectNear(pet().Injuries[3]->position(), at(302, 410), "wound 4");
    expectNear(pet().BandAid_Patches[3]->position(), pet().Injuries[3]->position(), "patch 4 on wound 4");
    expectNear(pet().Body_Glass[6]->position(), at(228, 189), "splinter 7");
    expectNear(pet().Plate_Glass[0]->position(), at(-247, 197), "plate splinter 1");
    expectNear(pet().Nail_Points[13]->position(), at(358, 282), "nail point 14");
    expectNear(pet().Body_Points[0]->position(), at(16, 664), "body point 1");
    expectNear(pet().Body_Points[124]->position(), at(98, 510), "body point 125");
    for (qm::Sprite* p : pet().Body_Points) {
        EXPECT_GE(p->position().x, W / 2 - 23);
        EXPECT_LE(p->position().x, W / 2 + 414);
        EXPECT_GE(p->position().y, 134);
        EXPECT_LE(p->position().y, 671);
        EXPECT_EQ(p->opacity(), 0);
        EXPECT_EQ(p->tag(), 1);
    }
    for (int t = View::kTweezers; t <= View::kNailShaper; ++t)
        expectNear(pet().Tool_Sprites[size_t(t)]->position(), {W + 500, 400}, "tool waiting");
    EXPECT_EQ(pet().Mask_Texture->contentSize(), qm::Size(std::floor(W), 768));
    expectNear(pet().Mask_Texture->position(), {W / 2, 384}, "mask");
    EXPECT_EQ(pet().Body_Point_Count, 125);
    EXPECT_EQ(pet().Nail_Point_Count, 14);
    EXPECT_FLOAT_EQ(pet().Tool_Buttons[View::kBandAid]->scale(), 2);
    EXPECT_FLOAT_EQ(pet().Tool_Buttons[View::kSoap]->scale(), 1);
    EXPECT_GE(pet().Eye_Pause_Sec, 4);
    EXPECT_LE(pet().Eye_Pause_Sec, 8);

    // The plate fills the slot in the first second, the tweezers' button
    // arrives above it a second later.
    step(1.0f);
    expectNear(pet().Plate->position(), slot(), "plate in the slot");
    EXPECT_LT(pet().Tool_Menus[View::kTweezers]->position().x, -400);
    step(1.05f);
    expectNear(pet().Tool_Menus[View::kTweezers]->position(), slot(), "tweezers button in the slot");
    for (int t = View::kLeafRemover; t <= View::kNailShaper; ++t)
        EXPECT_EQ(pet().Tool_Menus[size_t(t)]->position(), qm::Vec2(-500, 175));
}

INSTANTIATE_TEST_SUITE_P(Windows, PetCareLayout, ::testing::Values(Width{1024, 1024}, Width{1366, 1366}));

TEST_F(PetCareTest, ADragWithoutAToolOrBetweenStepsChangesNothing) {
    open();
    auto toolsAt = [&] {
        std::vector<qm::Vec2> v;
        for (int t = View::kTweezers; t <= View::kNailShaper; ++t)
            v.push_back(pet().Tool_Sprites[size_t(t)]->position());
        v.push_back(pet().Contact_Probe->position());
        return v;
    };
    const auto before = toolsAt();
    nullRenderer().clearTargetLog();
    sweepFur();
    EXPECT_EQ(toolsAt(), before);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(nullRenderer().targetDraws().empty());

    playStep(View::kTweezers);
    playStep(View::kLeafRemover);
    audio->clearCalls();
    nullRenderer().clearTargetLog();
    const int progress = pet().Body_Progress;
    sweepFur();
    EXPECT_EQ(pet().Active_Tool, View::kBetweenSteps);
    EXPECT_EQ(pet().Body_Progress, progress);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(nullRenderer().targetDraws().empty()) << "no stroke reaches the mask";
}

// At the tap the snapshot of the current look goes into the mask and the
// pet's layers change beneath it.
TEST_F(PetCareTest, TheTapSnapshotsThePetThenChangesItUnderneath) {
    open();
    playStep(View::kTweezers);
    playStep(View::kLeafRemover);
    qm::Menu* soap = pet().Tool_Menus[View::kSoap];
    for (int i = 0; i < 6 * 60 && !(soap->position() == slot()); ++i)
        director.step(kFrame);
    nullRenderer().clearTargetLog();
    EXPECT_FALSE(pet().Soap_Layer->isVisible());
    tap(slot());

    EXPECT_TRUE(pet().Soap_Layer->isVisible());
    EXPECT_FALSE(pet().Mask_Texture->isKnownTransparent());
    std::vector<std::string> drawn, flat;
    auto into = [&](const qm::RenderTexture& target) {
        std::vector<std::string> names;
        for (const auto& d : nullRenderer().targetDraws())
            if (d.target == target.texture().get()) names.push_back(d.textureName);
        return names;
    };
    drawn = into(*pet().Mask_Texture);
    // The new look's picture is drawn in a frame of its own, after the one
    // that drew the snapshot: two pictures of the pet in one frame are more
    // than its budget.
    EXPECT_TRUE(into(*pet().Flat_Look).empty());
    nullRenderer().clearTargetLog();
    director.step(kFrame);
    flat = into(*pet().Flat_Look);
    EXPECT_TRUE(into(*pet().Mask_Texture).empty());
    // List A without the hidden ones: leaves, foam and the splinters are gone.
    // The eyes stay out: they blink above the mask.
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_GT(pet().Eye_Sprite->zOrder(), pet().Mask_Texture->zOrder());
    std::vector<std::string> expected = {"PrincessPetCare_View_Character.png",
                                         "PrincessPetCare_View_Character_Hair.png",
                                         "PrincessPetCare_View_Dust.png"};
    for (int i = 1; i <= 7; ++i)
        expected.push_back("PrincessPetCare_View_Injury_" + std::to_string(i) + ".png");
    EXPECT_EQ(drawn, expected) << "the splinters went off the window with the plate";
    // The new look under the mask is one picture while the soap is rubbed:
    // the same layers with the foam on top.
    expected.push_back("PrincessPetCare_View_CharacterSoap.png");
    EXPECT_EQ(flat, expected);
    EXPECT_FALSE(pet().Pet_Look->isVisible());
    EXPECT_TRUE(pet().Flat_Look->isVisible());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pet().Body_Points[size_t(i)]->tag(), 1);
    EXPECT_EQ(pet().Body_Progress, 0);
}

// The shower's tap hides the foam and shows the water under the mask; the
// wet look the soap left is in the snapshot, so the screen keeps it.
TEST_F(PetCareTest, TheShowerTapKeepsTheWetLookInTheSnapshot) {
    open();
    for (int t = View::kTweezers; t <= View::kSoap; ++t)
        playStep(t);
    ASSERT_TRUE(pet().Water_Layer->isVisible()) << "the soap leaves the pet wet";
    qm::Menu* shower = pet().Tool_Menus[View::kShower];
    for (int i = 0; i < 6 * 60 && !(shower->position() == slot()); ++i)
        director.step(kFrame);
    nullRenderer().clearTargetLog();
    tap(slot());
    std::vector<std::string> drawn;
    for (const auto& d : nullRenderer().targetDraws())
        drawn.push_back(d.textureName);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "PrincessPetCare_View_CharacterWater.png"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "PrincessPetCare_View_CharacterSoap.png"), drawn.end());
}

// A nail tool measures where its brush stamps: a finger held still away from
// the claws counts nothing, though the last stroke left the brush on them.
TEST_F(PetCareTest, AStillFingerOffTheClawsCountsNoNailPoints) {
    open();
    for (int t = View::kTweezers; t <= View::kBandAid; ++t)
        playStep(t);
    takeTool(View::kNailScissors);
    auto& input = director.eventDispatcher();
    // A short stroke onto the first claws (brush 100 above the finger).
    const qm::Vec2 claw = pet().Nail_Points[0]->position() - qm::Vec2{0, 100};
    input.touchBegan(1, claw + qm::Vec2{-20, 0});
    input.touchMoved(1, claw);
    input.touchEnded(1, claw);
    const int counted = pet().Nail_Progress;
    ASSERT_GT(counted, 0);
    ASSERT_LT(counted, 13);
    for (int i = 0; i < 14; ++i)
        pet().Nail_Points[size_t(i)]->setTag(1); // as if still to do
    const int before = pet().Nail_Progress;
    // Far from the pet, without travel.
    input.touchBegan(1, at(-400, 600));
    input.touchMoved(1, at(-400, 600));
    EXPECT_EQ(pet().Nail_Progress, before) << "nothing under the finger";
    input.touchEnded(1, at(-400, 600));
    // Held still on the claws it counts, as a body tool does under its probe.
    input.touchBegan(1, claw);
    input.touchMoved(1, claw);
    EXPECT_GT(pet().Nail_Progress, before);
    input.touchEnded(1, claw);
}

// Brush stamps evenly along the path, no farther apart than the spacing the
// strengthened brush stands for, all with the erasing blend; the brush's box
// is left where the last of one stamp per point would be; a move without
// travel stamps nothing and still counts.
TEST_F(PetCareTest, TheStrokeStampsAlongThePathAtMostASpacingApart) {
    open();
    playStep(View::kTweezers);
    takeTool(View::kLeafRemover);
    auto& input = director.eventDispatcher();
    const qm::Vec2 a = at(100, 400), b = at(140, 430); // 50 points apart
    input.touchBegan(1, a);
    director.step(kFrame);
    nullRenderer().clearTargetLog();
    input.touchMoved(1, b);
    const auto stamps = nullRenderer().targetDraws();
    ASSERT_EQ(stamps.size(), size_t(std::ceil(50 / kStampSpacing)));
    for (const auto& s : stamps) {
        EXPECT_EQ(s.textureName, "EraserStamp");
        EXPECT_EQ(s.blend, qm::BlendFunc::erase());
        // The brush's clear rim is trimmed off the drawn quad; its box stays
        // whole. Each stamp swells or shrinks a little with where it lands.
        EXPECT_NEAR(s.bounds.size.width, 230, 230 * 0.15f + 0.5f) << "brush at about scale 5";
    }
    EXPECT_NEAR(pet().Eraser_Brush->boundingBox().size.width, 250, 0.5f);
    EXPECT_NEAR(stamps.front().bounds.midX(), b.x, 0.5f) << "from the finger back towards where it was";
    const float apart = (b.x - a.x) / float(stamps.size());
    EXPECT_NEAR(stamps.back().bounds.midX(), a.x + apart, 0.5f);
    EXPECT_NEAR(pet().Eraser_Brush->position().x, a.x + (b.x - a.x) / 50, 0.01f) << "a point short of a";
    const int counted = pet().Body_Progress;
    EXPECT_GT(counted, 0);

    // Same place again: no stamp, but points under the probe that an earlier
    // tool reset would count; here they are all counted already.
    nullRenderer().clearTargetLog();
    input.touchMoved(1, b);
    EXPECT_TRUE(nullRenderer().targetDraws().empty());
    EXPECT_EQ(pet().Body_Progress, counted);
    input.touchEnded(1, b);
}

TEST_F(PetCareTest, AMoveWithoutTravelCountsThePointsUnderTheProbe) {
    open();
    playStep(View::kTweezers);
    takeTool(View::kLeafRemover);
    auto& input = director.eventDispatcher();
    nullRenderer().clearTargetLog();
    input.touchBegan(1, at(200, 400));
    input.touchMoved(1, at(200, 400));
    EXPECT_TRUE(nullRenderer().targetDraws().empty());
    EXPECT_GT(pet().Body_Progress, 0);
    EXPECT_TRUE(anyLoopPlaying());
    input.touchEnded(1, at(200, 400));
}

TEST_F(PetCareTest, LiftingTheFingerStopsTheLoopAndTheNextRubStartsItAgain) {
    open();
    playStep(View::kTweezers);
    takeTool(View::kLeafRemover);
    auto& input = director.eventDispatcher();
    input.touchBegan(1, at(0, 640));
    input.touchMoved(1, at(60, 640));
    ASSERT_TRUE(anyLoopPlaying());
    EXPECT_TRUE(Is_Effect_Sound_Playing);
    input.touchMoved(1, at(120, 640));
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 1) << "a playing loop is not started twice";
    input.touchEnded(1, at(120, 640));
    EXPECT_FALSE(anyLoopPlaying());
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    EXPECT_EQ(pet().Active_Tool, View::kLeafRemover) << "the tool stays in hand";

    // Over covered points the loop stays silent; over new ones it plays.
    input.touchBegan(2, at(120, 640));
    input.touchMoved(2, at(110, 640));
    EXPECT_FALSE(anyLoopPlaying());
    input.touchMoved(2, at(110, 300));
    EXPECT_TRUE(anyLoopPlaying());
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 2);
    input.touchEnded(2, at(110, 300));
    EXPECT_FALSE(anyLoopPlaying());
}

TEST_F(PetCareTest, TheShowerRunsAndSoundsOnlyWhileItsJetIsOnThePet) {
    open();
    for (int t = View::kTweezers; t <= View::kSoap; ++t)
        playStep(t);
    takeTool(View::kShower);
    auto& input = director.eventDispatcher();
    const qm::Vec2 onPet = at(200 - 125, 400 - 100);
    input.touchBegan(1, onPet);
    input.touchMoved(1, onPet + qm::Vec2{10, 0});
    EXPECT_TRUE(pet().Shower_Water->isVisible());
    expectNear(pet().Shower_Water->position(), onPet + qm::Vec2{135, 100}, "jet");
    expectNear(pet().Tool_Sprites[View::kShower]->position(), onPet + qm::Vec2{40, 30}, "shower");
    ASSERT_TRUE(anyLoopPlaying());

    const qm::Vec2 offPet = at(-480, 400);
    input.touchMoved(1, offPet);
    EXPECT_FALSE(pet().Shower_Water->isVisible());
    EXPECT_FALSE(anyLoopPlaying());
    input.touchMoved(1, offPet + qm::Vec2{0, 10});
    EXPECT_FALSE(anyLoopPlaying());

    // Back over fresh fur: the jet shows and the sound comes back.
    input.touchMoved(1, at(300 - 125, 200 - 100));
    EXPECT_TRUE(pet().Shower_Water->isVisible());
    EXPECT_TRUE(anyLoopPlaying());
    input.touchEnded(1, at(300 - 125, 200 - 100));
}

TEST_F(PetCareTest, TheTweezersHoldOneSplinterAtATimeUntilTheTipsReachThePlate) {
    open();
    takeTool(View::kTweezers);
    auto& input = director.eventDispatcher();
    const qm::Vec2 toTips{80, -70};
    qm::Sprite* first = pet().Body_Glass[2];
    qm::Sprite* second = pet().Body_Glass[3];

    input.touchBegan(1, first->position() + toTips);
    input.touchMoved(1, first->position() + toTips);
    EXPECT_EQ(first->tag(), 2);
    EXPECT_EQ(count("nail cutter.mp3"), 1);
    for (qm::Sprite* g : pet().Body_Glass)
        EXPECT_EQ(g->opacity(), 254);

    // Over a second splinter: nothing more is picked, the first comes along.
    const qm::Vec2 over2 = second->position() + toTips;
    input.touchMoved(1, over2);
    EXPECT_EQ(second->tag(), 1);
    EXPECT_EQ(count("nail cutter.mp3"), 1);
    expectNear(first->position(), pet().Contact_Probe->position(), "held at the tips");

    // Lifting keeps it held; the next move anywhere brings it to the tips.
    input.touchEnded(1, over2);
    input.touchBegan(2, at(-100, 500));
    input.touchMoved(2, at(-100, 500));
    EXPECT_EQ(first->tag(), 2);
    expectNear(first->position(), at(-180, 570), "jumped to the tips");

    // The finger over the plate is not enough: the tips must be.
    input.touchMoved(2, slot() + qm::Vec2{0, 65});
    EXPECT_EQ(first->tag(), 2) << "the finger is on the plate's top edge, the tips above it";
    input.touchMoved(2, slot() + toTips);
    EXPECT_EQ(first->tag(), 3);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(pet().Plate_Glass[2]->isVisible());
    EXPECT_EQ(pet().Glass_Removed, 1);
    EXPECT_EQ(count("ToolComplete.mp3"), 1);
    ASSERT_NE(view->Particle_Node, nullptr);
    EXPECT_EQ(view->Particle_Node->fileName(), "dress.plist");
    expectNear(view->Particle_Node->position(), view->Task_Point, "burst at the task point");
    for (qm::Sprite* g : pet().Body_Glass)
        EXPECT_EQ(g->opacity(), 255);
    input.touchEnded(2, slot() + toTips);
}

TEST_F(PetCareTest, EachPatchGoesOnOnceWithOneWobbleAndOneSound) {
    open();
    for (int t = View::kTweezers; t <= View::kTrimmer; ++t)
        playStep(t);
    takeTool(View::kBandAid);
    const qm::Vec2 wound = pet().Injuries[4]->position();
    path({wound + qm::Vec2{200, 0}, wound, wound + qm::Vec2{10, 0}, wound});
    EXPECT_EQ(count("Change_Sound.mp3"), 1);
    EXPECT_EQ(pet().BandAids_Applied, 1);
    EXPECT_TRUE(pet().BandAid_Patches[4]->isVisible());
    EXPECT_EQ(pet().BandAid_Patches[4]->tag(), 2);
    EXPECT_EQ(pet().BandAid_Patches[4]->numberOfRunningActions(), 1);
    EXPECT_NE(pet().Injuries[4]->rotation(), 0) << "wound and patch wobble together";
    step(1.0f);
    EXPECT_EQ(pet().BandAid_Patches[4]->rotation(), 0);
    path({wound, wound + qm::Vec2{5, 5}});
    EXPECT_EQ(count("Change_Sound.mp3"), 1);
    EXPECT_EQ(pet().BandAids_Applied, 1);
}

// Several points covered by the move that crosses the count: one finish.
TEST_F(PetCareTest, CrossingTheFinishingCountInOneMoveFinishesOnce) {
    open();
    playStep(View::kTweezers);
    takeTool(View::kLeafRemover);
    audio->clearCalls();
    pet().Body_Progress = 113; // two short of 115; the move covers many more
    auto& input = director.eventDispatcher();
    input.touchBegan(1, at(200, 400));
    input.touchMoved(1, at(202, 400));
    EXPECT_EQ(pet().Body_Progress, 115);
    EXPECT_EQ(pet().Active_Tool, View::kBetweenSteps);
    EXPECT_EQ(praiseCount(), 1);
    input.touchMoved(1, at(202, 200));
    input.touchEnded(1, at(202, 200));
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_EQ(pet().Next_Tool, View::kSoap);
    step(3.2f);
    EXPECT_NE(pet().Tool_Menus[View::kSoap]->position(), qm::Vec2(-500, 175));
    EXPECT_EQ(pet().Tool_Menus[View::kTowel]->position(), qm::Vec2(-500, 175));
}

TEST_F(PetCareTest, TheTrimmerDropsTuftsWhereItCuts) {
    open();
    for (int t = View::kTweezers; t <= View::kTowel; ++t)
        playStep(t);
    takeTool(View::kTrimmer);
    // Falling: emitting, or with hair still in the air.
    auto tufts = [&](qm::Vec2* at = nullptr) {
        int falling = 0, emitters = 0;
        for (const auto& c : view->children())
            if (auto* ps = dynamic_cast<qm::ParticleSystem*>(c.get()); ps && ps->fileName() == "hair.plist") {
                ++emitters;
                if (!ps->isActive() && ps->particleCount() == 0) continue;
                ++falling;
                if (at) {
                    EXPECT_EQ(ps->position(), *at);
                }
            }
        return std::pair{falling, emitters};
    };
    const int emitters = tufts().second;
    auto& input = director.eventDispatcher();
    input.touchBegan(1, at(100, 400));
    input.touchMoved(1, at(140, 400));
    qm::Vec2 brush = pet().Eraser_Brush->position();
    EXPECT_EQ(tufts(&brush).first, pet().Body_Progress) << "one tuft per covered point, at the brush";
    EXPECT_GT(pet().Body_Progress, 0);
    input.touchEnded(1, at(140, 400));
    step(3.0f);
    EXPECT_EQ(tufts().first, 0) << "fallen tufts are done";

    // The next pass starts fallen tufts again where the brush is now.
    const int before = pet().Body_Progress;
    input.touchBegan(1, at(100, 300));
    input.touchMoved(1, at(300, 300));
    brush = pet().Eraser_Brush->position();
    EXPECT_GT(pet().Body_Progress, before);
    EXPECT_EQ(tufts(&brush).first, pet().Body_Progress - before);
    EXPECT_EQ(tufts().second, emitters) << "no emitter made while cutting";
}
