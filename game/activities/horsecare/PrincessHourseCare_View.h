#pragma once
// Horse care: first a dirty stable is cleaned (dung into the cart, the
// floor, the spider webs, the wall, then grass grown for the feeding place),
// then the horse that comes in is groomed (leaves, two kinds of dust, soap,
// water, towel). Eleven tools, strictly one after another: one waits in the
// slot right of the picture, the child picks it up by touching it, and from
// then on every drag anywhere works with it until its step is done. Each
// finished step fades through black and sends the next tool in; the last one
// ends in the completion view.
//
// The tools are plain sprites hit-tested by the touch handlers, not buttons.
// Stable steps measure overlap with the tool's working area (the invisible
// Contact_Probe); grooming steps reveal the horse's next look through an
// erase-reveal snapshot and count invisible dirt points.
//
// Layout in window points relative to the window centre (x) and to the
// bottom edge (y; the window is always 768 high), so the world stays centred
// on wide screens.
//
// Public is what the frame calls; the state and the nodes keep the
// behaviour's names and are private, read by the tests through their access
// struct alone. Sprite pointers are non-owning views of children of this
// layer.

#include "game/kit/ActivityFrame.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/CheckPoints.h"
#include "game/kit/ComleteView.h"
#include "game/kit/Reaction.h"
#include "game/kit/RevealStep.h"

#include <array>
#include <memory>
#include <vector>

namespace qm {
class Node;
class Sprite;
class Texture;
} // namespace qm

class PrincessHourseCare_View : public CompletingLayer {
public:
    // Tool numbers (Active_Tool), in the order they are used.
    enum Tool {
        kNoTool = 0,
        kDungPicker = 1,
        kFloorCleaner,
        kWebCleaner,
        kWallCleaner,
        kGrassSack,
        kLeafRemover,
        kDustRemover,
        kCleaner,
        kSoap,
        kWaterBucket,
        kTowel,
        kToolCount = kTowel,
        kFirstGroomingTool = kLeafRemover,
        // The held tool's step has finished; the next one is not picked up yet.
        kBetweenSteps = 100,
    };
    static constexpr int kDungCount = 3;
    static constexpr int kWebCount = 4;
    static constexpr int kGrassCount = 3;
    static constexpr int kDirtPointCount = 147;
    // A grooming step is done with this many dirt points still uncovered.
    static constexpr int kDirtLeftUncovered = 10;

    // Tags of the dung pieces (the carried pieces' own, but 100 in the
    // cart rather than delivered), webs and tufts.
    static constexpr int kLying = kPieceLying;     // dung on the floor; web or tuft untouched
    static constexpr int kCarried = kPieceCarried; // dung on the picker; web cleared, tuft grown
    static constexpr int kInCart = 100;
    // A tool (or cart slot) at 255 is ready; 254 marks it taken (or filled).
    static constexpr uint8_t kReady = 255;
    static constexpr uint8_t kTaken = 254;

    // name, hides the banner, settings panel open mode, panel global, panel slot (design units), back key
    static constexpr FrameConfig kFrame{"PrincessHourseCare_View",   true,   kOpenModeRight,
                                        &Setting_PrincessHourseCare, {0, 0}, BackTo::LevelScreen};
    PrincessHourseCare_View() : CompletingLayer(kFrame) {}

    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<PrincessHourseCare_View>(); }
    static std::unique_ptr<PrincessHourseCare_View> create() {
        return makeFrameLayer<PrincessHourseCare_View>();
    }

    void Create_World(float);
    void Create_Tool_Panel(float);
    // The horse and its overlays; runs once, when the stable is clean.
    void Create_Character(float);
    // Sends tool n (1-11) into the slot: tool 1 at once, the others after a
    // 2 s pause. Any other n does nothing.
    void Tool_Entry_Effect1(float n);
    // Snapshot of the horse into Mask_Texture, then the held grooming tool's
    // change made underneath it. Nothing unless a grooming tool is held.
    void setMask();

    bool onTouchBegan(const qm::Touch& touch) override;
    void onTouchMoved(const qm::Touch& touch) override;
    void onTouchEnded(const qm::Touch& touch) override;

protected:
    bool init() override;

private:
    friend struct PrincessHourseCare_ViewTestAccess;

    // Where each tool waits for the child to pick it up (window points).
    qm::Vec2 toolSlot() const;

    // ---- state
    int Active_Tool = kNoTool;
    bool Carrying_Dung = false;
    int Dung_Count = 0;
    int Web_Count = 0;
    int Grass_Count = 0;
    int Rub_Progress = 0;
    int Dirt_Point_Count = kDirtPointCount;

    // ---- nodes
    qm::Sprite* Background = nullptr;
    qm::Sprite* Cart = nullptr;
    std::array<qm::Sprite*, kDungCount> Cart_Slots{};
    std::array<qm::Sprite*, kDungCount> Dung{};
    CarriedPieces Dung_Pieces; // Dung as the picker carries it
    qm::Sprite* Floor_Dust = nullptr;
    std::array<qm::Sprite*, kWebCount> Spider_Webs{};
    qm::Sprite* Wall_Dust = nullptr;
    qm::Sprite* Black_Overlay = nullptr;
    std::array<qm::Sprite*, kGrassCount> Grass_Tufts{};
    CheckPoints Dirt_Points;

    qm::Sprite* Horse = nullptr;
    qm::Sprite* Horse_Eye = nullptr;
    // The horse's delight and the stable's sparkles, made with the scene.
    ReactionPool reactions_{*this};
    qm::Sprite* Horse_Dust = nullptr;
    qm::Sprite* Horse_Dust2 = nullptr;
    qm::Sprite* Horse_Leaves = nullptr;
    qm::Sprite* Horse_Water = nullptr;
    qm::Sprite* Horse_Foam = nullptr;
    // Every picture the horse shows (its layers and its eye's two), held
    // from the build and readied a few a frame once the stable is clean, so
    // that neither its arrival under the black nor a later tool's change
    // uploads a picture in its own frame.
    std::vector<std::shared_ptr<qm::Texture>> Horse_Pictures;

    // Index = tool number; [0] unused.
    std::array<qm::Sprite*, kToolCount + 1> Tools{};
    qm::Sprite* Contact_Probe = nullptr;
    // The horse's layers (all but the eye) in the reveal's holder, drawn as
    // one picture while a grooming step's new look lies under the mask.
    RevealStep reveal_;
    EraseMask*& Mask_Texture = reveal_.Mask_Texture;
    qm::Sprite*& Eraser_Brush = reveal_.Eraser_Brush;

    // Tool and probe to their places for the touch point; `pickUp` chooses
    // the grass sack's probe place at the touch itself.
    void placeTool(int tool, qm::Vec2 touch, bool pickUp);

    void moveDungPicker();
    void moveDustCleaner(qm::Sprite& dust);
    void moveWebCleaner();
    void moveGrassSack();
    void moveGroomingTool(const qm::Touch& touch);

    void finishStableStep();
    // The held grooming tool's change to the horse, made under the snapshot.
    void applyPickUpChange();
    void finishGroomingStep();

    void startEyeBlink();
    // Readies the horse's pictures a frame's budget at a time until all are.
    void readyHorseAhead();
};
