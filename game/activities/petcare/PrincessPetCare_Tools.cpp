#include "game/activities/petcare/PrincessPetCare_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "game/activities/petcare/PetCareLayout.h"
#include "game/kit/BlackFade.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/Celebration.h"
#include "game/kit/Reaction.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"

#include <memory>
#include <vector>

using namespace petcare;

// ---- the snapshot at the tap

std::vector<qm::Node*> PrincessPetCare_View::snapshotList(int tool) const {
    std::vector<qm::Node*> list;
    auto pairs = [&] {
        for (int i = 0; i < kInjuryCount; ++i) {
            list.push_back(Injuries[i]);
            list.push_back(Body_Glass[i]);
        }
    };
    switch (kTools[tool].snapshot) {
    case Snapshot::None:
        break;
    case Snapshot::A:
        list = {Character, Hair_Layer, Dust_Layer, Soap_Layer, Leaf_Layer};
        pairs();
        break;
    case Snapshot::B:
        // The foam lies above the pet (z 2), so it is drawn last. The wet
        // look the soap left goes in too, so that the tap changes nothing.
        list = {Character, Hair_Layer, Dust_Layer, Leaf_Layer, Water_Layer};
        pairs();
        list.push_back(Soap_Layer);
        break;
    case Snapshot::C:
    case Snapshot::D:
        list = {Character, Hair_Layer, Dust_Layer, Soap_Layer, Leaf_Layer, Water_Layer};
        pairs();
        if (kTools[tool].snapshot == Snapshot::D)
            list.insert(list.end(), {Nail_Layer, Small_Nail, Big_Nail, Nail_Dust, White_Nail});
        break;
    }
    return list;
}

void PrincessPetCare_View::setMask() {
    if (Active_Tool < kTweezers || Active_Tool > kToolCount) return;
    if (kTools[Active_Tool].snapshot == Snapshot::None) return;
    // Our transforms are computed when drawn, so nodes drawn into the mask
    // outside the frame need no forced refresh of the scene's transform.
    const int tool = Active_Tool;
    reveal_.start(snapshotList(tool), [this, tool] { applyTapChange(tool); });
}

void PrincessPetCare_View::applyTapChange(int tool) {
    switch (tool) {
    case kLeafRemover:
        Leaf_Layer->setVisible(false);
        break;
    case kSoap:
        Soap_Layer->setVisible(true);
        break;
    case kShower:
        Water_Layer->setVisible(true);
        Soap_Layer->setVisible(false);
        break;
    case kTowel:
        Water_Layer->setVisible(false);
        break;
    case kTrimmer:
        Hair_Layer->setVisible(false);
        break;
    case kNailScissors:
        Small_Nail->setVisible(true);
        Big_Nail->setVisible(false);
        break;
    case kNailRubber:
        Small_Nail->setVisible(true);
        Nail_Dust->setVisible(false);
        break;
    case kNailShaper:
        Small_Nail->setVisible(true);
        White_Nail->setVisible(true);
        break;
    default:
        break;
    }
}

// What the step leaves on the pet once it is rubbed through.
void PrincessPetCare_View::applyFinishChange(int tool) {
    switch (tool) {
    case kLeafRemover:
        Leaf_Layer->setVisible(false);
        break;
    case kSoap:
        Water_Layer->setVisible(true);
        Soap_Layer->setVisible(true);
        Dust_Layer->setVisible(false);
        break;
    case kShower:
        Water_Layer->setVisible(true);
        Soap_Layer->setVisible(false);
        break;
    case kTowel:
        Water_Layer->setVisible(false);
        break;
    case kNailScissors:
        Big_Nail->setVisible(false);
        break;
    case kNailRubber:
        Nail_Dust->setVisible(false);
        break;
    case kNailShaper:
        White_Nail->setVisible(true);
        break;
    default:
        break;
    }
}

// ---- tweezers

void PrincessPetCare_View::moveTweezers(Vec2 touch) {
    holdTool(*Tool_Sprites[kTweezers], *Contact_Probe, touch, kTools[kTweezers].grip);
    // The tips, not the finger, must reach the plate.
    const qm::Rect tip = Contact_Probe->boundingBox();
    splinters_.move(
        *Contact_Probe, [&](int) { return tip.intersectsRect(Plate->boundingBox()); },
        [](int) { playSoundOnce("nail cutter.mp3"); },
        [this](int i) {
            Plate_Glass[i]->setVisible(true);
            Body_Glass[i]->setVisible(false);
            Task_Point = Body_Glass[i]->position();
            TaskComplete(0);
            if (++Glass_Removed == kGlassCount) finishTweezers();
        });
}

void PrincessPetCare_View::finishTweezers() {
    Active_Tool = kBetweenSteps;
    // Every splinter on the pet is hidden now, so the clean-up moves nothing
    // that shows: the look stands still until the leaf remover's tap.
    reveal_.flatten();
    Particle(0);
    petDelights(reactions_, *Eye_Sprite);
    changeOver(kTweezers);
    sendToolAway(*Tool_Sprites[kTweezers]);
    for (int i = 0; i < kGlassCount; ++i) {
        after(*Body_Glass[i], kCleanUpSec, qm::place(kCleanedAway));
        after(*Plate_Glass[i], kCleanUpSec, qm::place(kCleanedAway));
    }
    after(*Plate, kCleanUpSec, qm::place(kCleanedAway));
}

// ---- band-aid

void PrincessPetCare_View::moveBandAid(Vec2 touch) {
    qm::Sprite* bandAid = Tool_Sprites[kBandAid];
    holdTool(*bandAid, *Contact_Probe, touch, kTools[kBandAid].grip);
    const qm::Rect box = bandAid->boundingBox();

    for (int i = 0; i < kInjuryCount; ++i) {
        qm::Sprite* patch = BandAid_Patches[i];
        if (patch->tag() != kUntouched || !box.intersectsRect(patch->boundingBox())) continue;
        patch->setTag(kCovered);
        patch->setVisible(true);
        patch->runKeptAction(*wobbles_[i][0]);
        Injuries[i]->runKeptAction(*wobbles_[i][1]);
        playSoundOnce(kPatchSound);
        if (++BandAids_Applied == kInjuryCount) {
            finishBandAid();
            return;
        }
    }
}

void PrincessPetCare_View::finishBandAid() {
    Active_Tool = kBetweenSteps;
    Particle(0);
    petDelights(reactions_, *Eye_Sprite);
    sendToolAway(*Tool_Sprites[kBandAid]);
    for (int i = 0; i < kInjuryCount; ++i) {
        after(*BandAid_Patches[i], kCleanUpSec, qm::hide());
        after(*Injuries[i], kCleanUpSec, qm::hide());
    }
    after(*Nail_Layer, kCleanUpSec, qm::show());
    after(*Big_Nail, kCleanUpSec, qm::show());
    changeOver(kBandAid);
}

// ---- the erase tools: 2-6 on the fur, 8-10 on the claws

void PrincessPetCare_View::moveEraseTool(const qm::Touch& touch) {
    const int tool = Active_Tool;
    const ToolInfo& info = kTools[tool];
    const Vec2 at = touch.location;

    if (tool == kShower) {
        Shower_Water->setPosition(at + kShowerJetOffset);
        // Water only runs, and only sounds, while the jet is over the pet.
        const bool overPet = Shower_Water->boundingBox().intersectsRect(Character->boundingBox());
        Shower_Water->setVisible(overPet);
        if (!overPet) stopRubbingSound();
    }
    holdTool(*Tool_Sprites[tool], *Contact_Probe, at, info.grip);

    reveal_.rub(touch, info.brushOffset, info.brushScale);

    // The fur is measured under the probe, the claws under the brush. A move
    // without travel stamps nothing and leaves the brush where the last
    // stroke left it, perhaps far from the finger: it is measured where the
    // brush would stamp now.
    const bool body = info.work == Work::Body;
    CheckPoints& points = body ? Body_Points : Nail_Points;
    const int finishAt = body ? Body_Point_Count - kBodyLeftUncovered : Nail_Point_Count - kNailLeftUncovered;
    qm::Rect hit = body ? Contact_Probe->boundingBox() : Eraser_Brush->boundingBox();
    if (!body && touch.location == touch.previousLocation)
        hit.origin += at + info.brushOffset - Eraser_Brush->position();
    if (points.cover(hit, finishAt, [this](qm::Sprite&) { pointCovered(); })) finishEraseStep();
}

void PrincessPetCare_View::pointCovered() {
    startRubbingSound(kTools[Active_Tool].loopSound);
    if (Active_Tool != kTrimmer) return;
    if (qm::ParticleSystem* hair = fallenHairTuft()) {
        hair->setPosition(Eraser_Brush->position());
        hair->resetSystem();
    }
}

qm::ParticleSystem* PrincessPetCare_View::addHairTuft() {
    auto hair = Hair_Tufts.empty() ? qm::ParticleSystem::create("hair.plist")
                                   : std::make_unique<qm::ParticleSystem>(Hair_Tufts.front()->config(),
                                                                          Hair_Tufts.front()->fileName());
    if (!hair) return nullptr;
    hair->stopSystem(); // waits for its point
    hair->setScale(winSize().width / 1024, winSize().height / 768);
    Hair_Tufts.push_back(addChild(std::move(hair), kBurstZ));
    return Hair_Tufts.back();
}

qm::ParticleSystem* PrincessPetCare_View::fallenHairTuft() {
    for (qm::ParticleSystem* hair : Hair_Tufts)
        if (!hair->isActive() && hair->particleCount() == 0) return hair;
    return addHairTuft();
}

void PrincessPetCare_View::finishEraseStep() {
    const int tool = Active_Tool;
    stopRubbingSound();
    reveal_.finish([this, tool] { applyFinishChange(tool); });
    // The new look stands still through the hand-over, where the burst and
    // the black fade fill much of the frame, until the next tool's tap draws
    // it as layers for its snapshot: unless a clean-up changes it under the
    // black, or the next tool works on the layers themselves.
    const bool stillUntilNextTap =
        tool != kNailScissors && tool < kToolCount && kTools[tool + 1].snapshot != Snapshot::None;
    if (stillUntilNextTap) reveal_.flatten();
    Active_Tool = kBetweenSteps;
    Particle(0);
    petDelights(reactions_, *Eye_Sprite);

    if (tool == kShower) sendToolAway(*Shower_Water);
    sendToolAway(*Tool_Sprites[tool]);

    if (tool == kNailScissors) after(*Nail_Dust, kCleanUpSec, qm::show());
    if (tool == kNailShaper)
        for (qm::Sprite* s : {Nail_Layer, Small_Nail, Big_Nail, Nail_Dust, White_Nail})
            after(*s, kCleanUpSec, qm::hide());

    changeOver(tool);
}

// ---- the common tail of a step

void PrincessPetCare_View::sendToolAway(qm::Node& tool) {
    flyToolOut(tool, {winSize().width + kToolWaitDx, tool.position().y});
}

void PrincessPetCare_View::changeOver(int finishedTool) {
    if (finishedTool == kToolCount) {
        changeOverStep(*this, *Black_Overlay, "ComleteView", kCompletionSec, [this](float dt) {
            ComleteView(dt);
            petDelights(reactions_, *Eye_Sprite);
        });
        return;
    }
    Next_Tool = finishedTool + 1;
    changeOverStep(*this, *Black_Overlay, "Tool_Entry_Effect", kNextToolSec,
                   [this](float dt) { Tool_Entry_Effect(dt); });
}
