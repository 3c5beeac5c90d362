#include "game/activities/carriage/Princess_Baggi_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Easing.h"
#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/carriage/CarriageDirtPoints.h"
#include "game/app/SceneFactories.h"
#include "game/kit/Celebration.h"
#include "game/kit/ClearLayer.h"
#include "game/kit/EraseReveal.h"
#include "game/kit/FileNames.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"
#include "game/kit/ToolGrip.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

using qm::Vec2;
using View = Princess_Baggi_View;

// ---- z-orders of the scene layer
constexpr int kLookZ = 0; // the holder of the background and the carriage
constexpr int kBackgroundZ = 0;
constexpr int kCarriageZ = 1;
constexpr int kPieceZ = 10; // grass proxies, plate
constexpr int kMaskZ = 30;  // over the carriage, under the tools
constexpr int kToolZ = 100; // tools, buttons, hints, the carried grass
constexpr int kTweezersZ = 300;
constexpr int kPlateGrassZ = 200;
constexpr int kProbeZ = 1000;
constexpr int kPopupZ = 1000;
constexpr int kDirtPointZ = 2000;
// Every carriage part shares one z-order: they cover each other in the
// order they are added.
constexpr int kPartZ = 10;
constexpr int kPopupPartZ = 10;

// The carriage layer: near-transparent, so only its children show.
constexpr qm::Color4B kClearLayerColour{123, 23, 22, 2};
constexpr float kCarriageStartScale = 0.6f;
constexpr float kCarriageZoomScale = 0.95f;
constexpr Vec2 kCarriageZoomMove{110, 100};
constexpr float kZoomSec = 1.0f;

// ---- carriage parts, layer points as offsets from the centre (dx, dy) or,
// marked absolute, (dx from the centre x, y from the bottom).
struct LayerAt {
    float dx, dy;
    bool absoluteY = false;
};
constexpr LayerAt kBackWheelAt{-290, -90};
// The jacks stand under the front wheels' hubs, in front of the wheels, held
// by the saddle at their top: they lift the axle the child then mends.
constexpr Vec2 kJackAnchor{0.5f, 1.0f};
constexpr LayerAt kBodyAt{-212, 41};
constexpr LayerAt kFrontWheelAt[2] = {{-408, 163, true}, {-1, -174}};
constexpr LayerAt kWheelGrassAt[View::kGrassCount] = {
    {67, -77}, {87, 191, true}, {-452, -142}, {-465, 138, true}, {-381, -171}};
constexpr LayerAt kGlassAt[View::kGlassCount] = {{-433, 88}, {-376, 45}, {-100, 59}, {-57, 90}};
constexpr LayerAt kCurtainAt{-231, 18};
constexpr LayerAt kDoorAt{-229, 16};
constexpr LayerAt kDoorOpenAt{-98, 27};
constexpr LayerAt kCarriageDustAt{-253, 47};
// Grass and glass are first put where wheel 2 is, then moved to their places.
constexpr LayerAt kPieceFirstAt{-1, -174};

// ---- scene items, offsets from the window centre
constexpr Vec2 kGrassProxyAt[View::kGrassCount] = {
    {175, 27}, {194, -83}, {-319, -31}, {-333, -133}, {-249, -60}};
constexpr Vec2 kGlassHintAt[View::kGlassCount] = {{-310, 190}, {-247, 123}, {1, 181}, {69, 151}};
// The plate rests on the road under the zoomed carriage, between its wheels;
// the grass lies on it at these offsets from its centre.
constexpr Vec2 kPlateAt{-100, -300};
constexpr Vec2 kPlateGrassOnPlate[View::kGrassCount] = {{68, 5}, {-82, -4}, {47, 7}, {-52, 11}, {4, -3}};
constexpr float kPlateWaitDx = 500; // waits right of the window at its own height
constexpr Vec2 kPiecesGone{5000, 5000};
constexpr float kPiecesGoneSec = 2.0f;
constexpr float kHintPulseSec = 0.5f;
constexpr float kHintSmallScale = 0.5f;

// ---- tools
constexpr float kButtonDx = 400;
constexpr float kButtonTopGap = 100; // y = H - 100, H - 220, ...
constexpr float kButtonStep = 120;
constexpr uint8_t kButtonDimmed = 150;
constexpr Vec2 kToolWait{-500, 16};   // (-500, H/2 + 16)
constexpr Vec2 kHoseWait{-1000, 256}; // (-1000, H/2 + 256)
constexpr Vec2 kJetFromHose{-30, 170};
constexpr Vec2 kToolReadyLeft{-380, 11}; // jack and hose wait left of the carriage
constexpr Vec2 kToolReadyRight{380, 11};
constexpr float kToolReadySec = 1.0f;
constexpr int kReadyFlightTag = 7;
constexpr Vec2 kHoseAnchor{0.8f, 0.97f};
constexpr Vec2 kWrenchAnchor{1, 0};
constexpr float kJetFrameSec = 0.2f;
constexpr float kHoseOutDx = 1000;
constexpr float kToolOutDx = 500;

constexpr ToolGrip kJackGrip{{0, 0}, {0, 0}};
constexpr ToolGrip kHoseGrip{{0, 0}, {170, 50}};
constexpr Vec2 kJetFromTouch{140, 30};
constexpr float kHoseProbeScale = 3;
constexpr float kBrushScale = 5;
constexpr ToolGrip kTweezersGrip{{-30, 5}, {-80, 7}};
constexpr ToolGrip kGlassToolGrip{{0, 0}, {-10, 50}};
constexpr int kDirtLeftUncovered = 10;

// ---- wheels
constexpr Vec2 kWrenchOnWheel[2] = {{-196, -147}, {205, -100}};
constexpr float kWrenchToWheelSec = 0.5f;
constexpr float kWrenchTurnSec = 0.2f;
constexpr float kWrenchTurnDeg = 45;
constexpr float kWheelPictureSec = 2.2f;
constexpr float kWheelsDoneSec = 3.0f;
constexpr float kWrenchLeavesSec = 1.7f;
constexpr uint8_t kJackUnfixed = 255;
constexpr uint8_t kJackFixed = 254;
constexpr uint8_t kHintOn = 255;
constexpr uint8_t kHintUsed = 254;
constexpr float kSplinterFadeSec = 0.3f;

// ---- timers
constexpr float kJackParticleSec = 2.0f;
constexpr float kHoseParticleSec = 1.0f;

// ---- the popup, offsets from the centre x and heights above the bottom
// where marked absolute.
constexpr float kPopupSec = 1.0f;
constexpr float kPopupPeriod = 0.3f;
constexpr float kDimScale = 5;
constexpr uint8_t kDimOpacity = 150;
constexpr Vec2 kClothAt{0, -90};
constexpr Vec2 kSeamAt{-66, -155};
constexpr Vec2 kTearAt[View::kTearCount] = {{2, -130}, {-11, -136}, {-28, -140}, {-58, -140}};
constexpr Vec2 kHandStart[2] = {{-221, 38}, {20, 12}}; // (centre x + dx, y)
constexpr float kHandMoveSec = 0.25f;
constexpr float kHandsHideSec = 1.0f;
constexpr float kSewnParticleSec = 2.5f;
constexpr float kPopupClosesAfterSec = 3.0f;
constexpr float kReplaceSceneSec = 5.0f;
constexpr float kHandOverFadeSec = 0.3f;

// What each tap of the sewing does: the tear it hides (1-4, 0 none) and where
// the hands go ((centre x + dx, y); `moves` false leaves a hand where it is).
struct Stitch {
    int tear;
    bool hand2Moves;
    Vec2 hand2;
    bool hand1Moves;
    Vec2 hand1;
};
constexpr Stitch kStitches[View::kSewingTapsNeeded] = {
    {4, true, {2, 101}, false, {}},        {0, true, {43, 17}, false, {}},
    {3, true, {56, 85}, true, {-144, 50}}, {0, true, {95, 17}, false, {}},
    {2, true, {110, 104}, false, {}},      {0, true, {120, 17}, true, {-103, 61}},
    {1, true, {130, 130}, false, {}},
};

} // namespace

Vec2 View::fromCentre(Vec2 d) const {
    return windowCentre() + d;
}

bool View::init() {
    Carriage_Look = addChild(qm::Node::create(), kLookZ);
    Flat_Look = addFlatLook(*this, winSize(), kLookZ);
    auto bg = qm::Sprite::create("Princess_Baggi_View_Bg.jpg");
    bg->setPosition(windowCentre());
    Background = Carriage_Look->addChild(std::move(bg), kBackgroundZ);

    auto probe = qm::Sprite::create("Pimpal.png");
    probe->setPosition(windowCentre());
    // Only its box is used: the working area of the tool in hand.
    probe->setVisible(false);
    Contact_Probe = addChild(std::move(probe), kProbeZ);

    Create_World(0);
    Create_Character(0);
    Create_Tool_Panel(0);

    Desable_Tool_Panel();
    Enable_Tool_Panel(kJack);
    Active_Tool = kNoTool;
    Stage = kStageBuilt;

    Mask_Texture = addEraseMask(*this, winSize(), kMaskZ);
    Eraser_Brush = addEraserBrush(*this);

    // ---- the curtain popup, closed (scale 0) until the curtain is tapped
    const qm::Size win = winSize();
    auto popup = std::make_unique<ClearLayer>(kClearLayerColour, win);
    popup->setPosition(0, 0);
    popup->setScale(0);
    // Hidden as well as closed: an invisible ancestor makes the dim
    // background's menu blind.
    popup->setVisible(false);
    Curtain_Popup = addChild(std::move(popup), kPopupZ);

    auto dim = qm::MenuItemImage::create("black_bg.png", "black_bg.png",
                                         [this](qm::MenuItemImage* b) { PaddoBg_clicked(b); });
    dim->setScale(kDimScale);
    dim->setOpacity(kDimOpacity);
    Popup_Background = dim.get();
    auto dimMenu = qm::Menu::createWithItem(std::move(dim));
    dimMenu->setPosition(windowCentre());
    Curtain_Popup->addChild(std::move(dimMenu), 0);

    auto part = [this](const std::string& file, Vec2 at) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return Curtain_Popup->addChild(std::move(s), kPopupPartZ);
    };
    const float cx = win.width / 2;
    Popup_Panel = part("Princess_Baggi_View_PaddoPopup.png", windowCentre());
    Popup_Cloth = part("Princess_Baggi_View_PaddoCloth.png", fromCentre(kClothAt));
    Sewn_Seam = part("Princess_Baggi_View_Sivelu_1.png", fromCentre(kSeamAt));
    for (int i = 0; i < kTearCount; ++i)
        Tears[size_t(i)] = part(numbered("Princess_Baggi_View_Fatelu_%d.png", i + 1), fromCentre(kTearAt[i]));
    for (int i = 0; i < 2; ++i)
        Hands[size_t(i)] =
            part(numbered("Princess_Baggi_View_Hand_%d.png", i + 1), {cx + kHandStart[i].x, kHandStart[i].y});
    return true;
}

void View::Create_World(float) {
    const qm::Size win = winSize();
    std::vector<Vec2> at;
    at.reserve(std::size(kCarriageDirtPoints));
    for (const DirtPointAt& p : kCarriageDirtPoints)
        at.push_back(p.fromTop ? Vec2{win.width / 2 + p.dx, win.height - p.dy} : fromCentre({p.dx, p.dy}));
    Dirt_Points.lay(*this, at, {3 * win.width / 1024, 3 * win.height / 768}, kDirtPointZ);
}

void View::Create_Character(float) {
    const qm::Size win = winSize();
    auto layer = std::make_unique<ClearLayer>(kClearLayerColour, win);
    layer->setPosition(0, 0);
    layer->setScale(kCarriageStartScale);
    Carriage_Layer = Carriage_Look->addChild(std::move(layer), kCarriageZ);

    auto layerPoint = [&](LayerAt a) {
        return a.absoluteY ? Vec2{win.width / 2 + a.dx, a.dy} : fromCentre({a.dx, a.dy});
    };
    auto part = [&](const std::string& file, LayerAt a) {
        auto s = qm::Sprite::create(file);
        s->setPosition(layerPoint(a));
        return Carriage_Layer->addChild(std::move(s), kPartZ);
    };
    auto scenePiece = [this](const std::string& file, Vec2 at, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return addChild(std::move(s), z);
    };

    Back_Wheel = part("Princess_Baggi_View_BackWheel.png", kBackWheelAt);
    Carriage_Body = part("Princess_Baggi_View_Baggi.png", kBodyAt);
    Front_Wheels[0] = part("Princess_Baggi_View_FrontWheel_1.png", kFrontWheelAt[0]);
    Front_Wheels[1] = part("Princess_Baggi_View_FrontWheel_2.png", kFrontWheelAt[1]);
    // After the wheels, so that they stand in front of them; before the grass,
    // which stays on top until it is picked.
    for (int i = 0; i < 2; ++i) {
        Wheel_Jacks[size_t(i)] = part("Princess_Baggi_View_Tool_1.png", kFrontWheelAt[i]);
        Wheel_Jacks[size_t(i)]->setAnchorPoint(kJackAnchor);
        Wheel_Jacks[size_t(i)]->setVisible(false);
        Wheel_Jacks[size_t(i)]->setOpacity(kJackUnfixed);
    }

    for (int i = 0; i < kGrassCount; ++i) {
        const std::string file = numbered("Princess_Baggi_View_WheelGrass_%d.png", i + 1);
        Wheel_Grass[size_t(i)] = part(file, kPieceFirstAt);
        Wheel_Grass[size_t(i)]->setPosition(layerPoint(kWheelGrassAt[i]));
        Wheel_Grass[size_t(i)]->setTag(kPieceLying);
        Grass_Proxies[size_t(i)] = scenePiece(file, fromCentre(kGrassProxyAt[i]), kPieceZ);
        Grass_Proxies[size_t(i)]->setVisible(false);
    }
    Grass_Pieces.add(Grass_Proxies);

    for (int i = 0; i < kGlassCount; ++i) {
        Glass[size_t(i)] = part(numbered("Princess_Baggi_View_Kach_%d.png", i + 1), kPieceFirstAt);
        Glass[size_t(i)]->setPosition(layerPoint(kGlassAt[i]));
        qm::Sprite* hint = scenePiece("Plantation_View_Tool_HINT.png", fromCentre(kGlassHintAt[i]), kToolZ);
        hint->setVisible(false);
        hint->setOpacity(kHintOn);
        hint->runAction(qm::repeatForever(
            qm::sequence(qm::scaleTo(kHintPulseSec, kHintSmallScale), qm::scaleTo(kHintPulseSec, 1.0f))));
        Glass_Hints[size_t(i)] = hint;
    }

    Curtain = part("Princess_Baggi_View_Paddo.png", kCurtainAt);
    Curtain_Dust = part("Princess_Baggi_View_PaddoDust.png", kCurtainAt);
    Door = part("Princess_Baggi_View_BaggiDoorClose.png", kDoorAt);
    Carriage_Dust = part("Princess_Baggi_View_BaggiDust.png", kCarriageDustAt);

    Plate = scenePiece("PrincessPetCare_View_Kach_Chipiyo_Plate.png",
                       {win.width + kPlateWaitDx, fromCentre(kPlateAt).y}, kPieceZ);
    for (int i = 0; i < kGrassCount; ++i) {
        Plate_Grass[size_t(i)] = scenePiece(numbered("Princess_Baggi_View_WheelGrass_%d.png", i + 1),
                                            fromCentre(kPlateAt) + kPlateGrassOnPlate[i], kPlateGrassZ);
        Plate_Grass[size_t(i)]->setVisible(false);
    }
}

void View::Create_Tool_Panel(float) {
    const qm::Size win = winSize();
    for (int t = kJack; t <= kToolCount; ++t) {
        const std::string file = numbered("Princess_Baggi_View_Tool_%d.png", t);
        auto button =
            qm::MenuItemImage::create(file, file, [this](qm::MenuItemImage* b) { Tool_clicked(b); });
        button->setTag(t);
        Tool_Buttons[size_t(t)] = button.get();
        auto menu = qm::Menu::createWithItem(std::move(button));
        menu->setPosition(win.width / 2 + kButtonDx, win.height - kButtonTopGap - kButtonStep * float(t - 1));
        Tool_Menus[size_t(t)] = addChild(std::move(menu), kToolZ);
    }

    auto tool = [this](const std::string& file, Vec2 at, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return addChild(std::move(s), z);
    };
    const Vec2 wait{kToolWait.x, win.height / 2 + kToolWait.y};
    Tool_Sprites[kJack] = tool("Princess_Baggi_View_Tool_1.png", wait, kToolZ);
    const Vec2 hoseWait{kHoseWait.x, win.height / 2 + kHoseWait.y};
    Tool_Sprites[kHose] = tool("Princess_Baggi_View_MovingWaterPipe.png", hoseWait, kToolZ);
    Tool_Sprites[kHose]->setAnchorPoint(kHoseAnchor);
    Water_Jet = tool("Princess_Baggi_View_WaterAnim_1.png", hoseWait + kJetFromHose, kToolZ);
    Water_Jet->runAction(qm::repeatForever(qm::animate(qm::Animation::fromFiles(
        {"Princess_Baggi_View_WaterAnim_1.png", "Princess_Baggi_View_WaterAnim_2.png",
         "Princess_Baggi_View_WaterAnim_3.png"},
        kJetFrameSec))));
    Tool_Sprites[kTweezers] = tool("Princess_Baggi_View_Tool_3.png", wait, kTweezersZ);
    Carried_Grass = tool("Princess_Baggi_View_Tool_3.png", wait, kToolZ);
    Carried_Grass->setVisible(false);
    Tool_Sprites[kGlassTool] = tool("Princess_Baggi_View_Tool_4.png", wait, kToolZ);
    Tool_Sprites[kWrench] = tool("Princess_Baggi_View_Tool_5.png", wait, kToolZ);
    Tool_Sprites[kWrench]->setAnchorPoint(kWrenchAnchor);
}

void View::Desable_Tool_Panel() {
    for (int t = kJack; t <= kToolCount; ++t) {
        Tool_Buttons[size_t(t)]->setOpacity(kButtonDimmed);
        Tool_Menus[size_t(t)]->setEnabled(false);
    }
}

void View::Enable_Tool_Panel(int tool) {
    for (int t = kJack; t <= kToolCount; ++t) {
        if (Tool_Buttons[size_t(t)]->tag() != tool) continue;
        Tool_Buttons[size_t(t)]->setOpacity(255);
        Tool_Menus[size_t(t)]->setEnabled(true);
    }
}

void View::Tool_clicked(qm::Node* button) {
    const int n = button ? button->tag() : 0;
    if (n >= kJack && n <= kToolCount) {
        Active_Tool = n;
        const Vec2 ready = fromCentre(n <= kHose ? kToolReadyLeft : kToolReadyRight);
        flyTool(*Tool_Sprites[size_t(n)], ready, Flight::BackInOut, kToolReadySec)->setTag(kReadyFlightTag);
        if (n == kTweezers) flyTool(*Plate, fromCentre(kPlateAt), Flight::BackInOut, kToolReadySec);
        if (n == kGlassTool)
            for (qm::Sprite* h : Glass_Hints)
                h->setVisible(true);
        if (n == kHose) setMask();
    }
    Desable_Tool_Panel();
}

void View::setMask() {
    if (Active_Tool != kHose) return;
    // The hose's button lights up as the zoom begins; a tap within that
    // second would freeze a half-zoomed carriage in the snapshot while the
    // live one goes on growing under it. The zoom is finished first.
    if (Carriage_Layer->numberOfRunningActions() > 0) {
        Carriage_Layer->stopAllActions();
        Carriage_Layer->setScale(kCarriageZoomScale);
        Carriage_Layer->setPosition(kCarriageZoomMove);
    }
    qm::Node* const drawn[] = {Background, Carriage_Layer};
    snapshotIntoMask(*Mask_Texture, drawn);
    Carriage_Dust->setVisible(false);
    // Nothing under the mask moves until the wash is done.
    flattenCarriage();
}

qm::Rect View::shownBox(const qm::Node& part) const {
    const qm::Affine layerToScene = worldTransform().inverse() * Carriage_Layer->worldTransform();
    return layerToScene.applyRect(part.boundingBox());
}

bool View::carriageStandsStill() const {
    if (Carriage_Layer->numberOfRunningActions() > 0) return false;
    for (const auto& part : Carriage_Layer->children())
        if (part->isVisible() && part->numberOfRunningActions() > 0) return false;
    return true;
}

void View::flattenCarriage() {
    if (carriageStandsStill()) flattenLook(*Flat_Look, *Carriage_Look);
}

void View::unflattenCarriage() {
    unflattenLook(*Flat_Look, *Carriage_Look);
}

bool View::onTouchBegan(const qm::Touch& touch) {
    const Vec2 p = Carriage_Layer->convertToNodeSpace(touch.location);
    if (Stage == kStageRepaired && Curtain->boundingBox().containsPoint(p)) openCurtainPopup();
    return true;
}

void View::onTouchMoved(const qm::Touch& touch) {
    if (Active_Tool < kJack || Active_Tool > kToolCount) return;
    // A drag takes the tool out of its flight to the ready place: from then
    // on it follows the finger (the wrench's turns on a wheel keep running).
    Tool_Sprites[size_t(Active_Tool)]->stopActionByTag(kReadyFlightTag);
    switch (Active_Tool) {
    case kJack:
        moveJack(touch.location);
        break;
    case kHose:
        moveHose(touch);
        break;
    case kTweezers:
        moveTweezers(touch.location);
        break;
    case kGlassTool:
        moveGlassTool(touch.location);
        break;
    case kWrench:
        moveWrench(touch.location);
        break;
    default:
        break;
    }
}

void View::onTouchEnded(const qm::Touch&) {
    stopRubbingSound();
}

// ---- 1: the jack under front wheel 2

void View::moveJack(Vec2 t) {
    Contact_Probe->setScale(1);
    holdTool(*Tool_Sprites[kJack], *Contact_Probe, t, kJackGrip);
    if (!Contact_Probe->boundingBox().intersectsRect(shownBox(*Front_Wheels[1]))) return;
    Active_Tool = kBetweenSteps;
    Tool_Sprites[kJack]->setVisible(false);
    for (qm::Sprite* j : Wheel_Jacks)
        j->setVisible(true);
    Carriage_Layer->runAction(
        qm::spawn(qm::scaleTo(kZoomSec, kCarriageZoomScale), qm::moveBy(kZoomSec, kCarriageZoomMove)));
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

    eraseStroke(*Mask_Texture, *Eraser_Brush, touch, kHoseGrip.probe, kBrushScale);

    const bool done = Dirt_Points.cover(Contact_Probe->boundingBox(), Dirt_Point_Count - kDirtLeftUncovered,
                                        [](qm::Sprite&) { startRubbingSound("Shower_Sound.mp3"); });
    if (!done) return;
    Active_Tool = kBetweenSteps;
    stopRubbingSound();
    // The next steps change the carriage's parts.
    unflattenCarriage();
    // The dust stays hidden; what is left of the dusty snapshot goes.
    clearMask(*Mask_Texture);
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
    const bool flat = Flat_Look->isVisible();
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
    const bool flat = Flat_Look->isVisible();
    unflattenCarriage();
    Curtain_Dust->setVisible(false);
    if (flat) flattenCarriage();
    scheduleOnce(
        "Particle", [this](float dt) { Particle(dt); }, kSewnParticleSec);
    Curtain_Popup->runAction(qm::sequence(qm::delay(kPopupClosesAfterSec),
                                          qm::easeElasticIn(qm::scaleTo(kPopupSec, 0.0f), kPopupPeriod),
                                          qm::hide()));
    scheduleOnce(
        "Replace_scene", [this](float dt) { Replace_scene(dt); }, kReplaceSceneSec);
}

void View::Replace_scene(float) {
    // Until the decoration scene is registered there is nowhere to go: the
    // finished carriage stays on screen.
    auto next = makeSceneNamed(frames::Princess_BaggiDressUp_View.name);
    if (!next) return;
    qm::Director::current()->replaceScene(qm::TransitionFade::create(kHandOverFadeSec, std::move(next)));
}
