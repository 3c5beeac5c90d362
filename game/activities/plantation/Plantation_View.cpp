#include "game/activities/plantation/Plantation_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/core/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/kit/Celebration.h"
#include "game/kit/FileNames.h"
#include "game/kit/RubAway.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"

#include <cmath>
#include <string>

namespace {

using qm::Vec2;

constexpr int kUntouched = 1;
constexpr int kMarked = 2;
constexpr int kDone = 3;

constexpr int kCloud1Z = 5;
constexpr int kCloud2Z = 10;
constexpr int kButtonZ = 100;

// The entry flight is tagged so the first drag can take the tool out of it
// without stopping a swing or a cutting animation.
constexpr int kEntryActionTag = 41;

constexpr float kFlySec = 1.0f;
constexpr float kFirstBedHintSec = 1.5f;
constexpr float kNextBedHintSec = 0.5f;
constexpr float kChopPauseSec = 0.6f;
constexpr float kDigPauseSec = 1.0f;
constexpr float kSowPauseSec = 1.0f;
constexpr float kSunLightSec = 2.0f;

constexpr const char* kTapSound = "Button_Tap.mp3";
constexpr const char* kCutterSound = "JadvaCutter.mp3";
constexpr const char* kChopSound = "Kuhadi_Sound.mp3";
constexpr const char* kShowerSound = "Shower_Sound.mp3";

constexpr const char* kTaskCompleteKey = "TaskComplete";
constexpr const char* kTouchEnableKey = "Set_Touch_Enable";
constexpr const char* kSunLightKey = "Generate_SunLight";

// Weeds as (dx from the window centre, dy from it); `absY` rows give y itself.
struct WeedAt {
    float dx, y;
    bool absY;
};
constexpr WeedAt kWeedAt[Plantation_View::kWeedCount] = {
    {-432, -18, false},  {-445, -112, false}, {-459, 185, true},   {-378, -151, false}, {-362, -55, false},
    {-304, 12, false},   {-302, -91, false},  {-317, -183, false}, {-207, -4, false},   {-240, -117, false},
    {-376, 154, true},   {-241, -189, false}, {-208, -48, false},  {-144, -81, false},  {-284, 150, true},
    {-156, -150, false}, {-128, 178, true},   {-40, -130, false},  {-72, -8, false},    {-164, 130, true},
};

// Per bed, offsets from the window centre; index = bed - 1.
constexpr Vec2 kBedAt[] = {{-381, -67}, {-160, -68}, {56, -69}, {272, -68}};
constexpr Vec2 kSeedsAt[] = {{-381, -57}, {-160, -58}, {56, -59}, {272, -58}};
constexpr Vec2 kSproutAt[] = {{-387, -67}, {-165, -68}, {50, -69}, {268, -68}};
constexpr Vec2 kPlantAt[] = {{-381, -106}, {-160, -104}, {57, -114}, {276, -97}};
// Where sowing seed type d puts plant d; index = d - 1.
constexpr Vec2 kPlantSownAt[] = {{-380, -106}, {-160, -104}, {57, -114}, {276, -114}};

// Panel buttons in the panel's space: x, and y as an offset from PH/2.
constexpr Vec2 kCutterButton{20, 0};
constexpr Vec2 kAxeButton{120, -20};
constexpr Vec2 kDiggerButton{260, -40};
constexpr Vec2 kPitMakerButton{360, -50};
constexpr Vec2 kCanButton{430, -20};
constexpr Vec2 kPacketButton[] = {{90, 60}, {180, 60}, {270, 60}, {360, 60}};
constexpr Vec2 kClipArtButton[] = {{130, 60}, {250, 60}, {370, 60}, {120, -40}, {260, -40}, {370, -40}};
constexpr Vec2 kClipArtWaiting{5000, -500};
constexpr float kOutOfSightY = -500;

// The panel's own place: from the right edge, absolute y.
constexpr float kPanelDx = -236;
constexpr float kPanelY = 83;
constexpr float kPanelHiddenY = -300;
// Where a chosen tool comes to rest: (W - 124, H/2 - 151).
constexpr Vec2 kToolRestFromEdge{-124, -151};
constexpr float kToolParkY = 83;

// The cutter is held at its handles, its blade box 70 points to the left;
// the can at its handle, its water falling left of and above the finger.
constexpr ToolGrip kCutterGrip{{0, 0}, {-70, 0}};
constexpr ToolGrip kCanGrip{{0, 0}, {-85, 45}};

// Clouds travel between (187, H - 135) and (W - 200, H - 135).
constexpr float kCloudLeftX = 187;
constexpr float kCloudRightDx = -200;
constexpr float kCloudDy = -135;
constexpr float kCloudTravelSec = 5.0f;

constexpr Vec2 kClipArtHighAt{-143, 53};
constexpr Vec2 kClipArtLowAt{-217, -180};
constexpr int kClipArtHigh = 3;

qm::Random& gameRandom() {
    return qm::Director::current()->random();
}

// Every grown sprout shows at the full scale; its growth ends exactly there,
// but the bed a can keeps passing over restarts its growth on every move, so
// a hair of float noise must not keep the step open.
bool fullyGrown(const qm::Sprite* sprout) {
    return std::fabs(sprout->scaleX() - Plantation_View::kSproutFullScale) < 1e-3f;
}

} // namespace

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
    Win_Width = int(win.width);
    Win_Height = int(win.height);
    SunLight_Bed = 1;
    Plant_Scale = 0.25f;

    auto bg = qm::Sprite::create("Plantation_View_BG.jpg");
    bg->setPosition(windowCentre());
    Background = addChild(std::move(bg), 0);

    Create_World(0);
    Create_Tool_Panel(0);
    Desable_Tool_Panel(0);
    Enable_Tool_Panel(JadvaCutter_Menu);
    return true;
}

void Plantation_View::Create_World(float) {
    const qm::Size win = winSize();
    const Vec2 c = windowCentre();
    auto add = [this](const std::string& file, Vec2 at, int z = 0) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        s->setTag(kUntouched);
        return addChild(std::move(s), z);
    };

    for (int k = 1; k <= kWeedCount; ++k) {
        const WeedAt& w = kWeedAt[k - 1];
        const int variant = int(gameRandom().next() % 3 + 1);
        Jadvu[k] =
            add(numbered("Plantation_View_Jadvu_%d.png", variant), {c.x + w.dx, w.absY ? w.y : c.y + w.y});
    }

    for (int i = 1; i <= kBedCount; ++i) {
        const Vec2 bed = c + kBedAt[i - 1];
        Kyaro[i] = add("Plantation_View_Kyaro.png", bed);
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
    Sun = Cloud_1->addChild(std::move(sun));
    Cloud_2 = add("Plantation_View_Cloud.png", cloudLeft, kCloud2Z);
    Cloud_2->setScale(1.5f);

    Sun->runAction(qm::repeatForever(qm::sequence(qm::moveBy(2, {120, 60}), qm::moveBy(2, {120, -60}),
                                                  qm::moveBy(2, {-120, 60}), qm::moveBy(2, {-120, -60}))));
    Sun->runAction(qm::repeatForever(qm::sequence(qm::rotateBy(4, 180), qm::rotateBy(4, -180))));

    for (int i = 1; i <= kBedCount; ++i)
        for (int j = 1; j <= kRaysPerBed; ++j) {
            Sun_Ray[i][j] = add("Plantation_View_Sun.png", cloudLeft);
            Sun_Ray[i][j]->setScale(0.5f);
            Sun_Ray[i][j]->setVisible(false);
        }

    auto travel = [&] {
        return qm::repeatForever(
            qm::sequence(qm::moveTo(kCloudTravelSec, cloudRight), qm::moveTo(kCloudTravelSec, cloudLeft)));
    };
    for (int i = 1; i <= kBedCount; ++i)
        for (int j = 1; j <= kRaysPerBed; ++j)
            Sun_Ray[i][j]->runAction(travel());
    Cloud_1->runAction(travel());
    Cloud_2->runAction(travel());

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
    auto inPanel = [half](Vec2 p) { return Vec2{p.x, half + p.y}; };

    using Handler = void (Plantation_View::*)(qm::Node*);
    auto button = [&](const std::string& image, Handler h, Vec2 at, int tag, qm::MenuItemImage*& item) {
        auto it = qm::MenuItemImage::create(image, image, [this, h](qm::MenuItemImage* b) { (this->*h)(b); });
        it->setTag(tag);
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

void Plantation_View::Tool_Entry_Effect(qm::Node* tool) {
    const qm::Size win = winSize();
    tool->stopActionByTag(kEntryActionTag);
    flyToolIn(*tool, {win.width + kToolRestFromEdge.x, win.height / 2 + kToolRestFromEdge.y}, kFlySec)
        ->setTag(kEntryActionTag);
}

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

void Plantation_View::chooseTool(int tool, qm::Node* itemToHide) {
    playSoundOnce(kTapSound);
    Tool_Number = tool;
    Desable_Tool_Panel(0);
    itemToHide->setVisible(false);

    if (tool == kDigger) {
        Kyara_Hint[1]->setVisible(true);
        Kyara_Grass[1]->setTag(kMarked);
    } else if (tool == kPitMaker || tool == kWateringCan) {
        Kyara_Hint[1]->setVisible(true);
    }
    Tool_Entry_Effect(toolSprite(tool));

    Tool_Hint->setVisible(false);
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
    if (Dana_Started == 0) {
        Dana_Started = 1;
        Kyara_Hint[1]->setVisible(true);
        Tool_Entry_Effect(Dana_Sprite);
    }
}

// ---- finishing a step

void Plantation_View::finishStep(qm::Menu* next, qm::Node* tool) {
    Tool_Number = kBetweenSteps;
    Particle(0);
    Desable_Tool_Panel(0);
    if (next == Dana_Menu[1])
        for (int d = 1; d <= kSeedTypes; ++d)
            Enable_Tool_Panel(Dana_Menu[d]);
    else
        Enable_Tool_Panel(next);
    if (next) Tool_Hint->setVisible(true);
    if (tool) sendToolAway(*tool);
}

void Plantation_View::sendToolAway(qm::Node& tool) {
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
    stopRubbingSound();
}

// ---- grass cutter: a sweep marks the weeds under the blade, a tap cuts them

void Plantation_View::cutterMoved(Vec2 at) {
    holdTool(*JadvaCutter_Sprite, *Pimpal_Sprite, at, kCutterGrip);
    const qm::Rect blade = Pimpal_Sprite->boundingBox();
    for (int k = 1; k <= kWeedCount; ++k)
        if (Jadvu[k]->tag() == kUntouched && blade.intersectsRect(Jadvu[k]->boundingBox()))
            Jadvu[k]->setTag(kMarked);
}

void Plantation_View::cutterTapped(Vec2 at) {
    if (!JadvaCutter_Sprite->boundingBox().containsPoint(at)) return;
    const qm::Rect blade = Pimpal_Sprite->boundingBox();
    for (int k = 1; k <= kWeedCount; ++k) {
        qm::Sprite* weed = Jadvu[k];
        if (weed->tag() != kMarked || !blade.intersectsRect(weed->boundingBox())) continue;
        weed->setTag(kDone);
        weed->runAction(qm::spawn(qm::fadeOut(1), qm::moveBy(1, {0, 10}), qm::rotateBy(1, 45)));
        ++Grass_Cut_Count;
        JadvaCutter_Sprite->runAction(qm::animate(qm::Animation::fromFiles(
            {"Plantation_View_Jadva_Cutter_1.png", "Plantation_View_Jadva_Cutter_2.png"}, 0.2f)));
        playSoundOnce(kCutterSound);
        if (Grass_Cut_Count == kWeedCount) {
            finishStep(Kuhadi_Menu, JadvaCutter_Sprite);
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

void Plantation_View::axeTapped(Vec2 at) {
    const qm::Rect axe = Kuhadi_Sprite->boundingBox();
    if (!axe.containsPoint(at)) return;
    for (int i = 1; i <= kBedCount; ++i) {
        if (!axe.intersectsRect(Kyara_Hint[i]->boundingBox()) || !Kyara_Hint[i]->isVisible() ||
            Kyaro[i]->scaleX() >= 1.0f || Kyaro[i]->tag() != kMarked)
            continue;
        ++Axe_Chops;
        Axe_Progress = float(Axe_Chops) / kStrokesPerBed;
        playSoundOnce(kChopSound);
        pauseInput(kChopPauseSec);
        for (qm::Sprite* s : {Kyaro[i], Kyara_Grass[i]})
            s->runAction(qm::sequence(qm::delay(0.3f), qm::scaleTo(0.2f, Axe_Progress)));
        Kuhadi_Sprite->runAction(qm::sequence(qm::rotateTo(0.3f, 15), qm::rotateTo(0.5f, 0)));
        if (Axe_Chops < kStrokesPerBed) continue;

        Axe_Chops = 0;
        Axe_Progress = 0;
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
uint32_t rayRange(int width) {
    return uint32_t(std::max(1, width - 2 * rayMargin(width) + 1));
}
} // namespace

void Plantation_View::Generate_SunLight(float) {
    if (SunLight_Bed < 1 || SunLight_Bed > kBedCount) return;
    qm::Random& r = gameRandom();
    for (int j = 1; j <= kRaysPerBed; ++j) {
        qm::Sprite* ray = Sun_Ray[SunLight_Bed][j];
        ray->stopAllActions();
        ray->setVisible(true);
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
    ClipArt_Use->setTexture(numbered("Plantation_View_ClipArt_Use_%d.png", c));
    ClipArt_Use->setPosition(windowCentre() + (c == kClipArtHigh ? kClipArtHighAt : kClipArtLowAt));
    ClipArt_Use->setVisible(true);
    Task_Point = ClipArt_Use->position();
    TaskComplete(0);
}
