/*
 * Builds the pet-care scene and turns taps and drags into work by the tool in hand. init makes the
 * tools and plate, then the pet, then the buttons, and a timer flies in the button for Next_Tool.
 * A tap passes through its handler to toolTapped, which sets Active_Tool; drags then go to the
 * move method for that tool's kind of work. When a step finishes, Active_Tool becomes
 * kBetweenSteps and changeOver advances Next_Tool, so these two numbers drive the sequence.
 */
#include "game/activities/petcare/PrincessPetCare_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/petcare/PetCareBodyPoints.h"
#include "game/activities/petcare/PetCareLayout.h"
#include "game/kit/FileNames.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"

#include <string>

using namespace petcare;

// The Create_ methods must run first, because they fill the pointers used below: flyToolIn moves
// Plate, and the timer's Tool_Entry_Effect moves an entry of Tool_Menus.
bool PrincessPetCare_View::init() {
    const qm::Size win = winSize();
    auto bg = qm::Sprite::create("PrincessPetCare_View_BG.jpg");
    bg->setPosition(windowCentre());
    Background = addChild(std::move(bg), kPetZ);

    Create_World(0);
    Create_Character(0);
    Create_Tool_Panel(0);

    Next_Tool = kTweezers;
    // Next_Tool is read when the timer fires, not here. changeOver schedules the same method again
    // after each step but the last.
    scheduleOnce(
        "Tool_Entry_Effect", [this](float dt) { Tool_Entry_Effect(dt); }, kFirstToolSec);

    reveal_.addMask(*this, win, kMaskZ);
    for (const ToolInfo& tool : kTools)
        if (tool.loopSound) preloadSound(tool.loopSound);
    // Fills the pool before any trimming. The first tuft is read from its plist and later ones
    // copy its config; fallenHairTuft adds more if all of these are still busy.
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
    // Plate_Glass[i] and Body_Glass[i] share an index and an image: when the tweezers deliver
    // splinter i, the body's piece is hidden and this one shown. It is placed where the plate
    // comes to rest, so it must stay hidden until then.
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

    // Starts at the leaf remover because the tweezers, with their own anchor, were made above. The
    // shower's jet is a separate sprite, since moveEraseTool shows it only while it overlaps the
    // pet.
    for (int t = kLeafRemover; t <= kToolCount; ++t) {
        Tool_Sprites[t] = add(kTools[t].image, toolWait, kToolZ);
        if (t == kShower) Shower_Water = add("PrincessPetCare_View_ShowerWater.png", toolWait, kToolZ);
    }

    // Starts fully transparent; changeOver passes it to changeOverStep for the fade between steps.
    Black_Overlay = add("black_bg.png", windowCentre(), kBlackZ);
    Black_Overlay->setOpacity(0);
    Black_Overlay->setScale(5);
}

void PrincessPetCare_View::Create_Character(float) {
    const qm::Size win = winSize();
    const float cx = win.width / 2;
    // Every layer of the pet but its eyes goes into one holder, so a step's
    // look can be flattened into one picture while it is rubbed.
    reveal_.addLook(*this, win, kPetZ);
    // Takes x as an offset from the centre and y as absolute: in a window 1024 wide cx is 512, so
    // offset {189, 400} gives (701, 400). The sprite becomes a child of reveal_.Look, not of this
    // layer, so addLook must have run.
    auto add = [this, cx](const std::string& file, Vec2 offset, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(cx + offset.x, offset.y);
        return reveal_.Look->addChild(std::move(s), z);
    };

    Character = add("PrincessPetCare_View_Character.png", {189, 400}, kPetZ);
    Hair_Layer = add("PrincessPetCare_View_Character_Hair.png", {189, 400}, kPetZ);
    Dust_Layer = add("PrincessPetCare_View_Dust.png", {194, 402}, kPetZ);
    Water_Layer = add("PrincessPetCare_View_CharacterWater.png", {194, 402}, kPetZ);
    // The pet starts with hair, dust and leaves showing, but neither wet nor foamy. applyTapChange
    // and applyFinishChange switch these layers as the steps go on.
    Water_Layer->setVisible(false);
    Soap_Layer = add("PrincessPetCare_View_CharacterSoap.png", {190, 401}, kFoamZ);
    Soap_Layer->setVisible(false);
    auto eyes = qm::Sprite::create("PrincessPetCare_View_EyeAnim_5.png");
    eyes->setPosition(cx + 198, 560);
    // The eyes are a child of this layer, outside the holder, so flattening the look leaves the
    // blink running.
    Eye_Sprite = addChild(std::move(eyes), kEyesZ);
    preparePetDelights(reactions_, *Eye_Sprite);
    startEyeBlink();
    Leaf_Layer = add("PrincessPetCare_View_Pandda.png", {187, 409}, kPetZ);

    for (int i = 0; i < kInjuryCount; ++i) {
        Injuries[i] = add(numbered("PrincessPetCare_View_Injury_%d.png", i + 1), kInjuryAt[i], kPetZ);
        Injuries[i]->setTag(i + 1);
        // Patch i lies hidden exactly on wound i. moveBandAid tests its box even while hidden, and
        // the kUntouched tag lets each patch count only once.
        BandAid_Patches[i] =
            add(numbered("PrincessPetCare_View_Character_BandAid_%d.png", i + 1), kInjuryAt[i], kPetZ);
        BandAid_Patches[i]->setVisible(false);
        BandAid_Patches[i]->setTag(kUntouched);
        // Entry 0 is run on the patch and entry 1 on the wound. The last turn goes back to 0
        // degrees, so both end upright.
        for (auto& w : wobbles_[i])
            w = qm::sequence(qm::rotateTo(kWobbleSec, -kWobbleDeg), qm::rotateTo(kWobbleSec, kWobbleDeg),
                             qm::rotateTo(kWobbleSec, 0));
    }
    preloadSound(kPatchSound);
    for (int i = 0; i < kGlassCount; ++i)
        Body_Glass[i] = add(numbered("PrincessPetCare_View_Kach_%d.png", i + 1), kBodyGlassAt[i], kPetZ);
    // Hands over the sprite pointers, so the loop above must have filled the whole array first.
    splinters_.add(Body_Glass);

    // Check points: never seen (opacity 0), only their boxes count.
    Body_Point_Count = kBodyPointCount;
    // The factors grow with the window: 1024 by 768 gives {3, 3}, and 1536 by 768 gives {4.5, 3}.
    // The claw points below use the same rule without the 3.
    Body_Points.lay(*this, fromCentre(cx, kPetCareBodyPoints), {3 * win.width / 1024, 3 * win.height / 768},
                    kCheckPointZ);

    Nail_Layer = add("PrincessPetCare_View_NailLayer.png", {183, 327}, kPetZ);
    Small_Nail = add("PrincessPetCare_View_smallNail.png", {187, 244}, kPetZ);
    Big_Nail = add("PrincessPetCare_View_BigNail.png", {188, 236}, kPetZ);
    Nail_Dust = add("PrincessPetCare_View_NailDust.png", {185, 244}, kPetZ);
    White_Nail = add("PrincessPetCare_View_WhiteNail.png", {183, 245}, kPetZ);
    // The claws stay hidden until finishBandAid shows Nail_Layer and Big_Nail under the black. The
    // claw tools then swap the other layers, and all five are hidden again after the nail shaper.
    for (qm::Sprite* s : {Nail_Layer, Small_Nail, Big_Nail, Nail_Dust, White_Nail})
        s->setVisible(false);

    Nail_Point_Count = kNailPointCount;
    Nail_Points.lay(*this, fromCentre(cx, kNailPointAt), {win.width / 1024, win.height / 768}, kCheckPointZ);
}

// Plays the twelve frames from 0 up to 5 and back, with 5 listed twice so that the middle of the
// blink lasts two frames. The pause is a remainder plus 4: a draw of 13 gives 13 % 5 + 4 = 7
// seconds.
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
    // Indexed by tool number, so the order must match the Tool enum; the leading nullptr fills the
    // place of kNoTool.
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
        // The raw pointer is taken before the button is moved into its menu, as the unique_ptr is
        // empty afterwards. toolTapped needs both: it hides the button and moves the menu.
        Tool_Buttons[t] = button.get();
        auto menu = qm::Menu::createWithItem(std::move(button));
        menu->setPosition(kButtonWait);
        Tool_Menus[t] = addChild(std::move(menu), kButtonZ);
    }
}

void PrincessPetCare_View::Tool_Entry_Effect(float) {
    // Keeps the index within Tool_Menus' used entries, 1 to 10; Next_Tool is 0 until init sets it.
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

// Starts a step. Active_Tool must be set before setMask, which reads it to choose the snapshot and
// the change to make under the mask.
void PrincessPetCare_View::toolTapped(int tool) {
    playSoundOnce("Button_Tap.mp3");
    Active_Tool = tool;

    Tool_Buttons[tool]->setVisible(false);
    // The button can be tapped while still flying in; without this stop, the running action would
    // go on moving the menu after it is put away.
    Tool_Menus[tool]->stopAllActions();
    Tool_Menus[tool]->setPosition(kButtonGone);

    const float W = winSize().width;
    flyToolIn(*Tool_Sprites[tool], {W + kToolInDx, kToolInY});

    // The mask covers the tool's change to the pet, so the look seems unchanged until the player
    // rubs it through.
    if (kTools[tool].snapshot != Snapshot::None) setMask();

    // Each tool of a kind counts its own coverage from zero; the leaf remover
    // is the first body tool and finds the points as they were made.
    if (tool >= kSoap && tool <= kTrimmer)
        Body_Points.reset();
    else if (tool >= kNailScissors && tool <= kNailShaper)
        Nail_Points.reset();
}

// Takes a touch wherever it lands: a drag need not begin on the tool, because the tool is brought
// to the finger by the first move.
bool PrincessPetCare_View::onTouchBegan(const qm::Touch&) {
    return true;
}

void PrincessPetCare_View::onTouchMoved(const qm::Touch& touch) {
    // Both kNoTool (0) and kBetweenSteps (100) fall outside 1 to 10. If a step finishes in the
    // middle of a drag, the remaining moves end here and cannot stop the tool's flight out.
    if (Active_Tool < kTweezers || Active_Tool > kToolCount) return;
    // The first move takes the tool out of its fly-in: from now on it
    // follows the finger alone.
    Tool_Sprites[Active_Tool]->stopAllActions();
    // Fur and claw tools share moveEraseTool, which picks the matching check points itself. It
    // gets the whole touch because it also compares the previous location.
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
    // Lifting the finger silences the loop; pointCovered starts it again at the next newly covered
    // point.
    stopRubbingSound();
}
