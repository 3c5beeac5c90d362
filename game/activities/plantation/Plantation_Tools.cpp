/*
 * Carries out the garden's steps, from the first weed to the decorations. For the cutter, axe, pit
 * maker and seed packet, a drag moves the tool and tags what it touches kMarked; a tap then works
 * on marked things still under the tool, which end as kDone. The digger and the watering can work
 * by dragging alone. Hints and tags open the beds one after another, and the last bed hands over
 * through finishStep or, after watering, finishWatering. That starts the sun rays, whose taps grow
 * the plants, and the last plant brings the decorations into the panel.
 */
#include "game/activities/plantation/Plantation_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/plantation/PlantationLayout.h"
#include "game/kit/Celebration.h"
#include "game/kit/FileNames.h"
#include "game/kit/RubAway.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"

#include <cmath>
#include <string>

using namespace plantation;

// ---- grass cutter: a sweep marks the weeds under the blade, a tap cuts them

void Plantation_View::cutterMoved(Vec2 at) {
    // Weeds are tested against the blade's box, not the cutter's picture, so holdTool has to place
    // both before that box is read.
    holdTool(*JadvaCutter_Sprite, *Pimpal_Sprite, at, kCutterGrip);
    const qm::Rect blade = Pimpal_Sprite->boundingBox();
    for (int k = 1; k <= kWeedCount; ++k)
        if (Jadvu[k]->tag() == kUntouched && blade.intersectsRect(Jadvu[k]->boundingBox()))
            Jadvu[k]->setTag(kMarked);
}

// The finger must land on the cutter, but the blade box picks the weeds, so one tap can cut
// several. A weed needs a mark from a drag and the blade still over it; one the blade has left
// keeps its mark for a later tap.
void Plantation_View::cutterTapped(Vec2 at) {
    if (!JadvaCutter_Sprite->boundingBox().containsPoint(at)) return;
    const qm::Rect blade = Pimpal_Sprite->boundingBox();
    for (int k = 1; k <= kWeedCount; ++k) {
        qm::Sprite* weed = Jadvu[k];
        if (weed->tag() != kMarked || !blade.intersectsRect(weed->boundingBox())) continue;
        // Tagged as the fade starts: the weed keeps its box while it vanishes, and a second tap in
        // that time would otherwise count it twice and end the step early.
        weed->setTag(kDone);
        weed->runAction(qm::spawn(qm::fadeOut(1), qm::moveBy(1, {0, 10}), qm::rotateBy(1, 45)));
        ++Grass_Cut_Count;
        JadvaCutter_Sprite->runAction(qm::animate(qm::Animation::fromFiles(
            {"Plantation_View_Jadva_Cutter_1.png", "Plantation_View_Jadva_Cutter_2.png"}, 0.2f)));
        playSoundOnce(kCutterSound);
        if (Grass_Cut_Count == kWeedCount) {
            finishStep(Kuhadi_Menu, JadvaCutter_Sprite);
            // The axe's first hint has to be scheduled here, because choosing the axe does not
            // show one.
            showHintAfter(1, kFirstBedHintSec);
            return;
        }
    }
}

// ---- axe: five chops raise each bed out of the lawn

void Plantation_View::axeMoved(Vec2 at) {
    Kuhadi_Sprite->setPosition(at);
    const qm::Rect axe = Kuhadi_Sprite->boundingBox();
    for (int i = 1; i <= kBedCount; ++i)
        if (axe.intersectsRect(Kyara_Hint[i]->boundingBox()) && Kyara_Hint[i]->isVisible() &&
            Kyaro[i]->scaleX() < 1.0f && Kyaro[i]->tag() == kUntouched)
            Kyaro[i]->setTag(kMarked);
}

// One tap is one chop at the bed whose hint shows. Axe_Chops is a single counter for all beds,
// which works because the hints come up one at a time and the counter is back at 0 before the
// next.
void Plantation_View::axeTapped(Vec2 at) {
    const qm::Rect axe = Kuhadi_Sprite->boundingBox();
    if (!axe.containsPoint(at)) return;
    for (int i = 1; i <= kBedCount; ++i) {
        if (!axe.intersectsRect(Kyara_Hint[i]->boundingBox()) || !Kyara_Hint[i]->isVisible() ||
            Kyaro[i]->scaleX() >= 1.0f || Kyaro[i]->tag() != kMarked)
            continue;
        ++Axe_Chops;
        // The fraction is a target scale, not an increment: with five strokes, chop 1 takes bed
        // and grass to 0.2, chop 2 to 0.4 and chop 5 to 1.0.
        Axe_Progress = float(Axe_Chops) / kStrokesPerBed;
        playSoundOnce(kChopSound);
        // Growth ends 0.5 seconds after the tap (0.3 of delay, 0.2 of scaling), inside the 0.6
        // second pause, so the next chop meets a settled bed.
        pauseInput(kChopPauseSec);
        for (qm::Sprite* s : {Kyaro[i], Kyara_Grass[i]})
            s->runAction(qm::sequence(qm::delay(0.3f), qm::scaleTo(0.2f, Axe_Progress)));
        Kuhadi_Sprite->runAction(qm::sequence(qm::rotateTo(0.3f, 15), qm::rotateTo(0.5f, 0)));
        if (Axe_Chops < kStrokesPerBed) continue;

        Axe_Chops = 0;
        Axe_Progress = 0;
        // The scale is still below 1 until the growth just started has run, so the tag and the
        // hidden hint are what close the bed now.
        Kyaro[i]->setTag(kDone);
        Kyara_Hint[i]->setVisible(false);
        Task_Point = Kyara_Grass[i]->position();
        TaskComplete(0);
        if (i == kBedCount) {
            finishStep(Khodniyu_Menu, Kuhadi_Sprite);
            return;
        }
        showHintAfter(i + 1, kNextBedHintSec);
    }
}

// ---- digger: rubbing over a bed's grass clears it

void Plantation_View::diggerMoved(Vec2 at) {
    Khodniyu_Sprite->setPosition(at);
    const qm::Rect digger = Khodniyu_Sprite->boundingBox();
    // Only grass tagged kMarked can be rubbed. chooseTool marks bed 1 and each cleared bed marks
    // the next, which keeps the beds in order. While rubAway returns false the rubbing goes on;
    // true means this bed is finished.
    for (int i = 1; i <= kBedCount; ++i) {
        qm::Sprite* grass = Kyara_Grass[i];
        if (grass->tag() != kMarked || !grass->boundingBox().intersectsRect(digger)) continue;
        if (!rubAway(*grass)) {
            Kyara_Hint[i]->setVisible(true);
            startRubbingSound(kCutterSound);
            continue;
        }
        Kyara_Hint[i]->setVisible(false);
        grass->setTag(kDone);
        Task_Point = grass->position();
        TaskComplete(0);
        stopRubbingSound();
        if (i < kBedCount) {
            moveHintOntoBed(i + 1);
            Kyara_Hint[i + 1]->setVisible(true);
            // The loop comes to bed i + 1 next, so a digger lying over both beds starts on the new
            // one within the same move.
            Kyara_Grass[i + 1]->setTag(kMarked);
        }
        bool allClear = true;
        for (int k = 1; k <= kBedCount; ++k)
            allClear = allClear && Kyara_Grass[k]->opacity() == 0;
        if (allClear) {
            Kyara_Hint[kBedCount]->setVisible(false);
            finishStep(KhadoKarvanu_Menu, Khodniyu_Sprite);
            return;
        }
    }
}

// ---- pit maker: five digs open the pit of each bed

void Plantation_View::pitMakerMoved(Vec2 at) {
    KhadoKarvanu_Sprite->setPosition(at);
    const qm::Rect tool = KhadoKarvanu_Sprite->boundingBox();
    for (int i = 1; i <= kBedCount; ++i)
        if (tool.intersectsRect(Kyara_Hint[i]->boundingBox()) && Kyara_Hint[i]->isVisible() &&
            Kyara_Khado[i]->scaleX() < 1.0f && Kyara_Khado[i]->tag() == kUntouched) {
            Kyara_Khado[i]->setTag(kMarked);
            // Puts the tool in its digging pose; the swing in pitMakerTapped goes to -75 and
            // returns to this same -90.
            KhadoKarvanu_Sprite->setRotation(-90);
        }
}

void Plantation_View::pitMakerTapped(Vec2 at) {
    const qm::Rect tool = KhadoKarvanu_Sprite->boundingBox();
    if (!tool.containsPoint(at)) return;
    for (int i = 1; i <= kBedCount; ++i) {
        qm::Sprite* pit = Kyara_Khado[i];
        if (!tool.intersectsRect(Kyara_Hint[i]->boundingBox()) || !Kyara_Hint[i]->isVisible() ||
            pit->scaleX() >= 1.0f || pit->tag() != kMarked)
            continue;
        playSoundOnce(kChopSound);
        ++Pit_Digs;
        Pit_Progress = float(Pit_Digs) / kStrokesPerBed;
        pit->runAction(qm::sequence(qm::delay(0.3f), qm::scaleTo(0.2f, Pit_Progress)));
        KhadoKarvanu_Sprite->runAction(qm::sequence(qm::rotateTo(0.5f, -75), qm::rotateTo(0.5f, -90)));
        // Runs beside the rotation. Both last one second, as long as the input pause, so no drag
        // moves the tool during the dip, and the two moves cancel out.
        KhadoKarvanu_Sprite->runAction(qm::sequence(qm::moveBy(0.5f, {0, -10}), qm::moveBy(0.5f, {0, 10})));
        pauseInput(kDigPauseSec);
        if (Pit_Digs < kStrokesPerBed) continue;

        Pit_Digs = 0;
        Pit_Progress = 0;
        pit->setTag(kDone);
        Kyara_Hint[i]->setVisible(false);
        Task_Point = pit->position();
        TaskComplete(0);
        if (i == kBedCount) {
            finishStep(Dana_Menu[1], KhadoKarvanu_Sprite);
            return;
        }
        showHintAfter(i + 1, kNextBedHintSec);
    }
}

// ---- seeds: a tap with the packet over a marked bed sows it

void Plantation_View::seedsMoved(Vec2 at) {
    Dana_Sprite->setPosition(at);
    const qm::Rect packet = Dana_Sprite->boundingBox();
    for (int i = 1; i <= kBedCount; ++i)
        if (Kyara_Dana[i]->boundingBox().intersectsRect(packet) && Kyara_Dana[i]->tag() == kUntouched &&
            Kyara_Hint[i]->isVisible())
            Kyara_Dana[i]->setTag(kMarked);
}

void Plantation_View::seedsTapped(Vec2 at) {
    const qm::Rect packet = Dana_Sprite->boundingBox();
    for (int i = 1; i <= kBedCount; ++i) {
        qm::Sprite* seeds = Kyara_Dana[i];
        if (!packet.intersectsRect(seeds->boundingBox()) || seeds->tag() != kMarked ||
            !Kyara_Hint[i]->isVisible() || !packet.containsPoint(at))
            continue;
        playSoundOnce(kTapSound);
        Task_Point = seeds->position();
        scheduleOnce(
            kTaskCompleteKey, [this](float dt) { TaskComplete(dt); }, 1.0f);
        pauseInput(kSowPauseSec);
        seeds->runAction(qm::fadeIn(1.0f));
        Bed_Dana[i] = Selected_Dana;
        // Plant is indexed by seed type here, not by bed: sowing type 3 in bed 1 puts Plant[3] at
        // the centre + (57, -114). Bed_Dana remembers what the bed holds, and raysTapped picks the
        // picture for Plant[i] from it.
        Plant[Selected_Dana]->setPosition(windowCentre() + kPlantSownAt[Selected_Dana - 1]);
        if (i < kBedCount) {
            showHintAfter(i + 1, 1.0f);
            after(*Kyara_Hint[i], 1.0f, qm::hide());
            moveHintOntoBed(i + 1);
        }
        seeds->setTag(kDone);

        bool allSown = true;
        for (int k = 1; k <= kBedCount; ++k)
            allSown = allSown && Kyara_Dana[k]->tag() == kDone;
        if (allSown) {
            // The last bed gets the step's praise instead of its own chime.
            unschedule(kTaskCompleteKey);
            Kyara_Hint[kBedCount]->setVisible(false);
            finishStep(Shower_Menu, Dana_Sprite);
            return;
        }
    }
}

// ---- watering can: water over a bed's sprout makes it grow

void Plantation_View::canMoved(Vec2 at) {
    holdTool(*Shower_Sprite, *Shower_Water, at, kCanGrip);
    const qm::Rect water = Shower_Water->boundingBox();
    // Beds before the last are tagged by waterBed and drop out after one pass. The last one stays
    // kUntouched, so each move over it asks again whether all sprouts are full size; the step ends
    // on such a move, not on a timer.
    for (int i = 1; i <= kBedCount; ++i) {
        if (!Plant_Leaf[i]->boundingBox().intersectsRect(water) || Plant_Leaf[i]->tag() != kUntouched ||
            !Kyara_Hint[i]->isVisible())
            continue;
        bool allGrown = true;
        for (int k = 1; k <= kBedCount; ++k)
            allGrown = allGrown && fullyGrown(Plant_Leaf[k]);
        if (allGrown) {
            finishWatering(i);
            return;
        }
        waterBed(i);
    }
}

void Plantation_View::waterBed(int i) {
    startRubbingSound(kShowerSound);
    // The changes meet at the one-second mark: the dry seeds have faded, the wet ones have
    // appeared and are hidden, and the pit goes as the sprout begins to rise. The sprout needs two
    // seconds in all.
    Plant_Leaf[i]->runAction(
        qm::sequence(qm::delay(1.0f), qm::easeElasticOut(qm::scaleTo(1.0f, kSproutFullScale), 0.3f)));
    Kyara_Dana[i]->runAction(qm::fadeOut(1.0f));
    Kyara_DanaPani[i]->runAction(qm::sequence(qm::fadeIn(1.0f), qm::hide()));
    after(*Kyara_Khado[i], 1.0f, qm::hide());
    if (i < kBedCount) {
        after(*Kyara_Hint[i], 1.0f, qm::hide());
        moveHintOntoBed(i + 1);
        showHintAfter(i + 1, 1.0f);
        Plant_Leaf[i]->setTag(kMarked);
    }
}

// Stands in for finishStep, since no tool button comes next and two sprites have to leave. Sending
// the water away also ends its frame loop.
void Plantation_View::finishWatering(int i) {
    Tool_Number = kBetweenSteps;
    Particle(0);
    Desable_Tool_Panel(0);
    Kyara_Hint[kBedCount]->setVisible(false);
    stopRubbingSound();
    Plant_Leaf[i]->setTag(kDone);
    sendToolAway(*Shower_Sprite);
    sendToolAway(*Shower_Water);
    for (qm::Node* n :
         {static_cast<qm::Node*>(Cloud_1), static_cast<qm::Node*>(Sun), static_cast<qm::Node*>(Cloud_2)})
        after(*n, 1.0f, qm::show());
    scheduleOnce(
        kSunLightKey, [this](float dt) { Generate_SunLight(dt); }, kSunLightSec);
}

// ---- sun light: little suns leave the cloud; each tap grows the bed's plant

namespace {
// The rays land 200 points or more from either side, x in [200, W - 200]
// (the plain modulus the game has always drawn, so a seed plays as before).
// A window narrower than both margins together shrinks them to a quarter of
// its width each: the range never reaches zero or wraps, and every ray
// lands on screen where a finger can tap it.
constexpr int kRayMarginX = 200;
constexpr uint32_t kRayBandHeight = 151;
int rayMargin(int width) {
    return width >= 2 * kRayMarginX ? kRayMarginX : std::max(0, width / 4);
}
// The added 1 lets both ends be drawn. A width of 1024 gives margin 200 and range 625, so x runs
// from 200 to 824; a width of 300 gives 75 and 151, so 75 to 225.
uint32_t rayRange(int width) {
    return uint32_t(std::max(1, width - 2 * rayMargin(width) + 1));
}
} // namespace

void Plantation_View::Generate_SunLight(float) {
    // After the last bed SunLight_Bed is one past kBedCount and a timer is still set; this test
    // ends that call before Sun_Ray is indexed out of range.
    if (SunLight_Bed < 1 || SunLight_Bed > kBedCount) return;
    qm::Random& r = gameRandom();
    for (int j = 1; j <= kRaysPerBed; ++j) {
        qm::Sprite* ray = Sun_Ray[SunLight_Bed][j];
        // Ends the loop that carried the hidden ray along with the clouds, so it sets off from
        // where they are now.
        ray->stopAllActions();
        ray->setVisible(true);
        // Each ray takes three draws in a fixed order: the wait (0.3 to 1.0 seconds), x, then y.
        // Reordering them changes the result for a given seed. At a height of 768, y falls between
        // 234 and 384.
        const float waitSec = 0.3f + 0.7f * float(double(r.next()) / 4294967295.0);
        const float x = float(r.next() % rayRange(Win_Width) + uint32_t(rayMargin(Win_Width)));
        const float y = float(r.next() % kRayBandHeight +
                              uint32_t(std::max(0, Win_Height / 2 - int(kRayBandHeight - 1))));
        ray->runAction(qm::sequence(qm::delay(waitSec), qm::moveTo(1.0f, {x, y})));
    }
}

void Plantation_View::raysTapped(Vec2 at) {
    for (int i = 1; i <= kBedCount; ++i)
        for (int j = 1; j <= kRaysPerBed; ++j) {
            qm::Sprite* ray = Sun_Ray[i][j];
            if (!ray->isVisible() || !ray->boundingBox().containsPoint(at)) continue;
            ray->setVisible(false);
            Plant_Leaf[i]->setVisible(false);
            Task_Point = ray->position();
            TaskComplete(0);
            Plant[i]->setTexture(numbered("Plantation_View_Plant_%d.png", Bed_Dana[i]));
            Plant[i]->setScale(Plant_Scale);
            // Four tapped rays finish a plant, shown at 0.25, 0.5, 0.75 and 1.0. Quarters are
            // exact in a float, so the fourth meets 1.0 and resets the shared scale for the next
            // bed.
            if (Plant_Scale < 1.0f) {
                Plant_Scale += 0.25f;
                continue;
            }
            Plant_Scale = 0.25f;
            ++SunLight_Bed;
            scheduleOnce(
                kSunLightKey, [this](float dt) { Generate_SunLight(dt); }, kSunLightSec);
            if (i == kBedCount) gardenFinished();
        }
}

void Plantation_View::gardenFinished() {
    const qm::Size win = winSize();
    for (qm::Node* n :
         {static_cast<qm::Node*>(Sun), static_cast<qm::Node*>(Cloud_1), static_cast<qm::Node*>(Cloud_2)})
        n->runAction(qm::fadeOut(1.0f));
    const float x = win.width + kPanelDx;
    // The buttons are swapped while the panel is down: it sinks for 1 second, rests until 1.5 and
    // is back at 2.5. At 1 second the tool buttons jump out of sight and the clip art starts
    // moving in.
    Tool_Panel->runAction(
        qm::sequence(qm::moveTo(1.0f, {x, kPanelHiddenY}), qm::delay(0.5f), qm::moveTo(1.0f, {x, kPanelY})));

    auto outOfSight = [](qm::Menu* m) {
        m->runAction(qm::sequence(qm::delay(1.0f), qm::moveTo(0, {m->position().x, kOutOfSightY})));
    };
    for (qm::Menu* m : {JadvaCutter_Menu, Kuhadi_Menu, Khodniyu_Menu, KhadoKarvanu_Menu, Shower_Menu})
        outOfSight(m);
    for (int d = 1; d <= kSeedTypes; ++d)
        outOfSight(Dana_Menu[d]);

    const float half = Tool_Panel->contentSize().height / 2;
    for (int c = 1; c <= kClipArtCount; ++c) {
        const Vec2 to{kClipArtButton[c - 1].x, half + kClipArtButton[c - 1].y};
        ClipArt_Menu[c]->runAction(qm::sequence(qm::delay(1.0f), qm::moveTo(1.0f, to)));
    }
}

// ---- decorations

void Plantation_View::ClipArt_clicked(qm::Node* sender) {
    const int c = sender->tag();
    if (c < 1 || c > kClipArtCount) return;
    // One sprite serves all the clip art, so a new choice replaces the one before it.
    ClipArt_Use->setTexture(numbered("Plantation_View_ClipArt_Use_%d.png", c));
    ClipArt_Use->setPosition(windowCentre() + (c == kClipArtHigh ? kClipArtHighAt : kClipArtLowAt));
    ClipArt_Use->setVisible(true);
    Task_Point = ClipArt_Use->position();
    TaskComplete(0);
}
