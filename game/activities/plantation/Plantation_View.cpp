/*
 * Builds the garden and its tool panel, and steers play from one tool to the next. Everything is
 * created up front, hidden, scaled to 0 or parked off screen, and the steps only reveal and move
 * it. A panel button sets Tool_Number and flies its tool in; touches are then passed to that
 * tool's handlers until finishStep sets kBetweenSteps, opens the next button and sends the tool
 * away. Tags on the sprites carry the progress, so they must start as kUntouched.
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
#include <iterator>
#include <string>

using namespace plantation;

// Input_Paused limits this to a pause the layer itself began, so input switched off elsewhere is
// left alone.
Plantation_View::~Plantation_View() {
    // Leaving while a chop, dig or sowing holds input off (the home button,
    // or the host's back-key answer) takes Set_Touch_Enable away with this
    // layer; the next scene must not start deaf. A loop still playing is the
    // frame's to stop.
    if (Input_Paused)
        if (qm::Director* d = qm::Director::current()) d->eventDispatcher().setEnabled(true);
}

bool Plantation_View::init() {
    const qm::Size win = winSize();
    // Whole numbers, because Generate_SunLight places its rays with an integer modulus.
    Win_Width = int(win.width);
    Win_Height = int(win.height);
    SunLight_Bed = 1;
    Plant_Scale = 0.25f;

    auto bg = qm::Sprite::create("Plantation_View_BG.jpg");
    bg->setPosition(windowCentre());
    Background = addChild(std::move(bg), 0);
    preloadSound(kCutterSound);
    preloadSound(kShowerSound);

    // The world comes before the panel because children of equal depth draw in the order they were
    // added, which puts the tools over the beds. After that every tool button is disabled and the
    // cutter's alone is opened.
    Create_World(0);
    Create_Tool_Panel(0);
    Desable_Tool_Panel(0);
    Enable_Tool_Panel(JadvaCutter_Menu);
    return true;
}

void Plantation_View::Create_World(float) {
    const qm::Size win = winSize();
    const Vec2 c = windowCentre();
    // The returned pointer is only a handle, as the layer takes ownership of the sprite. The
    // kUntouched tag matters: the drag handlers mark only things that still carry it.
    auto add = [this](const std::string& file, Vec2 at, int z = 0) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        s->setTag(kUntouched);
        return addChild(std::move(s), z);
    };

    static_assert(std::size(kWeedAt) == kWeedCount, "a place for every weed");
    for (int k = 1; k <= kWeedCount; ++k) {
        // The sprite arrays count from 1 and the place tables from 0. In a 1024 by 768 window weed
        // 1 lands at (80, 366), measured from the centre, while weed 3 has an absolute y and lands
        // at (53, 185).
        const WeedAt& w = kWeedAt[k - 1];
        const int variant = int(gameRandom().next() % 3 + 1);
        Jadvu[k] =
            add(numbered("Plantation_View_Jadvu_%d.png", variant), {c.x + w.dx, w.absY ? w.y : c.y + w.y});
    }

    for (int i = 1; i <= kBedCount; ++i) {
        const Vec2 bed = c + kBedAt[i - 1];
        Kyaro[i] = add("Plantation_View_Kyaro.png", bed);
        // Bed, grass, pit, sprout and plant wait at scale 0 and the seeds at opacity 0. The steps
        // read these values as progress, so showing a part early would also make its step count it
        // as done.
        Kyaro[i]->setScale(0);
        Kyara_Grass[i] = add("Plantation_View_KyaraGrass.png", bed);
        Kyara_Grass[i]->setScale(0);
        Kyara_Hint[i] = add("Plantation_View_Kyara_Hint.png", bed);
        Kyara_Hint[i]->setVisible(false);
        Kyara_Khado[i] = add("Plantation_View_KyaranoKhado.png", bed);
        Kyara_Khado[i]->setScale(0);
        Kyara_Dana[i] = add("Plantation_View_KyaraDana.png", c + kSeedsAt[i - 1]);
        Kyara_Dana[i]->setOpacity(0);
        Kyara_DanaPani[i] = add("Plantation_View_KyaraDanaPani.png", c + kSeedsAt[i - 1]);
        Kyara_DanaPani[i]->setOpacity(0);
        Plant_Leaf[i] = add("Plantation_View_Plant_Leaf.png", c + kSproutAt[i - 1]);
        // Anchored at the middle of its foot, so scaling makes the sprout grow upward out of the
        // bed instead of spreading both ways.
        Plant_Leaf[i]->setAnchorPoint({0.5f, 0});
        Plant_Leaf[i]->setScale(0);
        Plant[i] = add(numbered("Plantation_View_Plant_%d.png", i), c + kPlantAt[i - 1]);
        Plant[i]->setAnchorPoint({0.5f, 0});
        Plant[i]->setScale(0);
    }

    // The sky: the sun swings behind the front cloud.
    const Vec2 cloudLeft{kCloudLeftX, win.height + kCloudDy};
    const Vec2 cloudRight{win.width + kCloudRightDx, win.height + kCloudDy};
    Cloud_1 = add("Plantation_View_Cloud.png", cloudLeft, kCloud1Z);
    Cloud_1->setScale(1.5f);
    auto sun = qm::Sprite::create("Plantation_View_Sun.png");
    sun->setScale(0.8f);
    sun->setPosition(0, 30);
    sun->setTag(kUntouched);
    // As a child of Cloud_1 the sun travels with it, and its position and scale are relative to
    // the cloud: 0.8 inside 1.5 shows at 1.2.
    Sun = Cloud_1->addChild(std::move(sun));
    Cloud_2 = add("Plantation_View_Cloud.png", cloudLeft, kCloud2Z);
    Cloud_2->setScale(1.5f);

    // The four moves add up to zero in both directions, so the sun is back at its start every 8
    // seconds and the loop never drifts. The turn below also takes 8 seconds and undoes itself.
    Sun->runAction(qm::repeatForever(qm::sequence(qm::moveBy(2, {120, 60}), qm::moveBy(2, {120, -60}),
                                                  qm::moveBy(2, {-120, 60}), qm::moveBy(2, {-120, -60}))));
    Sun->runAction(qm::repeatForever(qm::sequence(qm::rotateBy(4, 180), qm::rotateBy(4, -180))));

    for (int i = 1; i <= kBedCount; ++i)
        for (int j = 1; j <= kRaysPerBed; ++j) {
            Sun_Ray[i][j] = add("Plantation_View_Sun.png", cloudLeft);
            Sun_Ray[i][j]->setScale(0.5f);
            Sun_Ray[i][j]->setVisible(false);
        }

    // Each call builds a separate loop for one node. Rays and clouds share the starting point and
    // the timing, so the hidden rays stay with the clouds until Generate_SunLight releases them.
    auto travel = [&] {
        return qm::repeatForever(
            qm::sequence(qm::moveTo(kCloudTravelSec, cloudRight), qm::moveTo(kCloudTravelSec, cloudLeft)));
    };
    for (int i = 1; i <= kBedCount; ++i)
        for (int j = 1; j <= kRaysPerBed; ++j)
            Sun_Ray[i][j]->runAction(travel());
    Cloud_1->runAction(travel());
    Cloud_2->runAction(travel());

    // The loops go on while hidden. The sun is hidden separately from its cloud, so finishWatering
    // has to show all three.
    Cloud_1->setVisible(false);
    Sun->setVisible(false);
    Cloud_2->setVisible(false);
}

void Plantation_View::Create_Tool_Panel(float) {
    const qm::Size win = winSize();
    auto panel = qm::Sprite::create("Plantation_View_TOOLPanel.png");
    panel->setPosition(win.width + kPanelDx, kPanelY);
    Tool_Panel = addChild(std::move(panel), 0);
    const float half = Tool_Panel->contentSize().height / 2;
    // Button places are in the panel's own space, with y measured from half its height: on a panel
    // 200 high, the first packet at (90, 60) goes to (90, 160).
    auto inPanel = [half](Vec2 p) { return Vec2{p.x, half + p.y}; };

    using Handler = void (Plantation_View::*)(qm::Node*);
    auto button = [&](const std::string& image, Handler h, Vec2 at, int tag, qm::MenuItemImage*& item) {
        auto it = qm::MenuItemImage::create(image, image, [this, h](qm::MenuItemImage* b) { (this->*h)(b); });
        it->setTag(tag);
        // The raw pointer must be taken before the item is moved into its menu, since the unique
        // handle is empty afterwards.
        item = it.get();
        auto menu = qm::Menu::createWithItem(std::move(it));
        menu->setPosition(at);
        return Tool_Panel->addChild(std::move(menu), kButtonZ);
    };

    JadvaCutter_Menu = button("Plantation_View_Jadva_Cutter_2.png", &Plantation_View::JadvaCutter_clicked,
                              inPanel(kCutterButton), kGrassCutter, JadvaCutter_Item);
    JadvaCutter_Item->setRotation(90);
    Kuhadi_Menu = button("Plantation_View_Kuhadi.png", &Plantation_View::Kuhadi_clicked, inPanel(kAxeButton),
                         kAxe, Kuhadi_Item);
    Khodniyu_Menu = button("Plantation_View_Khodniyu.png", &Plantation_View::Khodniyu_clicked,
                           inPanel(kDiggerButton), kDigger, Khodniyu_Item);
    KhadoKarvanu_Menu = button("Plantation_View_KhadoKarvanu.png", &Plantation_View::KhadoKarvanu_clicked,
                               inPanel(kPitMakerButton), kPitMaker, KhadoKarvanu_Item);
    Shower_Menu = button("Plantation_View_Shower.png", &Plantation_View::Shower_clicked, inPanel(kCanButton),
                         kWateringCan, Shower_Item);
    for (int d = 1; d <= kSeedTypes; ++d)
        Dana_Menu[d] = button(numbered("Plantation_View_Dana_%d.png", d), &Plantation_View::Dana_clicked,
                              inPanel(kPacketButton[d - 1]), d, Dana_Item[d]);
    // Desable_Tool_Panel does not cover these menus; what keeps them out of reach until
    // gardenFinished is their waiting place far outside the panel.
    for (int c = 1; c <= kClipArtCount; ++c)
        ClipArt_Menu[c] = button(numbered("Plantation_View_ClipArt_Panel_%d.png", c),
                                 &Plantation_View::ClipArt_clicked, kClipArtWaiting, c, ClipArt_Item[c]);

    auto hint = qm::Sprite::create("Plantation_View_Tool_HINT.png");
    hint->setPosition(inPanel(kCutterButton));
    Tool_Hint = Tool_Panel->addChild(std::move(hint), kButtonZ);
    Tool_Hint->runAction(qm::repeatForever(qm::sequence(qm::scaleTo(1, 0.8f), qm::scaleTo(1, 1.2f))));
    Tool_Hint->runAction(qm::repeatForever(qm::rotateBy(1, 45)));

    // The tools wait outside the window, above the panel in draw order.
    const Vec2 park{2 * win.width, kToolParkY};
    auto tool = [&](const std::string& file, Vec2 anchor = {0.5f, 0.5f}) {
        auto s = qm::Sprite::create(file);
        s->setAnchorPoint(anchor);
        s->setPosition(park);
        s->setTag(kUntouched);
        return addChild(std::move(s), 0);
    };
    JadvaCutter_Sprite = tool("Plantation_View_Jadva_Cutter_2.png", {0.9f, 0.5f});
    Pimpal_Sprite = tool("Pimpal.png");
    // Never shown: its box serves as the cutter's blade for marking and cutting weeds.
    Pimpal_Sprite->setVisible(false);
    Kuhadi_Sprite = tool("Plantation_View_Kuhadi.png");
    Khodniyu_Sprite = tool("Plantation_View_Khodniyu.png");
    KhadoKarvanu_Sprite = tool("Plantation_View_KhadoKarvanu.png", {0.2f, 0.5f});
    Shower_Sprite = tool("Plantation_View_Shower.png", {0.9f, 0.3f});
    Shower_Water = tool("Plantation_View_Shower_anim_1.png");
    Shower_Water->runAction(qm::repeatForever(qm::animate(
        qm::Animation::fromFiles({"Plantation_View_Shower_anim_1.png", "Plantation_View_Shower_anim_2.png",
                                  "Plantation_View_Shower_anim_3.png"},
                                 0.2f))));
    Dana_Sprite = tool("Plantation_View_Dana_1.png");
    ClipArt_Use = tool("Plantation_View_ClipArt_Use_3.png");
    ClipArt_Use->setPosition(windowCentre() + kClipArtLowAt);
    ClipArt_Use->setVisible(false);
}

// Closes every tool and packet button and makes all their pictures visible again, including that
// of the tool last in use. A caller that wants one hidden must therefore hide it after this call.
void Plantation_View::Desable_Tool_Panel(float) {
    for (qm::Menu* m : {JadvaCutter_Menu, Kuhadi_Menu, Khodniyu_Menu, KhadoKarvanu_Menu, Shower_Menu})
        m->setEnabled(false);
    for (qm::MenuItemImage* it :
         {JadvaCutter_Item, Kuhadi_Item, Khodniyu_Item, KhadoKarvanu_Item, Shower_Item})
        it->setVisible(true);
    for (int d = 1; d <= kSeedTypes; ++d) {
        Dana_Menu[d]->setEnabled(false);
        Dana_Item[d]->setVisible(true);
    }
}

void Plantation_View::Enable_Tool_Panel(qm::Menu* menu) {
    if (menu) menu->setEnabled(true);
}

// Flies the tool to its resting place, (900, 233) in a 1024 by 768 window. An entry flight still
// running is stopped first, so that two never pull at the same sprite.
void Plantation_View::Tool_Entry_Effect(qm::Node* tool) {
    const qm::Size win = winSize();
    tool->stopActionByTag(kEntryActionTag);
    flyToolIn(*tool, {win.width + kToolRestFromEdge.x, win.height / 2 + kToolRestFromEdge.y}, kFlySec)
        ->setTag(kEntryActionTag);
}

// Switches off the dispatcher for the whole game, not just this layer, so a tap cannot land before
// the running stroke has settled. The flag tells the destructor that the timer has not yet given
// input back.
void Plantation_View::pauseInput(float sec) {
    qm::Director::current()->eventDispatcher().setEnabled(false);
    Input_Paused = true;
    scheduleOnce(
        kTouchEnableKey, [this](float dt) { Set_Touch_Enable(dt); }, sec);
}

void Plantation_View::Set_Touch_Enable(float) {
    qm::Director::current()->eventDispatcher().setEnabled(true);
    Input_Paused = false;
}

// ---- choosing a tool

qm::Sprite* Plantation_View::toolSprite(int tool) const {
    switch (tool) {
    case kGrassCutter:
        return JadvaCutter_Sprite;
    case kAxe:
        return Kuhadi_Sprite;
    case kDigger:
        return Khodniyu_Sprite;
    case kPitMaker:
        return KhadoKarvanu_Sprite;
    case kSeeds:
        return Dana_Sprite;
    case kWateringCan:
        return Shower_Sprite;
    default:
        return nullptr;
    }
}

// Handles the tools that are used up in a single step; seed packets go through Dana_clicked. The
// tool must be one toolSprite knows, because its result is used without a null check.
void Plantation_View::chooseTool(int tool, qm::Node* itemToHide) {
    playSoundOnce(kTapSound);
    Tool_Number = tool;
    Desable_Tool_Panel(0);
    itemToHide->setVisible(false);

    if (tool == kDigger) {
        Kyara_Hint[1]->setVisible(true);
        // Opens the digger's first bed; diggerMoved ignores grass without this mark and passes it
        // on from bed to bed.
        Kyara_Grass[1]->setTag(kMarked);
    } else if (tool == kPitMaker || tool == kWateringCan) {
        Kyara_Hint[1]->setVisible(true);
    }
    Tool_Entry_Effect(toolSprite(tool));

    Tool_Hint->setVisible(false);
    // The panel hint is moved to the following button while hidden, so finishStep only has to show
    // it. The watering can has no successor and leaves it in place.
    qm::Menu* next = nullptr;
    switch (tool) {
    case kGrassCutter:
        next = Kuhadi_Menu;
        break;
    case kAxe:
        next = Khodniyu_Menu;
        break;
    case kDigger:
        next = KhadoKarvanu_Menu;
        break;
    case kPitMaker:
        next = Dana_Menu[1];
        break;
    default:
        break;
    }
    if (next) Tool_Hint->setPosition(next->position());
}

void Plantation_View::JadvaCutter_clicked(qm::Node* sender) {
    chooseTool(kGrassCutter, sender);
}
void Plantation_View::Kuhadi_clicked(qm::Node* sender) {
    chooseTool(kAxe, sender);
}
void Plantation_View::Khodniyu_clicked(qm::Node* sender) {
    chooseTool(kDigger, sender);
}
void Plantation_View::KhadoKarvanu_clicked(qm::Node* sender) {
    chooseTool(kPitMaker, sender);
}
void Plantation_View::Shower_clicked(qm::Node* sender) {
    chooseTool(kWateringCan, sender);
}

// Unlike chooseTool, this leaves the other packets enabled, so the seed can be changed between
// beds. The sender's tag is the seed type, checked because it indexes Dana_Item and is later used
// by seedsTapped.
void Plantation_View::Dana_clicked(qm::Node* sender) {
    playSoundOnce(kTapSound);
    const int d = sender->tag();
    if (d < 1 || d > kSeedTypes) return;
    Tool_Number = kSeeds;
    for (int k = 1; k <= kSeedTypes; ++k)
        Dana_Item[k]->setVisible(true);
    Dana_Item[d]->setVisible(false);
    Dana_Sprite->setTexture(numbered("Plantation_View_Dana_%d.png", d));
    Dana_Sprite->setRotation(-20);
    Selected_Dana = d;
    Tool_Hint->setVisible(false);
    Tool_Hint->setPosition(Shower_Menu->position());
    // Only the first choice flies the packet in and shows bed 1's hint. Later choices swap the
    // picture and keep the packet where it is, so a half-sown garden does not start over.
    if (Dana_Started == 0) {
        Dana_Started = 1;
        Kyara_Hint[1]->setVisible(true);
        Tool_Entry_Effect(Dana_Sprite);
    }
}

// ---- finishing a step

void Plantation_View::finishStep(qm::Menu* next, qm::Node* tool) {
    // Set first, so further touches no longer reach the finished tool.
    Tool_Number = kBetweenSteps;
    Particle(0);
    Desable_Tool_Panel(0);
    // The first packet's menu stands for the whole seed step, so passing it opens every packet.
    if (next == Dana_Menu[1])
        for (int d = 1; d <= kSeedTypes; ++d)
            Enable_Tool_Panel(Dana_Menu[d]);
    else
        Enable_Tool_Panel(next);
    if (next) Tool_Hint->setVisible(true);
    if (tool) sendToolAway(*tool);
}

void Plantation_View::sendToolAway(qm::Node& tool) {
    // Clears swings, an unfinished entry flight and endless frame loops before the exit flight,
    // which keeps the tool's height and ends at twice the window's width.
    tool.stopAllActions();
    flyTool(tool, {2 * winSize().width, tool.position().y}, Flight::BackInOut, kFlySec);
}

void Plantation_View::showHintAfter(int bed, float sec) {
    after(*Kyara_Hint[bed], sec, qm::show());
}

void Plantation_View::moveHintOntoBed(int bed) {
    Kyara_Hint[bed]->setPosition(Kyaro[bed]->position());
}

// ---- touches

bool Plantation_View::onTouchBegan(const qm::Touch& touch) {
    const Vec2 at = touch.location;
    // Digger and watering can have no case because they act on drags. raysTapped runs whatever the
    // tool, and does nothing while the rays are hidden.
    switch (Tool_Number) {
    case kGrassCutter:
        cutterTapped(at);
        break;
    case kAxe:
        axeTapped(at);
        break;
    case kPitMaker:
        pitMakerTapped(at);
        break;
    case kSeeds:
        seedsTapped(at);
        break;
    default:
        break;
    }
    raysTapped(at);
    return true;
}

void Plantation_View::onTouchMoved(const qm::Touch& touch) {
    const Vec2 at = touch.location;
    // An entry flight left running would keep moving the tool away from the finger. Only the
    // tagged flight is stopped, so a swing plays on; between steps there is no tool and nothing to
    // stop.
    if (qm::Sprite* tool = toolSprite(Tool_Number)) tool->stopActionByTag(kEntryActionTag);
    switch (Tool_Number) {
    case kGrassCutter:
        cutterMoved(at);
        break;
    case kAxe:
        axeMoved(at);
        break;
    case kDigger:
        diggerMoved(at);
        break;
    case kPitMaker:
        pitMakerMoved(at);
        break;
    case kSeeds:
        seedsMoved(at);
        break;
    case kWateringCan:
        canMoved(at);
        break;
    default:
        break;
    }
}

void Plantation_View::onTouchEnded(const qm::Touch&) {
    // Moving off a bed does not stop the loop; lifting the finger or finishing the bed's work
    // does.
    stopRubbingSound();
}
