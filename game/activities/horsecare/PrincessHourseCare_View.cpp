/*
 * Runs a sequence of eleven tools, the first five cleaning a stable and the other six grooming a
 * horse. Active_Tool steers it: onTouchBegan sets it, onTouchMoved uses it to pick the work for
 * the drag, and the two finish methods set it to kBetweenSteps before sending in the next tool.
 * Stable work tests Contact_Probe against sprites, while grooming rubs a snapshot in reveal_ and
 * counts Dirt_Points. Delayed actions swap the scenery during the black fade. init must build the
 * world and the tools before the first tool can fly in, and Horse stays null until
 * Create_Character runs.
 */
#include "game/activities/horsecare/PrincessHourseCare_View.h"

#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/activities/horsecare/HorseCareDirtPoints.h"
#include "game/kit/BlackFade.h"
#include "game/kit/Celebration.h"
#include "game/kit/FileNames.h"
#include "game/kit/Reaction.h"
#include "game/kit/RubAway.h"
#include "game/kit/RubbingSound.h"
#include "game/kit/Sound.h"
#include "game/kit/Timing.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

using qm::Vec2;
using View = PrincessHourseCare_View;

// ---- z-orders: the stable's floor and wall under the grass, the horse under
// the snapshot, the snapshot under the tools, the dung over the tools.
constexpr int kBackZ = 0;
constexpr int kGrassZ = 1;
constexpr int kCartZ = 9;
constexpr int kStableZ = 10;
constexpr int kHorseZ = 10;
constexpr int kDirtPointZ = 20;
constexpr int kMaskZ = 30;
constexpr int kToolZ = 100;
constexpr int kDungZ = 101;
constexpr int kProbeZ = 1000;
constexpr int kBlackZ = 100000;

constexpr const char* kProbeImage = "PrincessHourseCare_View_Hint.png";
constexpr float kProbeScale = 0.7f;
constexpr float kBlackScale = 5;
constexpr float kBrushScale = 5;
constexpr float kDirtPointScale = 3;

// The tool slot: window centre + (300, -41).
constexpr Vec2 kSlotFromCentre{300, -41};
constexpr float kToolEntrySec = 1.0f;
// The pause and the flight add up: a tool after the first reaches the slot 2 + 1 = 3 s after the
// step before it ended, half a second after the stable leftovers have gone at 2.5 s.
constexpr float kToolPauseSec = 2.0f;
// Stable leftovers vanish under the black, 2.5 s after their step.
constexpr float kStableAwaySec = 2.5f;
constexpr float kStableAwayX = -500;
constexpr float kGroomingAwayDx = 500; // to W + 500
// Equal to kStableAwaySec, so the horse appears as the grass sack vanishes, and half a second
// before the leaf remover lands in the slot at 3 s.
constexpr float kCharacterSec = 2.5f;
constexpr float kCompletionSec = 5.0f;

// The horse's pictures, its layers in draw order, then its eye's.
constexpr const char* kHorseImage = "PrincessHourseCare_View_Character.png";
constexpr const char* kHorseDustImage = "PrincessHourseCare_View_Character_Dust.png";
constexpr const char* kHorseDust2Image = "PrincessHourseCare_View_Character-Dust-2.png";
constexpr const char* kHorseLeavesImage = "PrincessHourseCare_View_Character_Pandda.png";
constexpr const char* kHorseWaterImage = "PrincessHourseCare_View_Character_Water.png";
constexpr const char* kHorseFoamImage = "PrincessHourseCare_View_Character_SoapFin.png";
constexpr const char* kEyeClosedImage = "PrincessHourseCare_View_CharacterEyeClose.png";
constexpr const char* kEyeOpenImage = "PrincessHourseCare_View_CharacterEyeOPEN.png";
constexpr const char* kHorsePictures[] = {kHorseImage,       kHorseDustImage,  kHorseDust2Image,
                                          kHorseLeavesImage, kHorseWaterImage, kHorseFoamImage,
                                          kEyeClosedImage,   kEyeOpenImage};

// The bucket hangs at this angle whenever it is off the horse; over the horse moveGroomingTool
// turns it to 0.
constexpr float kBucketTiltDeg = 110;
constexpr float kEyeFrameSec = 0.02f;
// The open picture is repeated this often and the closed one shown once, so one blink cycle lasts
// 10 x 0.02 + 0.02 = 0.22 s.
constexpr int kEyeOpenFrames = 10;

// One row per tool, read when the panel is built, when the tool follows the finger and when its
// sound starts. For example, the dung picker touched at (500, 300) puts its sprite at (490, 300)
// and the probe at (470, 50), so the work happens well below the finger.
struct ToolInfo {
    const char* image;
    Vec2 spriteOffset; // tool sprite at touch + this
    Vec2 probeOffset;  // Contact_Probe at touch + this (on moves)
    float startDy;     // waits at H/2 + this, off screen right
    int z;
    const char* loop; // nullptr: no looping sound
};

// Index = tool number.
constexpr ToolInfo kTools[] = {
    {},
    {"PrincessHourseCare_View_GobarPicker.png", {-10, 0}, {-30, -250}, -41, kToolZ, nullptr},
    {"PrincessHourseCare_View_FloorCleaner.png", {-10, -40}, {-180, -110}, -41, kToolZ, "JadvaCutter.mp3"},
    {"PrincessHourseCare_View_SpiderWebCleaner.png", {20, -100}, {0, 110}, -41, kToolZ, "JadvaCutter.mp3"},
    {"PrincessHourseCare_View_WallDust_Cleaner.png", {}, {}, -41, kToolZ, "JadvaCutter.mp3"},
    {"PrincessHourseCare_View_GrassBori.png", {}, {-100, -100}, -41, kDungZ, "JadvaCutter.mp3"},
    {"PrincessHourseCare_View_Character_Pandda_Remover.png", {}, {}, -36, kToolZ, "JadvaCutter.mp3"},
    {"PrincessHourseCare_View_Character_Dust_Remover.png", {}, {}, -36, kToolZ, "JadvaCutter.mp3"},
    {"PrincessHourseCare_View_Character_Cleaner.png", {}, {}, -36, kToolZ, "JadvaCutter.mp3"},
    {"PrincessPetCare_View_Soap.png", {}, {}, -36, kToolZ, "Cream_playing.mp3"},
    {"PrincessHourseCare_View_WaterBalti.png", {}, {}, -36, kToolZ, "shower_playing.mp3"},
    {"PrincessHourseCare_View_Towel.png", {}, {}, -36, kToolZ, "towel_playing.mp3"},
};
// Eleven tools plus the empty row 0, which keeps the index equal to the tool number. A tool added
// to the enum without a row here stops the build.
static_assert(std::size(kTools) == View::kToolCount + 1);
// Create_World reads one table entry for each of the kDirtPointCount points, so the two sizes must
// match.
static_assert(kHorseCareDirtPoints.size() == View::kDirtPointCount);

// Where things lie: offsets from the window centre, or (dx from the centre,
// height above the bottom edge) where the stable's floor is meant.
struct Spot {
    Vec2 at;
    bool fromBottom;
};
constexpr Vec2 kCartAt{-355, -167};
// Slot i belongs to dung piece i of kDungAt; moveDungPicker pairs them by index, so reordering one
// table changes which piece goes where.
constexpr Vec2 kCartSlotAt[View::kDungCount] = {{-329, -103}, {-277, -147}, {-332, -154}};
constexpr Spot kDungAt[View::kDungCount] = {{{-56, -185}, false}, {{-7, 130}, true}, {{131, 183}, true}};
constexpr Spot kFloorDustAt{{0, 99}, true};
constexpr Vec2 kWebAt[View::kWebCount] = {{86, 183}, {436, 60}, {-334, 56}, {-31, -118}};
constexpr Vec2 kWallDustAt{17, -36};
constexpr Spot kGrassAt[View::kGrassCount] = {{{-239, 90}, true}, {{33, 85}, true}, {{214, 90}, true}};

constexpr Vec2 kHorseAt{-45, -13};
constexpr Vec2 kEyeFromTop{134, 178}; // (dx, distance below the top edge)
constexpr Vec2 kHorseDustAt{29, -71};
constexpr Vec2 kHorseDust2At{-5, -128};
constexpr Vec2 kHorseLeavesAt{-42, -24};
constexpr Vec2 kHorseWaterAt{30, -69};
constexpr Vec2 kHorseFoamAt{-56, -10};

// kBetweenSteps (100) and kNoTool (0) both fall outside the range, so this is also false when no
// tool is at work.
bool isGrooming(int tool) {
    return tool >= View::kFirstGroomingTool && tool <= View::kToolCount;
}

} // namespace

// On a 1024 x 768 window this is (512 + 300, 384 - 41) = (812, 343). The stable tools wait at that
// same height, the grooming tools 5 points above it.
qm::Vec2 PrincessHourseCare_View::toolSlot() const {
    return windowCentre() + kSlotFromCentre;
}

bool PrincessHourseCare_View::init() {
    auto bg = qm::Sprite::create("PrincessHourseCare_View_BG.jpg");
    bg->setPosition(windowCentre());
    Background = addChild(std::move(bg), kBackZ);

    Create_World(0);
    Create_Tool_Panel(0);
    prepareSparkles(reactions_);
    // Needs Tools filled by Create_Tool_Panel, since it starts the flight on the sprite itself.
    // Later tools are sent in by the two finish methods.
    Tool_Entry_Effect1(kDungPicker);

    reveal_.addMask(*this, winSize(), kMaskZ);
    // Row 0 and the dung picker have no loop and are skipped.
    for (const auto& tool : kTools)
        if (tool.loop) preloadSound(tool.loop);
    // Read for their sizes now, as every other picture of the scene is;
    // decoded and uploaded ahead of the horse's arrival.
    qm::TextureCache& cache = qm::Director::current()->textures();
    for (const char* file : kHorsePictures)
        Horse_Pictures.push_back(cache.get(file));
    return true;
}

void PrincessHourseCare_View::Create_World(float) {
    const qm::Size win = winSize();
    const Vec2 centre = windowCentre();
    auto add = [this](const std::string& file, Vec2 at, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return addChild(std::move(s), z);
    };
    // On a 1366 x 768 window the centre is (683, 384): dung piece 0 is measured from it and lands
    // at (627, 199), while piece 1 takes only its x from there and its height from the bottom
    // edge, giving (676, 130).
    auto spot = [&](const Spot& p) { return p.fromBottom ? Vec2{centre.x + p.at.x, p.at.y} : centre + p.at; };

    Cart = add("PrincessHourseCare_View_Gadi.png", centre + kCartAt, kCartZ);
    for (int i = 0; i < kDungCount; ++i) {
        Cart_Slots[i] = add(kProbeImage, centre + kCartSlotAt[i], kStableZ);
        Cart_Slots[i]->setScale(kProbeScale);
        // Full opacity marks the slot as free. moveDungPicker lowers it by one step, invisible to
        // the eye, to mark it filled.
        Cart_Slots[i]->setOpacity(kReady);
        Dung[i] = add("PrincessHourseCare_View_Gobar.png", spot(kDungAt[i]), kDungZ);
    }
    Dung_Pieces.add(Dung);
    Floor_Dust = add("PrincessHourseCare_View_FloorDust.png", spot(kFloorDustAt), kBackZ);
    for (int i = 0; i < kWebCount; ++i) {
        Spider_Webs[i] =
            add(numbered("PrincessHourseCare_View_SpiderWeb_%d.png", i + 1), centre + kWebAt[i], kStableZ);
        // The tag, not the opacity, says whether a web still counts; moveWebCleaner changes it
        // once the web is gone so that it is counted only once.
        Spider_Webs[i]->setTag(kLying);
    }
    Wall_Dust = add("PrincessHourseCare_View_WallDust.png", centre + kWallDustAt, kBackZ);

    Black_Overlay = add("black_bg.png", centre, kBlackZ);
    Black_Overlay->setScale(kBlackScale);
    Black_Overlay->setOpacity(0);

    for (int i = 0; i < kGrassCount; ++i) {
        Grass_Tufts[i] =
            add(numbered("PrincessHourseCare_View_Grass_%d.png", i + 1), spot(kGrassAt[i]), kGrassZ);
        Grass_Tufts[i]->setTag(kLying);
        // The tufts start invisible and are brought up by rubIn as the grass sack passes over
        // them.
        Grass_Tufts[i]->setOpacity(0);
    }

    std::array<Vec2, kDirtPointCount> at{};
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = {centre.x + kHorseCareDirtPoints[i].x, kHorseCareDirtPoints[i].y};
    // The points grow with the window's width while their places stay fixed around the centre: the
    // horizontal scale is 3 at 1024 wide and about 4 at 1366. The vertical scale is 3 at the usual
    // height of 768.
    Dirt_Points.lay(*this, at, {kDirtPointScale * win.width / 1024, kDirtPointScale * win.height / 768},
                    kDirtPointZ);
    Dirt_Point_Count = Dirt_Points.size();
}

// Builds the probe and all eleven tools at once and parks them out of reach. Parked tools already
// carry the ready opacity, so it is their place off screen that keeps a tool from being picked
// before its turn.
void PrincessHourseCare_View::Create_Tool_Panel(float) {
    const qm::Size win = winSize();
    auto probe = qm::Sprite::create(kProbeImage);
    probe->setScale(kProbeScale);
    probe->setVisible(false);
    // Kept off screen until the first pick-up. The probe is never shown; only its bounding box is
    // used, and kProbeScale sets how large that is.
    probe->setPosition(win.width * 2, win.height / 2);
    Contact_Probe = addChild(std::move(probe), kProbeZ);

    for (int t = kDungPicker; t <= kToolCount; ++t) {
        auto s = qm::Sprite::create(kTools[t].image);
        // Tool 1 waits just off the right edge, the others a window further.
        const float parkX = (t == kDungPicker ? win.width : 2 * win.width) + s->contentSize().width + 100;
        s->setPosition(parkX, win.height / 2 + kTools[t].startDy);
        s->setOpacity(kReady);
        if (t == kWaterBucket) s->setRotation(kBucketTiltDeg);
        Tools[t] = addChild(std::move(s), kTools[t].z);
    }
}

void PrincessHourseCare_View::Tool_Entry_Effect1(float n) {
    // The number arrives as a float and is cut to a whole one. The range check lets callers pass
    // the finished tool's number plus one without checking it first.
    const int tool = int(n);
    if (tool < kDungPicker || tool > kToolCount) return;
    qm::Sprite* s = Tools[tool];
    const Vec2 slot = toolSlot();
    if (tool == kDungPicker) {
        flyToolIn(*s, slot, kToolEntrySec);
        return;
    }
    // The delay runs on the tool's own sprite, while the finished step's black fade is under way.
    after(*s, kToolPauseSec, [s, slot] { flyToolIn(*s, slot, kToolEntrySec); });
}

// Builds the horse in its dirtiest state: leaves and both dusts show, water and foam exist but are
// hidden. applyPickUpChange later only switches these layers on and off, so no sprite has to be
// made during grooming.
void PrincessHourseCare_View::Create_Character(float) {
    if (Horse) return; // the horse comes once
    const Vec2 centre = windowCentre();
    auto add = [this](const std::string& file, Vec2 at, int z) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return addChild(std::move(s), z);
    };
    // Under the horse picture, which has a hole where the eye is.
    Horse_Eye = add(kEyeClosedImage, {centre.x + kEyeFromTop.x, winSize().height - kEyeFromTop.y}, 0);
    prepareHorseDelights(reactions_, *Horse_Eye);
    // The horse's layers in one holder, drawn as one flattened picture
    // while a grooming step is rubbed; the eye stays out and blinks on.
    reveal_.addLook(*this, winSize(), kHorseZ);
    auto addToHorse = [this](const std::string& file, Vec2 at) {
        auto s = qm::Sprite::create(file);
        s->setPosition(at);
        return reveal_.Look->addChild(std::move(s));
    };
    Horse = addToHorse(kHorseImage, centre + kHorseAt);
    Horse_Dust = addToHorse(kHorseDustImage, centre + kHorseDustAt);
    Horse_Dust2 = addToHorse(kHorseDust2Image, centre + kHorseDust2At);
    Horse_Leaves = addToHorse(kHorseLeavesImage, centre + kHorseLeavesAt);
    Horse_Water = addToHorse(kHorseWaterImage, centre + kHorseWaterAt);
    Horse_Water->setVisible(false);
    Horse_Foam = addToHorse(kHorseFoamImage, centre + kHorseFoamAt);
    Horse_Foam->setVisible(false);
    startEyeBlink();
    // It stands still until the first grooming tool is taken; meanwhile the
    // black fade goes on over it, and its layers with the fade would fill a
    // frame past its budget.
    reveal_.flatten();
}

// Spreads the work on the horse's pictures over several frames. The task repeats every frame until
// readyPictures reports that it is done, then removes itself; finishStableStep starts it together
// with the 2.5 s wait for Create_Character.
void PrincessHourseCare_View::readyHorseAhead() {
    // From the next frame on, in the second before the black fade begins:
    // this frame already has the step's end in it.
    qm::Director& director = *qm::Director::current();
    schedule(
        "Ready_Horse",
        [this, &director](float) {
            if (director.readyPictures(Horse_Pictures, qm::Director::kPictureBytesPerFrame))
                unschedule("Ready_Horse");
        },
        0, kRepeatForever, director.animationInterval());
}

void PrincessHourseCare_View::startEyeBlink() {
    std::vector<std::string> frames(kEyeOpenFrames, kEyeOpenImage);
    frames.push_back(kEyeClosedImage);
    Horse_Eye->runAction(qm::repeatForever(qm::animate(qm::Animation::fromFiles(frames, kEyeFrameSec))));
}

// ---- touches

void PrincessHourseCare_View::placeTool(int tool, Vec2 touch, bool pickUp) {
    const ToolInfo& info = kTools[tool];
    Tools[tool]->setPosition(touch + info.spriteOffset);
    Contact_Probe->setPosition(touch + (tool == kGrassSack && pickUp ? Vec2{} : info.probeOffset));
}

// Picks a tool up if the touch hits one that is ready. The dung picker is guarded by Active_Tool,
// which is kNoTool only before the first pick-up; the others are guarded by their opacity.
// Touching a tool already in hand therefore neither picks it again nor resets its progress.
bool PrincessHourseCare_View::onTouchBegan(const qm::Touch& touch) {
    const Vec2 t = touch.location;
    int picked = kNoTool;
    if (Active_Tool == kNoTool && Tools[kDungPicker]->boundingBox().containsPoint(t)) {
        picked = kDungPicker;
    } else {
        for (int n = kFloorCleaner; n <= kToolCount && picked == kNoTool; ++n)
            if (Tools[n]->opacity() == kReady && Tools[n]->boundingBox().containsPoint(t)) picked = n;
    }
    // A touch that hits nothing pickable leaves the held tool in hand: the
    // next drag anywhere moves it to the finger.
    if (picked == kNoTool) return true;

    playSoundOnce("Button_Tap.mp3");
    Active_Tool = picked;
    qm::Sprite* tool = Tools[picked];
    // Marks the tool as used for good: nothing here sets it back to ready, so the loop above
    // passes over it from now on.
    if (picked != kDungPicker) tool->setOpacity(kTaken);
    // Taken out of its flight into the slot: from now on it follows the finger.
    tool->stopAllActions();
    placeTool(picked, t, true);

    if (isGrooming(picked)) {
        // All six grooming tools share the same dirt points, so each pick-up starts the count
        // afresh. setMask comes after Active_Tool is set because it reads it to decide which layer
        // changes.
        Dirt_Points.reset();
        Rub_Progress = 0;
        setMask();
    }
    return true;
}

void PrincessHourseCare_View::onTouchMoved(const qm::Touch& touch) {
    // Covers both idle states: kNoTool lies below the range and kBetweenSteps above it, so drags
    // do nothing until the next tool is picked up.
    if (Active_Tool < kDungPicker || Active_Tool > kToolCount) return;
    placeTool(Active_Tool, touch.location, false);
    switch (Active_Tool) {
    case kDungPicker:
        moveDungPicker();
        break;
    case kFloorCleaner:
        moveDustCleaner(*Floor_Dust);
        break;
    case kWebCleaner:
        moveWebCleaner();
        break;
    case kWallCleaner:
        moveDustCleaner(*Wall_Dust);
        break;
    case kGrassSack:
        moveGrassSack();
        break;
    default:
        moveGroomingTool(touch);
        break;
    }
}

void PrincessHourseCare_View::onTouchEnded(const qm::Touch&) {
    // Only the sound stops. Active_Tool and the progress stay, so the next drag carries on where
    // this one ended.
    stopRubbingSound();
}

// ---- the stable

void PrincessHourseCare_View::moveDungPicker() {
    Dung_Pieces.move(
        *Contact_Probe,
        // Only its own place in the cart takes a piece; over another one's
        // it stays on the picker.
        [&](int i) {
            const qm::Sprite* slot = Cart_Slots[i];
            return slot->opacity() == kReady && Dung[i]->boundingBox().intersectsRect(slot->boundingBox());
        },
        [&](int) {
            Carrying_Dung = true;
            playSoundOnce("Tap sound.mp3");
        },
        [&](int i) {
            qm::Sprite* slot = Cart_Slots[i];
            Task_Point = slot->position();
            TaskComplete(0);
            Dung[i]->setTag(kInCart);
            Dung[i]->setPosition(slot->position());
            // Makes the test above fail for this slot from now on. The slot is hidden as well, so
            // when the cart is moved away no marker is left behind.
            slot->setOpacity(kTaken);
            slot->setVisible(false);
            Carrying_Dung = false;
            if (++Dung_Count == kDungCount) finishStableStep();
        });
}

// Serves both the floor and the wall, each a single sprite. Every drag that overlaps the dust rubs
// it a little more; when rubAway reports it gone the step ends, and the change of Active_Tool
// keeps the dust from being rubbed again.
void PrincessHourseCare_View::moveDustCleaner(qm::Sprite& dust) {
    if (!Contact_Probe->boundingBox().intersectsRect(dust.boundingBox())) return;
    if (!rubAway(dust)) {
        startRubbingSound(kTools[Active_Tool].loop);
        return;
    }
    stopRubbingSound();
    finishStableStep();
}

// One drag may touch several webs, and each of them wears away in the same pass. The fourth one
// cleared ends the step and leaves the loop at once, as the cleaner is no longer the active tool.
void PrincessHourseCare_View::moveWebCleaner() {
    const qm::Rect head = Contact_Probe->boundingBox();
    for (qm::Sprite* web : Spider_Webs) {
        if (web->tag() != kLying || !head.intersectsRect(web->boundingBox())) continue;
        if (!rubAway(*web)) {
            startRubbingSound(kTools[kWebCleaner].loop);
            continue;
        }
        web->setTag(kCarried);
        Task_Point = web->position();
        TaskComplete(0);
        stopRubbingSound();
        if (++Web_Count == kWebCount) {
            finishStableStep();
            return;
        }
    }
}

// The counterpart of moveWebCleaner, with the tufts fading in instead of out. The loop sound runs
// on from one tuft to the next and stops when the finger lifts or the step ends.
void PrincessHourseCare_View::moveGrassSack() {
    const qm::Rect seeds = Contact_Probe->boundingBox();
    for (qm::Sprite* tuft : Grass_Tufts) {
        if (tuft->tag() != kLying || !seeds.intersectsRect(tuft->boundingBox())) continue;
        if (!rubIn(*tuft)) {
            startRubbingSound(kTools[kGrassSack].loop);
            continue;
        }
        tuft->setTag(kCarried);
        Task_Point = tuft->position();
        TaskComplete(0);
        if (++Grass_Count == kGrassCount) {
            finishStableStep();
            return;
        }
    }
}

void PrincessHourseCare_View::finishStableStep() {
    // Saved first, because the next line overwrites Active_Tool while the rest of the method still
    // needs to know which tool has finished.
    const int tool = Active_Tool;
    Active_Tool = kBetweenSteps;
    // Steps 2-5 end with their loop; the dung picker has none.
    stopRubbingSound();
    Particle(0);
    sparkleAt(reactions_, Tools[tool]->position());
    runBlackFade(*Black_Overlay);

    // What must go vanishes while the screen is black.
    auto away = [](qm::Node* n, float y) { after(*n, kStableAwaySec, qm::place({kStableAwayX, y})); };
    // The dung now lies in the cart, so cart, picker and pieces all leave together at the same
    // moment. Every other stable tool goes alone.
    if (tool == kDungPicker) {
        const float y = Cart->position().y;
        away(Cart, y);
        away(Tools[kDungPicker], y);
        for (qm::Sprite* piece : Dung)
            away(piece, y);
    } else {
        away(Tools[tool], Tools[tool]->position().y);
    }
    if (tool == kGrassSack) {
        readyHorseAhead();
        scheduleOnce(
            "Create_Character", [this](float dt) { Create_Character(dt); }, kCharacterSec);
    }
    // After the grass sack (5) this sends in the leaf remover (6), which leads from the stable to
    // the horse.
    Tool_Entry_Effect1(float(tool + 1));
}

// ---- the horse

void PrincessHourseCare_View::moveGroomingTool(const qm::Touch& touch) {
    const int tool = Active_Tool;
    reveal_.rub(touch, {0, 0}, kBrushScale);
    const qm::Rect area = Contact_Probe->boundingBox();
    // Chosen anew on each drag: upright while the probe overlaps the horse, tipped back to 110
    // degrees as soon as it leaves. Horse is checked first because it is null until
    // Create_Character has run.
    if (tool == kWaterBucket)
        Tools[tool]->setRotation(Horse && area.intersectsRect(Horse->boundingBox()) ? 0 : kBucketTiltDeg);
    const char* loop = kTools[tool].loop;
    // With 147 points and 10 allowed to stay uncovered, 137 are enough to finish. The child need
    // not find the last few, which are invisible.
    const bool done = Dirt_Points.cover(area, Dirt_Point_Count - kDirtLeftUncovered,
                                        [loop](qm::Sprite&) { startRubbingSound(loop); });
    Rub_Progress = Dirt_Points.covered();
    if (done) finishGroomingStep();
}

void PrincessHourseCare_View::setMask() {
    // Without the horse there is nothing to snapshot, and the layer change is skipped too, since
    // it is made only through the callback handed to start.
    if (!isGrooming(Active_Tool) || !Horse) return;
    // Back to front, as the scene draws them; hidden layers draw nothing.
    qm::Node* const list[] = {Background,   Grass_Tufts[0], Grass_Tufts[1], Grass_Tufts[2],
                              Horse,        Horse_Eye,      Horse_Dust,     Horse_Dust2,
                              Horse_Leaves, Horse_Water,    Horse_Foam};
    reveal_.start(list, [this] { applyPickUpChange(); });
}

// The layer changes build on one another: leaves, second dust and first dust go in turn, soap
// brings the foam, the bucket swaps foam for water, and the towel removes the water. After the
// towel all five layers are hidden and only the horse with its eye is left, so the tools' order
// must not change.
void PrincessHourseCare_View::applyPickUpChange() {
    switch (Active_Tool) {
    case kLeafRemover:
        Horse_Leaves->setVisible(false);
        break;
    case kDustRemover:
        Horse_Dust2->setVisible(false);
        break;
    case kCleaner:
        Horse_Dust->setVisible(false);
        break;
    case kSoap:
        Horse_Foam->setVisible(true);
        break;
    case kWaterBucket:
        Horse_Foam->setVisible(false);
        Horse_Water->setVisible(true);
        break;
    case kTowel:
        Horse_Water->setVisible(false);
        break;
    default:
        break;
    }
}

void PrincessHourseCare_View::finishGroomingStep() {
    const int tool = Active_Tool;
    Active_Tool = kBetweenSteps;
    stopRubbingSound();
    // The look made at pick-up stays, flattened until the next pick-up;
    // what is left of the snapshot goes.
    reveal_.finishKeepingLook();
    Particle(0);
    horseDelights(reactions_, *Horse_Eye);
    qm::Sprite* s = Tools[tool];
    flyToolOut(*s, {winSize().width + kGroomingAwayDx, s->position().y}, kToolEntrySec);
    if (tool == kToolCount) {
        // The towel is the last tool, so no other is sent in. The completion view follows after 5
        // s with one more show of delight, and Active_Tool stays at kBetweenSteps, which keeps
        // further drags without effect.
        changeOverStep(*this, *Black_Overlay, "ComleteView", kCompletionSec, [this](float dt) {
            ComleteView(dt);
            horseDelights(reactions_, *Horse_Eye);
        });
        return;
    }
    runBlackFade(*Black_Overlay);
    Tool_Entry_Effect1(float(tool + 1));
}

// ---- rewards and the end
