/*
 * Builds the carriage scene and steers its touches. Background and carriage go into the reveal's
 * holder, so both can be shown as one flat picture; markers, plate, tools and popup are children
 * of the scene itself. A button press sets Active_Tool and flies the tool in, and drags then go to
 * that tool's step method, which in the end sets kBetweenSteps and, until the wrench is done,
 * lights the next button. Active_Tool therefore decides what a drag does, while Stage decides
 * whether a tap on the curtain opens the popup.
 */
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

Vec2 View::fromCentre(Vec2 d) const {
    return windowCentre() + d;
}

bool View::init() {
    // Has to come first: the background and Carriage_Layer are both added to reveal_.Look.
    reveal_.addLook(*this, winSize(), kLookZ);
    auto bg = qm::Sprite::create("Princess_Baggi_View_Bg.jpg");
    bg->setPosition(windowCentre());
    Background = reveal_.Look->addChild(std::move(bg), kBackgroundZ);

    auto probe = qm::Sprite::create("Pimpal.png");
    probe->setPosition(windowCentre());
    // Only its box is used: the working area of the tool in hand.
    probe->setVisible(false);
    Contact_Probe = addChild(std::move(probe), kProbeZ);
    preloadSound("Shower_Sound.mp3");

    Create_World(0);
    Create_Character(0);
    Create_Tool_Panel(0);

    // Needs the buttons and menus from Create_Tool_Panel, which both calls dereference. With
    // Active_Tool at kNoTool, drags do nothing until the jack's button is pressed.
    Desable_Tool_Panel();
    Enable_Tool_Panel(kJack);
    Active_Tool = kNoTool;
    Stage = kStageBuilt;

    reveal_.addMask(*this, winSize(), kMaskZ);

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

    // The parts share one z, so later ones stand in front: the tears are added after the seam and
    // cover it until PaddoBg_clicked hides them. As children of the popup they grow and shrink
    // with its scale.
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
    // A hand's y is absolute and only its x counts from the centre, the same convention
    // PaddoBg_clicked uses for its stitch targets.
    for (int i = 0; i < 2; ++i)
        Hands[size_t(i)] =
            part(numbered("Princess_Baggi_View_Hand_%d.png", i + 1), {cx + kHandStart[i].x, kHandStart[i].y});
    return true;
}

void View::Create_World(float) {
    const qm::Size win = winSize();
    std::vector<Vec2> at;
    at.reserve(std::size(kCarriageDirtPoints));
    // With fromTop, dy runs down from the top edge: in a window 768 high, dy 100 gives y 668.
    // Without it, dy runs up from the centre and gives 484.
    for (const DirtPointAt& p : kCarriageDirtPoints)
        at.push_back(p.fromTop ? Vec2{win.width / 2 + p.dx, win.height - p.dy} : fromCentre({p.dx, p.dy}));
    // The pair is 3 by 3 in a 1024 by 768 window and follows the window's size: 2048 by 768 gives
    // 6 by 3.
    Dirt_Points.lay(*this, at, {3 * win.width / 1024, 3 * win.height / 768}, kDirtPointZ);
}

// Pieces made with part() live in Carriage_Layer and zoom with it; those made with scenePiece()
// belong to the scene and keep their place and size. Parts share kPartZ, so the order of the calls
// is the order from back to front.
void View::Create_Character(float) {
    const qm::Size win = winSize();
    auto layer = std::make_unique<ClearLayer>(kClearLayerColour, win);
    layer->setPosition(0, 0);
    layer->setScale(kCarriageStartScale);
    Carriage_Layer = reveal_.Look->addChild(std::move(layer), kCarriageZ);

    // In a 1024 by 768 window an offset of {100, 50} becomes {612, 50} with absoluteY and {612,
    // 434} without.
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
        // Opacity doubles as the wheel's state: moveWrench accepts a jack only at kJackUnfixed,
        // and fixWheel sets kJackFixed so that the wheel is counted once. Changing a jack's
        // opacity for looks would break that.
        Wheel_Jacks[size_t(i)]->setOpacity(kJackUnfixed);
    }

    for (int i = 0; i < kGrassCount; ++i) {
        const std::string file = numbered("Princess_Baggi_View_WheelGrass_%d.png", i + 1);
        Wheel_Grass[size_t(i)] = part(file, kPieceFirstAt);
        Wheel_Grass[size_t(i)]->setPosition(layerPoint(kWheelGrassAt[i]));
        Wheel_Grass[size_t(i)]->setTag(kPieceLying);
        // Index i ties together the piece on the wheel, its proxy and its copy on the plate;
        // moveTweezers uses one index for all three.
        Grass_Proxies[size_t(i)] = scenePiece(file, fromCentre(kGrassProxyAt[i]), kPieceZ);
        Grass_Proxies[size_t(i)]->setVisible(false);
    }
    // After the loop, when the array holds the sprites instead of null pointers.
    Grass_Pieces.add(Grass_Proxies);

    for (int i = 0; i < kGlassCount; ++i) {
        Glass[size_t(i)] = part(numbered("Princess_Baggi_View_Kach_%d.png", i + 1), kPieceFirstAt);
        Glass[size_t(i)]->setPosition(layerPoint(kGlassAt[i]));
        qm::Sprite* hint = scenePiece("Plantation_View_Tool_HINT.png", fromCentre(kGlassHintAt[i]), kToolZ);
        hint->setVisible(false);
        // Also a flag: moveGlassTool skips a hint whose opacity is not kHintOn, so each pane is
        // counted once.
        hint->setOpacity(kHintOn);
        hint->runAction(qm::repeatForever(
            qm::sequence(qm::scaleTo(kHintPulseSec, kHintSmallScale), qm::scaleTo(kHintPulseSec, 1.0f))));
        Glass_Hints[size_t(i)] = hint;
    }

    Curtain = part("Princess_Baggi_View_Paddo.png", kCurtainAt);
    // Added after the curtain, at the same point, so it lies over it.
    Curtain_Dust = part("Princess_Baggi_View_PaddoDust.png", kCurtainAt);
    Door = part("Princess_Baggi_View_BaggiDoorClose.png", kDoorAt);
    Carriage_Dust = part("Princess_Baggi_View_BaggiDust.png", kCarriageDustAt);

    // Waits at its final height, so the flight started by Tool_clicked runs level.
    Plate = scenePiece("PrincessPetCare_View_Kach_Chipiyo_Plate.png",
                       {win.width + kPlateWaitDx, fromCentre(kPlateAt).y}, kPieceZ);
    for (int i = 0; i < kGrassCount; ++i) {
        // Already at the plate's final spot and not a child of the plate, so these pieces do not
        // travel with it. They stay hidden until moveTweezers drops the matching piece.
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
        // Tag, array index and tool number are the same value; Enable_Tool_Panel and Tool_clicked
        // rely on that.
        button->setTag(t);
        // The raw pointer is taken before the button moves into its menu, since the unique_ptr is
        // empty afterwards.
        Tool_Buttons[size_t(t)] = button.get();
        auto menu = qm::Menu::createWithItem(std::move(button));
        // Tool 1 is at the top and each next one a step lower, so tool 3 sits two steps below it.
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
    // A separate sprite, not a child of the hose, so moveHose has to place it and fly it out
    // itself. Its endless animation does not count in carriageStandsStill, which looks only at the
    // carriage layer and its parts.
    Water_Jet = tool("Princess_Baggi_View_WaterAnim_1.png", hoseWait + kJetFromHose, kToolZ);
    Water_Jet->runAction(qm::repeatForever(qm::animate(qm::Animation::fromFiles(
        {"Princess_Baggi_View_WaterAnim_1.png", "Princess_Baggi_View_WaterAnim_2.png",
         "Princess_Baggi_View_WaterAnim_3.png"},
        kJetFrameSec))));
    Tool_Sprites[kTweezers] = tool("Princess_Baggi_View_Tool_3.png", wait, kTweezersZ);
    // The first picture is a placeholder: moveTweezers sets the picked piece's texture before
    // showing the sprite.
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

// Leaves the other buttons as they are, so callers run Desable_Tool_Panel first to have just one
// lit. A number that matches no tag changes nothing.
void View::Enable_Tool_Panel(int tool) {
    for (int t = kJack; t <= kToolCount; ++t) {
        if (Tool_Buttons[size_t(t)]->tag() != tool) continue;
        Tool_Buttons[size_t(t)]->setOpacity(255);
        Tool_Menus[size_t(t)]->setEnabled(true);
    }
}

// A null sender gives 0, which selects no tool but still dims the panel.
void View::Tool_clicked(qm::Node* button) {
    const int n = button ? button->tag() : 0;
    if (n >= kJack && n <= kToolCount) {
        Active_Tool = n;
        // Jack and hose (1 and 2) go to the left ready place, tools 3 to 5 to the right one.
        const Vec2 ready = fromCentre(n <= kHose ? kToolReadyLeft : kToolReadyRight);
        // The tag lets onTouchMoved stop this flight alone and leave the tool's other actions
        // running.
        flyTool(*Tool_Sprites[size_t(n)], ready, Flight::BackInOut, kToolReadySec)->setTag(kReadyFlightTag);
        if (n == kTweezers) flyTool(*Plate, fromCentre(kPlateAt), Flight::BackInOut, kToolReadySec);
        if (n == kGlassTool)
            for (qm::Sprite* h : Glass_Hints)
                h->setVisible(true);
        // setMask returns at once unless Active_Tool is already kHose, so this has to follow the
        // assignment above.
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
        // This also drops the callback at the end of moveJack's sequence, which would have
        // scheduled the flattening.
        Carriage_Layer->stopAllActions();
        Carriage_Layer->setScale(kCarriageZoomScale);
        // The zoom's moveBy starts from {0, 0}, where Create_Character put the layer, so the
        // distance moved is also the final position.
        Carriage_Layer->setPosition(kCarriageZoomMove);
    }
    qm::Node* const drawn[] = {Background, Carriage_Layer};
    // Nothing under the mask moves until the wash is done.
    reveal_.start(
        drawn, [this] { Carriage_Dust->setVisible(false); }, carriageStandsStill());
}

// Goes from layer to world and then back into the scene's space. At the starting scale of 0.6, a
// box 100 wide comes out 60 wide.
qm::Rect View::shownBox(const qm::Node& part) const {
    const qm::Affine layerToScene = worldTransform().inverse() * Carriage_Layer->worldTransform();
    return layerToScene.applyRect(part.boundingBox());
}

// Hidden parts are ignored, so the delayed moves moveTweezers puts on picked grass do not count,
// while a visible splinter still fading out does.
bool View::carriageStandsStill() const {
    if (Carriage_Layer->numberOfRunningActions() > 0) return false;
    for (const auto& part : Carriage_Layer->children())
        if (part->isVisible() && part->numberOfRunningActions() > 0) return false;
    return true;
}

// Does nothing while a part is moving, and does not try again later by itself.
void View::flattenCarriage() {
    if (carriageStandsStill()) reveal_.flatten();
}

void View::unflattenCarriage() {
    reveal_.unflatten();
}

// Here the touch is carried into the layer's coordinates to meet the curtain's own box, the
// reverse of shownBox. Opening the popup changes Stage, so a second tap cannot open it again.
bool View::onTouchBegan(const qm::Touch& touch) {
    const Vec2 p = Carriage_Layer->convertToNodeSpace(touch.location);
    if (Stage == kStageRepaired && Curtain->boundingBox().containsPoint(p)) openCurtainPopup();
    return true;
}

void View::onTouchMoved(const qm::Touch& touch) {
    // Both kNoTool (0) and kBetweenSteps (100) fall outside 1 to 5, which also keeps the array
    // index below in range.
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

// Lifting the finger silences the shower sound that moveHose starts while points are being
// covered.
void View::onTouchEnded(const qm::Touch&) {
    stopRubbingSound();
}
