#include "game/activities/carriage/Princess_Baggi_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/carriage/CarriageDirtPoints.h"
#include "game/activities/carriage/CarriageLayout.h"
#include "game/kit/Celebration.h"
#include "game/kit/ClearLayer.h"
#include "game/kit/FileNames.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"
#include "game/state/SceneFactories.h"

#include <iterator>
#include <string>
#include <vector>

using namespace carriage;

// ---- 1: the jack under front wheel 2

void View::moveJack(Vec2 t) {
    Contact_Probe->setScale(1);
    holdTool(*Tool_Sprites[kJack], *Contact_Probe, t, kJackGrip);
    if (!Contact_Probe->boundingBox().intersectsRect(shownBox(*Front_Wheels[1]))) return;
    Active_Tool = kBetweenSteps;
    Tool_Sprites[kJack]->setVisible(false);
    for (qm::Sprite* j : Wheel_Jacks)
        j->setVisible(true);
    // Zoomed, the carriage stands still until the hose is taken: one
    // picture then, so the tap draws the snapshot on top of a flat frame.
    Carriage_Layer->runAction(qm::sequence(
        qm::spawn(qm::scaleTo(kZoomSec, kCarriageZoomScale), qm::moveBy(kZoomSec, kCarriageZoomMove)),
        // The layer stands still once this sequence is over, a frame on.
        qm::callFunc([this] {
            scheduleOnce(
                "FlattenZoomed", [this](float) { flattenCarriage(); }, 0);
        })));
    scheduleOnce(
        "Particle", [this](float dt) { Particle(dt); }, kJackParticleSec);
    Desable_Tool_Panel();
    Enable_Tool_Panel(kHose);
}

// ---- 2: the hose washes the dust off through the snapshot

void View::moveHose(const qm::Touch& touch) {
    const Vec2 t = touch.location;
    Contact_Probe->setScale(kHoseProbeScale);
    holdTool(*Tool_Sprites[kHose], *Contact_Probe, t, kHoseGrip);
    Water_Jet->setPosition(t + kJetFromTouch);

    reveal_.rub(touch, kHoseGrip.probe, kBrushScale);

    const bool done = Dirt_Points.cover(Contact_Probe->boundingBox(), Dirt_Point_Count - kDirtLeftUncovered,
                                        [](qm::Sprite&) { startRubbingSound("Shower_Sound.mp3"); });
    if (!done) return;
    Active_Tool = kBetweenSteps;
    stopRubbingSound();
    // The next steps change the carriage's parts; the dust stays hidden and
    // what is left of the dusty snapshot goes.
    reveal_.finish();
    scheduleOnce(
        "Particle", [this](float dt) { Particle(dt); }, kHoseParticleSec);
    Desable_Tool_Panel();
    Enable_Tool_Panel(kTweezers);
    const float W = winSize().width;
    flyToolOut(*Water_Jet, {W + kHoseOutDx, Water_Jet->position().y});
    flyToolOut(*Tool_Sprites[kHose], {W + kHoseOutDx, Tool_Sprites[kHose]->position().y});
}

// ---- 3: the tweezers carry the wheel grass to the plate

void View::moveTweezers(Vec2 t) {
    Contact_Probe->setScale(1);
    holdTool(*Tool_Sprites[kTweezers], *Contact_Probe, t, kTweezersGrip);
    const qm::Rect tip = Contact_Probe->boundingBox();
    Grass_Pieces.move(
        *Contact_Probe,
        [&](int) {
            Carried_Grass->setPosition(Contact_Probe->position());
            return tip.intersectsRect(Plate->boundingBox());
        },
        [&](int i) {
            Wheel_Grass[size_t(i)]->setVisible(false);
            Carried_Grass->setTexture(numbered("Princess_Baggi_View_WheelGrass_%d.png", i + 1));
            Carried_Grass->setPosition(Contact_Probe->position());
            Carried_Grass->setVisible(true);
            playSoundOnce("nail cutter.mp3");
        },
        [&](int i) {
            Plate_Grass[size_t(i)]->setVisible(true);
            Carried_Grass->setVisible(false);
            Task_Point = Carried_Grass->position();
            TaskComplete(0);
            ++Grass_On_Plate;
        });
    if (Grass_On_Plate < kGrassCount) return;

    Active_Tool = kBetweenSteps;
    Particle(0);
    Stage = kStageAfterPieces;
    Desable_Tool_Panel();
    Enable_Tool_Panel(kGlassTool);
    flyToolOut(*Tool_Sprites[kTweezers],
               {winSize().width + kToolOutDx, Tool_Sprites[kTweezers]->position().y});
    for (int i = 0; i < kGrassCount; ++i) {
        after(*Wheel_Grass[size_t(i)], kPiecesGoneSec, qm::place(kPiecesGone));
        after(*Plate_Grass[size_t(i)], kPiecesGoneSec, qm::place(kPiecesGone));
    }
    after(*Plate, kPiecesGoneSec, qm::place(kPiecesGone));
}

// ---- 4: the glass tool clears the four broken panes

void View::moveGlassTool(Vec2 t) {
    Contact_Probe->setScale(1);
    holdTool(*Tool_Sprites[kGlassTool], *Contact_Probe, t, kGlassToolGrip);
    const qm::Rect head = Contact_Probe->boundingBox();
    for (int i = 0; i < kGlassCount; ++i) {
        qm::Sprite* hint = Glass_Hints[size_t(i)];
        if (hint->opacity() != kHintOn || !head.intersectsRect(hint->boundingBox())) continue;
        hint->setOpacity(kHintUsed);
        hint->setVisible(false);
        Glass[size_t(i)]->runAction(qm::fadeOut(kSplinterFadeSec));
        // The splinter's layer point, shown as it is: the burst lands where
        // the splinter is placed in the carriage, not where it shows.
        Task_Point = Glass[size_t(i)]->position();
        TaskComplete(0);
        ++Glass_Removed;
    }
    if (Glass_Removed < kGlassCount) return;

    Active_Tool = kBetweenSteps;
    Particle(0);
    Stage = kStageAfterPieces;
    Desable_Tool_Panel();
    Enable_Tool_Panel(kWrench);
    flyToolOut(*Tool_Sprites[kGlassTool],
               {winSize().width + kToolOutDx, Tool_Sprites[kGlassTool]->position().y});
}

// ---- 5: the wrench mends both front wheels

void View::moveWrench(Vec2 t) {
    qm::Sprite* wrench = Tool_Sprites[kWrench];
    wrench->setPosition(t);
    const qm::Rect box = wrench->boundingBox();
    for (int wheel = 0; wheel < 2; ++wheel) {
        qm::Sprite* jack = Wheel_Jacks[size_t(wheel)];
        if (jack->opacity() != kJackUnfixed || !box.intersectsRect(shownBox(*jack))) continue;
        fixWheel(wheel);
        break;
    }
    if (Wheels_Fixed < 2) return;

    Active_Tool = kBetweenSteps;
    Particle(0);
    Stage = kStageRepaired;
    Desable_Tool_Panel();
    const float W = winSize().width;
    flyTool(*wrench, {W + kToolOutDx, wrench->position().y}, Flight::BackOut, kToolFlySec, kWrenchLeavesSec);
    Wheel_To_Finish = 3;
    // Replaces a single-wheel picture that has not shown yet.
    scheduleOnce(
        "WheelComplete", [this](float dt) { WheelComplete(dt); }, kWheelsDoneSec);
}

void View::fixWheel(int wheel) {
    ++Wheels_Fixed;
    Wheel_Jacks[size_t(wheel)]->setOpacity(kJackFixed);
    qm::Sprite* wrench = Tool_Sprites[kWrench];
    wrench->stopAllActions();
    wrench->runAction(qm::sequence(
        qm::moveTo(kWrenchToWheelSec, fromCentre(kWrenchOnWheel[wheel])),
        qm::rotateBy(kWrenchTurnSec, -kWrenchTurnDeg), qm::rotateBy(kWrenchTurnSec, kWrenchTurnDeg),
        qm::rotateBy(kWrenchTurnSec, -kWrenchTurnDeg), qm::rotateBy(kWrenchTurnSec, kWrenchTurnDeg),
        qm::rotateBy(kWrenchTurnSec, -kWrenchTurnDeg), qm::rotateBy(kWrenchTurnSec, kWrenchTurnDeg)));
    Wheel_To_Finish = wheel + 1;
    // Scheduling either timer again before it fires restarts it: a second
    // wheel within 2.2 s leaves one picture change and one burst.
    scheduleOnce(
        "WheelComplete", [this](float dt) { WheelComplete(dt); }, kWheelPictureSec);
    Task_Point = Front_Wheels[size_t(wheel)]->position();
    scheduleOnce(
        "TaskComplete", [this](float dt) { TaskComplete(dt); }, kWheelPictureSec);
}

void View::WheelComplete(float) {
    // The popup may already be open over a flattened carriage.
    const bool flat = reveal_.isFlat();
    unflattenCarriage();
    switch (Wheel_To_Finish) {
    // A mended wheel stands on its own: its jack is taken away.
    case 1:
        Front_Wheels[0]->setTexture("Princess_Baggi_View_FrontWheel_1_Complete.png");
        Wheel_Jacks[0]->setVisible(false);
        break;
    case 2:
        Front_Wheels[1]->setTexture("Princess_Baggi_View_FrontWheel_2_Complete.png");
        Wheel_Jacks[1]->setVisible(false);
        break;
    case 3:
        Front_Wheels[0]->setTexture("Princess_Baggi_View_FrontWheelComplete_1.png");
        Front_Wheels[1]->setTexture("Princess_Baggi_View_FrontWheelComplete_2.png");
        for (qm::Sprite* j : Wheel_Jacks)
            j->setVisible(false);
        Door->setTexture("Princess_Baggi_View_BaggiDoor.png");
        Door->setPosition(fromCentre({kDoorOpenAt.dx, kDoorOpenAt.dy}));
        break;
    default:
        break;
    }
    if (flat) flattenCarriage();
}

// ---- the curtain

void View::openCurtainPopup() {
    Stage = kStageSewing;
    Curtain_Popup->setScale(0);
    Curtain_Popup->setVisible(true);
    Curtain_Popup->runAction(qm::easeElasticIn(qm::scaleTo(kPopupSec, 1.0f), kPopupPeriod));
    // Under the popup the carriage stands still until the scene ends.
    flattenCarriage();
}

void View::PaddoBg_clicked(qm::Node*) {
    ++Sewing_Taps;
    playSoundOnce("play_btn.mp3");
    if (Sewing_Taps > kSewingTapsNeeded) return;

    const Stitch& s = kStitches[Sewing_Taps - 1];
    const float cx = winSize().width / 2;
    if (s.tear) Tears[size_t(s.tear - 1)]->setVisible(false);
    // Quick taps: a hand still on its way to the last stitch goes to this one.
    auto moveHand = [&](qm::Sprite* hand, Vec2 to) {
        hand->stopAllActions();
        hand->runAction(qm::moveTo(kHandMoveSec, {cx + to.x, to.y}));
    };
    if (s.hand2Moves) moveHand(Hands[1], s.hand2);
    if (s.hand1Moves) moveHand(Hands[0], s.hand1);
    if (Sewing_Taps < kSewingTapsNeeded) return;

    for (qm::Sprite* h : Hands)
        after(*h, kHandsHideSec, qm::hide());
    // Under the popup the flattened carriage changes only where its curtain
    // dust lay: only there is it drawn again.
    if (reveal_.isFlat() && carriageStandsStill()) {
        const qm::Rect dust = Curtain_Dust->worldBoundingBox();
        Curtain_Dust->setVisible(false);
        reveal_.reflattenWithin(dust);
    } else {
        unflattenCarriage();
        Curtain_Dust->setVisible(false);
    }
    scheduleOnce(
        "Particle", [this](float dt) { Particle(dt); }, kSewnParticleSec);
    Curtain_Popup->runAction(qm::sequence(qm::delay(kPopupClosesAfterSec),
                                          qm::easeElasticIn(qm::scaleTo(kPopupSec, 0.0f), kPopupPeriod),
                                          qm::hide()));
    scheduleOnce(
        "Replace_scene", [this](float dt) { Replace_scene(dt); }, kReplaceSceneSec);
}

void View::Replace_scene(float) {
    // With no decoration scene to go to, the finished carriage stays on
    // screen rather than the game ending in a blank one.
    auto next = makeSceneNamed("Princess_BaggiDressUp_View");
    if (!next) return;
    qm::Director::current()->replaceScene(qm::TransitionFade::create(kHandOverFadeSec, std::move(next)));
}
