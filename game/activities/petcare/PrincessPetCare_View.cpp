#include "game/activities/petcare/PrincessPetCare_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/petcare/PetCareBodyPoints.h"
#include "game/kit/BlackFade.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/Celebration.h"
#include "game/kit/EraseReveal.h"
#include "game/kit/FileNames.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"

#include <iterator>
#include <string>

namespace {

using qm::Vec2;
using Tool = PrincessPetCare_View;

// ---- z-orders: the pet's layers under the mask, the mask under the tools.
constexpr int kPetZ = 0;
constexpr int kFoamZ = 2;
constexpr int kMaskZ = 3;
// The blinking eyes lie above the mask and out of every snapshot, so they
// keep blinking through a step and a rub never splits them; nothing else of
// the pet covers them.
constexpr int kEyesZ = 4;
constexpr int kToolZ = 10;
constexpr int kCheckPointZ = 20;
constexpr int kButtonZ = 100;
constexpr int kBurstZ = 100;
// Tufts falling at once when the trimmer sweeps the fur briskly (a fast
// pass covers a row of points in a few frames; each tuft falls for about a
// second): made with the scene, so that cutting makes none.
constexpr int kHairTufts = 80;
constexpr int kBlackZ = 1000;

// Plate splinter and patch tags (the check points and the splinters in the
// pet keep theirs in CheckPoints.h and CarriedPieces.h).
constexpr int kUntouched = 1;
constexpr int kCovered = 2;

constexpr float kToolWaitDx = 500; // tools wait at (W + 500, 400)
constexpr float kToolWaitY = 400;
constexpr float kToolInDx = -118; // and fly in to (W - 118, 175)
constexpr float kToolInY = 175;
constexpr float kSlotDx = -307; // the tool slot: (W/2 - 307, 175)
constexpr float kSlotY = 175;
constexpr Vec2 kButtonWait{-500, 175};
constexpr Vec2 kButtonGone{15000, 15000};
constexpr Vec2 kCleanedAway{5000, 5000};

constexpr float kNextToolSec = 3.0f;
constexpr float kCompletionSec = 5.0f;
// The clean-up happens while the black fade holds the screen black.
constexpr float kCleanUpSec = 2.0f;
constexpr float kFirstToolSec = 1.0f;
constexpr float kBlinkFrameSec = 0.05f;
constexpr float kWobbleSec = 0.3f;
constexpr float kWobbleDeg = 45;

constexpr int kBodyLeftUncovered = 10;
constexpr int kNailLeftUncovered = 1;

enum class Work { Glass, Body, Patches, Nails };
enum class Snapshot { None, A, B, C, D };

struct ToolInfo {
    const char* image;
    ToolGrip grip; // tool sprite and Contact_Probe from the touch
    Vec2 brushOffset;
    float brushScale;
    Work work;
    Snapshot snapshot;
    const char* loopSound; // nullptr: the tool plays one-shots instead
};

// Index = tool number.
// clang-format off
constexpr ToolInfo kTools[] = {
    {},
    {"PrincessPetCare_View_Kach_Chipiyo.png",   {{20, 0}, {-80, 70}},   {},         0, Work::Glass,   Snapshot::None, nullptr},
    {"PrincessPetCare_View_Pandda_Remover.png", {},                     {0, 0},     5, Work::Body,    Snapshot::A,    "JadvaCutter.mp3"},
    {"PrincessPetCare_View_Soap.png",           {},                     {0, 0},     5, Work::Body,    Snapshot::A,    "Cream_playing.mp3"},
    {"PrincessPetCare_View_Shower.png",         {{30, 30}, {125, 100}}, {150, 100}, 5, Work::Body,    Snapshot::B,    "Shower_Sound.mp3"},
    {"PrincessPetCare_View_Towel.png",          {},                     {0, 0},     5, Work::Body,    Snapshot::C,    "towel_playing.mp3"},
    {"PrincessPetCare_View_Trimmer.png",        {},                     {0, 70},    3, Work::Body,    Snapshot::C,    "trimmer sound.mp3"},
    {"PrincessPetCare_View_BandAid.png",        {},                     {},         0, Work::Patches, Snapshot::None, nullptr},
    {"PrincessPetCare_View_Scissor_open.png",   {},                     {0, 100},   3, Work::Nails,   Snapshot::D,    "nail cutter.mp3"},
    {"PrincessPetCare_View_NailRubber.png",     {},                     {0, 0},     3, Work::Nails,   Snapshot::D,    "Cream_playing.mp3"},
    {"PrincessPetCare_View_NailShaper.png",     {},                     {0, 0},     3, Work::Nails,   Snapshot::D,    "Cream_playing.mp3"},
};
// clang-format on
static_assert(std::size(kTools) == Tool::kToolCount + 1);

constexpr Vec2 kShowerJetOffset{125, 100};
constexpr float kBandAidButtonScale = 2;

// Offsets from the window centre (dx) and absolute y, index = i - 1.
constexpr Vec2 kInjuryAt[] = {{38, 657},  {195, 611}, {79, 421}, {302, 410},
                              {253, 306}, {104, 205}, {243, 173}};
constexpr Vec2 kBodyGlassAt[] = {{48, 669},  {205, 620}, {91, 433}, {290, 425},
                                 {116, 214}, {245, 318}, {228, 189}};
constexpr Vec2 kPlateGlassAt[] = {{-247, 197}, {-328, 199}, {-312, 174}, {-285, 193},
                                  {-267, 176}, {-232, 175}, {-352, 180}};
constexpr Vec2 kNailPointAt[] = {{19, 286},  {33, 279},  {45, 267},  {52, 250},  {61, 223},
                                 {81, 213},  {101, 210}, {260, 214}, {286, 215}, {306, 222},
                                 {324, 235}, {326, 266}, {342, 274}, {358, 282}};
static_assert(std::size(kNailPointAt) == Tool::kNailPointCount);

// (dx, y) offsets as window points on a window centred at x = cx.
template <class Points> std::vector<Vec2> fromCentre(float cx, const Points& offsets) {
    std::vector<Vec2> out;
    out.reserve(std::size(offsets));
    for (Vec2 p : offsets)
        out.push_back({cx + p.x, p.y});
    return out;
}

} // namespace

bool PrincessPetCare_View::init() {
    const qm::Size win = winSize();
    auto bg = qm::Sprite::create("PrincessPetCare_View_BG.jpg");
    bg->setPosition(windowCentre());
    Background = addChild(std::move(bg), kPetZ);

    Create_World(0);
    Create_Character(0);
    Create_Tool_Panel(0);

    Next_Tool = kTweezers;
    scheduleOnce(
        "Tool_Entry_Effect", [this](float dt) { Tool_Entry_Effect(dt); }, kFirstToolSec);

    Mask_Texture = addEraseMask(*this, win, kMaskZ);
    Eraser_Brush = addEraserBrush(*this);
    for (const ToolInfo& tool : kTools)
        if (tool.loopSound) preloadSound(tool.loopSound);
    for (int i = 0; i < kHairTufts; ++i)
        addHairTuft();

    // The plate fills the empty slot while the first button is on its way.
    flyToolIn(*Plate, {win.width / 2 + kSlotDx, kSlotY});
    return true;
}

void PrincessPetCare_View::Create_World(float) {
    const float W = winSize().width, cx = W / 2;
    auto add = [this](const std::string& file, Vec2 at, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return addChild(std::move(s), z);
    };
    const Vec2 toolWait{W + kToolWaitDx, kToolWaitY};

    Plate = add("PrincessPetCare_View_Kach_Chipiyo_Plate.png", kButtonWait, kToolZ);
    for (int i = 0; i < kGlassCount; ++i) {
        Plate_Glass[i] = add(numbered("PrincessPetCare_View_Kach_%d.png", i + 1),
                             {cx + kPlateGlassAt[i].x, kPlateGlassAt[i].y}, kToolZ);
        Plate_Glass[i]->setVisible(false);
        Plate_Glass[i]->setTag(kUntouched);
    }

    Tool_Sprites[kTweezers] = add(kTools[kTweezers].image, toolWait, kToolZ);
    // Anchored near the tips' far end so the tips sit at the probe.
    Tool_Sprites[kTweezers]->setAnchorPoint({0.9f, 0.3f});

    Contact_Probe = add("Pimpal.png", toolWait, kToolZ);
    // Only its box is used: it marks the working point of the tool in hand.
    Contact_Probe->setVisible(false);

    for (int t = kLeafRemover; t <= kToolCount; ++t) {
        Tool_Sprites[t] = add(kTools[t].image, toolWait, kToolZ);
        if (t == kShower) Shower_Water = add("PrincessPetCare_View_ShowerWater.png", toolWait, kToolZ);
    }

    Black_Overlay = add("black_bg.png", windowCentre(), kBlackZ);
    Black_Overlay->setOpacity(0);
    Black_Overlay->setScale(5);
}

void PrincessPetCare_View::Create_Character(float) {
    const qm::Size win = winSize();
    const float cx = win.width / 2;
    // Every layer of the pet but its eyes goes into one holder, so a step's
    // look can be flattened into one picture while it is rubbed.
    Pet_Look = addChild(qm::Node::create(), kPetZ);
    Flat_Look = addFlatLook(*this, win, kPetZ);
    auto add = [this, cx](const std::string& file, Vec2 offset, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(cx + offset.x, offset.y);
        return Pet_Look->addChild(std::move(s), z);
    };

    Character = add("PrincessPetCare_View_Character.png", {189, 400}, kPetZ);
    Hair_Layer = add("PrincessPetCare_View_Character_Hair.png", {189, 400}, kPetZ);
    Dust_Layer = add("PrincessPetCare_View_Dust.png", {194, 402}, kPetZ);
    Water_Layer = add("PrincessPetCare_View_CharacterWater.png", {194, 402}, kPetZ);
    Water_Layer->setVisible(false);
    Soap_Layer = add("PrincessPetCare_View_CharacterSoap.png", {190, 401}, kFoamZ);
    Soap_Layer->setVisible(false);
    auto eyes = qm::Sprite::create("PrincessPetCare_View_EyeAnim_5.png");
    eyes->setPosition(cx + 198, 560);
    Eye_Sprite = addChild(std::move(eyes), kEyesZ);
    startEyeBlink();
    Leaf_Layer = add("PrincessPetCare_View_Pandda.png", {187, 409}, kPetZ);

    for (int i = 0; i < kInjuryCount; ++i) {
        Injuries[i] = add(numbered("PrincessPetCare_View_Injury_%d.png", i + 1), kInjuryAt[i], kPetZ);
        Injuries[i]->setTag(i + 1);
        BandAid_Patches[i] =
            add(numbered("PrincessPetCare_View_Character_BandAid_%d.png", i + 1), kInjuryAt[i], kPetZ);
        BandAid_Patches[i]->setVisible(false);
        BandAid_Patches[i]->setTag(kUntouched);
    }
    for (int i = 0; i < kGlassCount; ++i)
        Body_Glass[i] = add(numbered("PrincessPetCare_View_Kach_%d.png", i + 1), kBodyGlassAt[i], kPetZ);
    splinters_.add(Body_Glass);

    // Check points: never seen (opacity 0), only their boxes count.
    Body_Point_Count = kBodyPointCount;
    Body_Points.lay(*this, fromCentre(cx, kPetCareBodyPoints), {3 * win.width / 1024, 3 * win.height / 768},
                    kCheckPointZ);

    Nail_Layer = add("PrincessPetCare_View_NailLayer.png", {183, 327}, kPetZ);
    Small_Nail = add("PrincessPetCare_View_smallNail.png", {187, 244}, kPetZ);
    Big_Nail = add("PrincessPetCare_View_BigNail.png", {188, 236}, kPetZ);
    Nail_Dust = add("PrincessPetCare_View_NailDust.png", {185, 244}, kPetZ);
    White_Nail = add("PrincessPetCare_View_WhiteNail.png", {183, 245}, kPetZ);
    for (qm::Sprite* s : {Nail_Layer, Small_Nail, Big_Nail, Nail_Dust, White_Nail})
        s->setVisible(false);

    Nail_Point_Count = kNailPointCount;
    Nail_Points.lay(*this, fromCentre(cx, kNailPointAt), {win.width / 1024, win.height / 768}, kCheckPointZ);
}

void PrincessPetCare_View::startEyeBlink() {
    static constexpr int kFrames[] = {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
    std::vector<std::string> files;
    for (int f : kFrames)
        files.push_back(numbered("PrincessPetCare_View_EyeAnim_%d.png", f));
    // Drawn once: every blink of this visit waits the same 4-8 s.
    Eye_Pause_Sec = float(qm::Director::current()->random().next() % 5 + 4);
    auto blink = qm::animate(qm::Animation::fromFiles(files, kBlinkFrameSec));
    Eye_Sprite->runAction(qm::repeatForever(qm::sequence(std::move(blink), qm::delay(Eye_Pause_Sec))));
}

void PrincessPetCare_View::Create_Tool_Panel(float) {
    using Handler = void (PrincessPetCare_View::*)(qm::Node*);
    static constexpr Handler kHandlers[] = {
        nullptr,
        &PrincessPetCare_View::Kach_Chipiyo_clicked,
        &PrincessPetCare_View::Pandda_Remover_clicked,
        &PrincessPetCare_View::Soap_clicked,
        &PrincessPetCare_View::Shower_clicked,
        &PrincessPetCare_View::Towel_clicked,
        &PrincessPetCare_View::Trimmer_clicked,
        &PrincessPetCare_View::BandAid_clicked,
        &PrincessPetCare_View::Scissor_clicked,
        &PrincessPetCare_View::NailRubber_clicked,
        &PrincessPetCare_View::NailShaper_clicked,
    };
    for (int t = kTweezers; t <= kToolCount; ++t) {
        Handler h = kHandlers[t];
        auto button = qm::MenuItemImage::create(kTools[t].image, kTools[t].image,
                                                [this, h](qm::MenuItemImage* b) { (this->*h)(b); });
        button->setTag(t);
        if (t == kBandAid) button->setScale(kBandAidButtonScale);
        Tool_Buttons[t] = button.get();
        auto menu = qm::Menu::createWithItem(std::move(button));
        menu->setPosition(kButtonWait);
        Tool_Menus[t] = addChild(std::move(menu), kButtonZ);
    }
}

void PrincessPetCare_View::Tool_Entry_Effect(float) {
    if (Next_Tool < kTweezers || Next_Tool > kToolCount) return;
    const Vec2 slot{winSize().width / 2 + kSlotDx, kSlotY};
    flyToolIn(*Tool_Menus[Next_Tool], slot);
}

void PrincessPetCare_View::Kach_Chipiyo_clicked(qm::Node*) {
    toolTapped(kTweezers);
}
void PrincessPetCare_View::Pandda_Remover_clicked(qm::Node*) {
    toolTapped(kLeafRemover);
}
void PrincessPetCare_View::Soap_clicked(qm::Node*) {
    toolTapped(kSoap);
}
void PrincessPetCare_View::Shower_clicked(qm::Node*) {
    toolTapped(kShower);
}
void PrincessPetCare_View::Towel_clicked(qm::Node*) {
    toolTapped(kTowel);
}
void PrincessPetCare_View::Trimmer_clicked(qm::Node*) {
    toolTapped(kTrimmer);
}
void PrincessPetCare_View::BandAid_clicked(qm::Node*) {
    toolTapped(kBandAid);
}
void PrincessPetCare_View::Scissor_clicked(qm::Node*) {
    toolTapped(kNailScissors);
}
void PrincessPetCare_View::NailRubber_clicked(qm::Node*) {
    toolTapped(kNailRubber);
}
void PrincessPetCare_View::NailShaper_clicked(qm::Node*) {
    toolTapped(kNailShaper);
}

void PrincessPetCare_View::toolTapped(int tool) {
    playSoundOnce("Button_Tap.mp3");
    Active_Tool = tool;

    Tool_Buttons[tool]->setVisible(false);
    Tool_Menus[tool]->stopAllActions();
    Tool_Menus[tool]->setPosition(kButtonGone);

    const float W = winSize().width;
    flyToolIn(*Tool_Sprites[tool], {W + kToolInDx, kToolInY});

    if (kTools[tool].snapshot != Snapshot::None) setMask();

    // Each tool of a kind counts its own coverage from zero; the leaf remover
    // is the first body tool and finds the points as they were made.
    if (tool >= kSoap && tool <= kTrimmer)
        Body_Points.reset();
    else if (tool >= kNailScissors && tool <= kNailShaper)
        Nail_Points.reset();
}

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
    const std::vector<qm::Node*> list = snapshotList(Active_Tool);
    unflattenLook(*Flat_Look, *Pet_Look);
    snapshotIntoMask(*Mask_Texture, list);
    applyTapChange(Active_Tool);
    // Nothing under the mask moves until the step finishes.
    flattenLook(*Flat_Look, *Pet_Look);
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

bool PrincessPetCare_View::onTouchBegan(const qm::Touch&) {
    return true;
}

void PrincessPetCare_View::onTouchMoved(const qm::Touch& touch) {
    if (Active_Tool < kTweezers || Active_Tool > kToolCount) return;
    // The first move takes the tool out of its fly-in: from now on it
    // follows the finger alone.
    Tool_Sprites[Active_Tool]->stopAllActions();
    switch (kTools[Active_Tool].work) {
    case Work::Glass:
        moveTweezers(touch.location);
        break;
    case Work::Patches:
        moveBandAid(touch.location);
        break;
    case Work::Body:
    case Work::Nails:
        moveEraseTool(touch);
        break;
    }
}

void PrincessPetCare_View::onTouchEnded(const qm::Touch&) {
    stopRubbingSound();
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
    flattenLook(*Flat_Look, *Pet_Look);
    Particle(0);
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
        for (qm::Sprite* s : {patch, Injuries[i]})
            s->runAction(qm::sequence(qm::rotateTo(kWobbleSec, -kWobbleDeg),
                                      qm::rotateTo(kWobbleSec, kWobbleDeg), qm::rotateTo(kWobbleSec, 0)));
        playSoundOnce("Change_Sound.mp3");
        if (++BandAids_Applied == kInjuryCount) {
            finishBandAid();
            return;
        }
    }
}

void PrincessPetCare_View::finishBandAid() {
    Active_Tool = kBetweenSteps;
    Particle(0);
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

    eraseStroke(*Mask_Texture, *Eraser_Brush, touch, info.brushOffset, info.brushScale);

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
    unflattenLook(*Flat_Look, *Pet_Look);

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
    // The new look stands still through the hand-over, where the burst and
    // the black fade fill much of the frame, until the next tool's tap draws
    // it as layers for its snapshot: unless a clean-up changes it under the
    // black, or the next tool works on the layers themselves.
    const bool stillUntilNextTap =
        tool != kNailScissors && tool < kToolCount && kTools[tool + 1].snapshot != Snapshot::None;
    if (stillUntilNextTap) flattenLook(*Flat_Look, *Pet_Look);
    clearMask(*Mask_Texture);
    Active_Tool = kBetweenSteps;
    Particle(0);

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
        changeOverStep(*this, *Black_Overlay, "ComleteView", kCompletionSec,
                       [this](float dt) { ComleteView(dt); });
        return;
    }
    Next_Tool = finishedTool + 1;
    changeOverStep(*this, *Black_Overlay, "Tool_Entry_Effect", kNextToolSec,
                   [this](float dt) { Tool_Entry_Effect(dt); });
}

// ---- rewards and the end
