#pragma once
// Pet care: a hurt, dirty pet on the right, ten tools taken in a fixed order
// from the slot on the left. Each tap brings a copy of the tool in; any drag
// then works with it until its step finishes. Between steps the screen fades
// through black while the scene tidies up, and the next tool's button
// bounces in 3 s after the finish; 5 s after the tenth step the completion
// view opens.
//
// Layout in window points: x as an offset from the window's centre (so the
// pet follows the centre on wide screens), y absolute (the window is always
// 768 high).
//
// The build is PrincessPetCare_View.cpp, the tools' work and the steps'
// ends PrincessPetCare_Tools.cpp, over the places in PetCareLayout.h.
//
// Public is what the frame and the buttons call; the state and the nodes
// keep the behaviour's names and are private, read by the tests through
// their access struct alone. Sprite pointers are non-owning views of
// children of this layer.

#include "engine/core/Action.h"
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
class Menu;
class MenuItemImage;
class Node;
class ParticleSystem;
class Sprite;
} // namespace qm

class PrincessPetCare_View : public CompletingLayer {
public:
    // Tool numbers (Active_Tool, Next_Tool).
    enum Tool {
        kNoTool = 0,
        kTweezers = 1,
        kLeafRemover,
        kSoap,
        kShower,
        kTowel,
        kTrimmer,
        kBandAid,
        kNailScissors,
        kNailRubber,
        kNailShaper,
        kToolCount = kNailShaper,
        // A step has finished and the next tool's button is not tapped yet.
        kBetweenSteps = 100,
    };
    static constexpr int kGlassCount = 7;
    static constexpr int kInjuryCount = 7;
    static constexpr int kBodyPointCount = 125;
    static constexpr int kNailPointCount = 14;

    // name, hides the banner, settings panel open mode, panel global, panel slot (design units), back key
    static constexpr FrameConfig kFrame{"PrincessPetCare_View",   true,   kOpenModeDown,
                                        &Setting_PrincessPetCare, {0, 0}, BackTo::LevelScreen};
    PrincessPetCare_View() : CompletingLayer(kFrame) {}

    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<PrincessPetCare_View>(); }
    static std::unique_ptr<PrincessPetCare_View> create() { return makeFrameLayer<PrincessPetCare_View>(); }

    void Create_World(float);
    void Create_Character(float);
    void Create_Tool_Panel(float);
    // Brings tool Next_Tool's button into the slot.
    void Tool_Entry_Effect(float);

    void Kach_Chipiyo_clicked(qm::Node* sender);
    void Pandda_Remover_clicked(qm::Node* sender);
    void Soap_clicked(qm::Node* sender);
    void Shower_clicked(qm::Node* sender);
    void Towel_clicked(qm::Node* sender);
    void Trimmer_clicked(qm::Node* sender);
    void BandAid_clicked(qm::Node* sender);
    void Scissor_clicked(qm::Node* sender);
    void NailRubber_clicked(qm::Node* sender);
    void NailShaper_clicked(qm::Node* sender);

    // Snapshot of the pet for Active_Tool into Mask_Texture, then the tool's
    // change hidden under it. Nothing for tools without a mask.
    void setMask();

    bool onTouchBegan(const qm::Touch& touch) override;
    void onTouchMoved(const qm::Touch& touch) override;
    void onTouchEnded(const qm::Touch& touch) override;

protected:
    bool init() override;

private:
    friend struct PrincessPetCare_ViewTestAccess;

    // ---- state
    int Active_Tool = kNoTool;
    int Next_Tool = 0;
    int Glass_Removed = 0;
    int BandAids_Applied = 0;
    // The check points and what the current tool of each kind has covered
    // (the progress counters are the points' own counts).
    CheckPoints Body_Points;
    CheckPoints Nail_Points;
    int Body_Point_Count = 0;
    int& Body_Progress = Body_Points.coveredCounter();
    int Nail_Point_Count = 0;
    int& Nail_Progress = Nail_Points.coveredCounter();
    // Seconds between two blinks, drawn once per visit.
    float Eye_Pause_Sec = 0;

    // ---- nodes
    qm::Sprite* Background = nullptr;
    qm::Sprite* Plate = nullptr;
    std::array<qm::Sprite*, kGlassCount> Plate_Glass{};
    std::array<qm::Sprite*, kGlassCount> Body_Glass{};
    // Index = tool number; [0] unused.
    std::array<qm::Sprite*, kToolCount + 1> Tool_Sprites{};
    std::array<qm::MenuItemImage*, kToolCount + 1> Tool_Buttons{};
    std::array<qm::Menu*, kToolCount + 1> Tool_Menus{};
    qm::Sprite* Shower_Water = nullptr;
    qm::Sprite* Contact_Probe = nullptr;
    qm::Sprite* Black_Overlay = nullptr;
    qm::Sprite* Character = nullptr;
    qm::Sprite* Hair_Layer = nullptr;
    qm::Sprite* Dust_Layer = nullptr;
    qm::Sprite* Water_Layer = nullptr;
    qm::Sprite* Soap_Layer = nullptr;
    qm::Sprite* Eye_Sprite = nullptr;
    qm::Sprite* Leaf_Layer = nullptr;
    // The pet's delight at each step's end, made with the scene.
    ReactionPool reactions_{*this};
    std::array<qm::Sprite*, kInjuryCount> Injuries{};
    std::array<qm::Sprite*, kInjuryCount> BandAid_Patches{};
    // Each wound's and patch's wobble, made with the scene: placing a patch
    // allocates nothing.
    std::array<std::array<std::unique_ptr<qm::FiniteTimeAction>, 2>, kInjuryCount> wobbles_;
    qm::Sprite* Nail_Layer = nullptr;
    qm::Sprite* Small_Nail = nullptr;
    qm::Sprite* Big_Nail = nullptr;
    qm::Sprite* Nail_Dust = nullptr;
    qm::Sprite* White_Nail = nullptr;
    // The pet's layers (all but the eyes) in the reveal's holder, drawn as
    // one picture while a step's new look lies under the mask.
    RevealStep reveal_;
    EraseMask*& Mask_Texture = reveal_.Mask_Texture;
    qm::Sprite*& Eraser_Brush = reveal_.Eraser_Brush;
    // The trimmer's tufts, one burst per covered point: a fallen one is
    // started again rather than a new emitter made for each point.
    std::vector<qm::ParticleSystem*> Hair_Tufts;

    void toolTapped(int tool);
    std::vector<qm::Node*> snapshotList(int tool) const;
    void applyTapChange(int tool);
    void applyFinishChange(int tool);

    void moveTweezers(qm::Vec2 touch);
    void moveBandAid(qm::Vec2 touch);
    void moveEraseTool(const qm::Touch& touch);
    // A point newly covered by the tool in hand: its loop, and a tuft of fur
    // where the trimmer cuts.
    void pointCovered();
    qm::ParticleSystem* addHairTuft();
    qm::ParticleSystem* fallenHairTuft();

    void finishTweezers();
    void finishBandAid();
    void finishEraseStep();
    // Common tail of every step: the tool flies out right, the black fade
    // with the next button (or the completion view) on its timer.
    void sendToolAway(qm::Node& tool);
    void changeOver(int finishedTool);

    void startEyeBlink();

    // Body_Glass as the tweezers carry them to the plate.
    CarriedPieces splinters_;
};
