#pragma once
// The carriage: a dusty carriage with broken front wheels, grass stuck in its
// wheels, broken glass and a torn curtain, put right with five tools taken
// one after another from the button column on the right, then the curtain
// sewn in a popup; the scene then hands over to the carriage decoration.
//
// The carriage is drawn in its own colour layer (Carriage_Layer), which
// starts small (scale 0.6 about the window centre) and zooms in once the jack
// is under the wheel. Boxes of that layer's children are in the layer's own
// coordinates, far from where the parts show at either scale; the wheel and
// jack tests carry them through the layer's scale and move first, so a child
// works where the parts are drawn. The grass and the glass have scene-level
// markers (Grass_Proxies, Glass_Hints) where they show after the zoom.
//
// Layout in window points: x as an offset from the window's centre, y from
// the centre or absolute as each item says (the window is always 768 high).
// Public is what the frame and the buttons call; the state and the nodes
// keep the behaviour's names and are private, read by the tests through
// their access struct alone. Sprite pointers are non-owning views of
// children.

#include "game/kit/ActivityFrame.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/Celebration.h"
#include "game/kit/CheckPoints.h"
#include "game/kit/RevealStep.h"

#include <array>
#include <memory>

namespace qm {
class ColorLayer;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
} // namespace qm

class Princess_Baggi_View : public RewardingLayer {
public:
    // Tool numbers: the buttons' tags and Active_Tool.
    enum Tool {
        kNoTool = 0,
        kJack = 1,
        kHose,
        kTweezers,
        kGlassTool,
        kWrench,
        kToolCount = kWrench,
        // A step has finished and the next button is not pressed yet.
        kBetweenSteps = 100,
    };
    // Stage: what the carriage lets the child do next.
    static constexpr int kStageBuilt = 1;
    static constexpr int kStageAfterPieces = 4; // written after grass and glass; enables nothing
    static constexpr int kStageRepaired = 5;    // the curtain can be opened
    static constexpr int kStageSewing = 512;    // the popup has been opened
    static constexpr int kGrassCount = 5;
    static constexpr int kGlassCount = 4;
    static constexpr int kTearCount = 4;
    static constexpr int Dirt_Point_Count = 110;
    static constexpr int kSewingTapsNeeded = 7;

    // name, hides the banner, settings panel open mode, panel global, panel slot (design units), back key
    static constexpr FrameConfig kFrame{"Princess_Baggi_View",        false,  kOpenModeRight,
                                        &Setting_Princess_Baggi_View, {0, 0}, BackTo::LevelScreen};
    Princess_Baggi_View() : RewardingLayer(kFrame) {}

    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<Princess_Baggi_View>(); }
    static std::unique_ptr<Princess_Baggi_View> create() { return makeFrameLayer<Princess_Baggi_View>(); }

    void Create_World(float);
    void Create_Character(float);
    void Create_Tool_Panel(float);
    void Desable_Tool_Panel();
    // The button tagged `tool` at full opacity and pressable.
    void Enable_Tool_Panel(int tool);

    // All five buttons; the sender's tag is the tool number.
    void Tool_clicked(qm::Node* button);
    // The hose's snapshot: the background and the dusty carriage into
    // Mask_Texture, then the dust hidden underneath it.
    void setMask();
    // One stitch per tap on the popup's dim background.
    void PaddoBg_clicked(qm::Node* button);
    // One-shot timers (delta ignored).
    void WheelComplete(float);
    void Replace_scene(float);

    bool onTouchBegan(const qm::Touch& touch) override;
    void onTouchMoved(const qm::Touch& touch) override;
    void onTouchEnded(const qm::Touch& touch) override;

protected:
    bool init() override;

private:
    friend struct Princess_Baggi_ViewTestAccess;

    // ---- state
    // The hose's 110 invisible points over the dusty cabin; declared before
    // Rub_Progress, which is its counter under the behaviour's name.
    CheckPoints Dirt_Points;
    int Active_Tool = kNoTool;
    int Stage = 0;
    int& Rub_Progress = Dirt_Points.coveredCounter();
    int Grass_On_Plate = 0;
    int Glass_Removed = 0;
    int Wheels_Fixed = 0;
    int Wheel_To_Finish = 0;
    int Sewing_Taps = 0;

    // ---- scene layer
    // The background and the carriage, in the reveal's holder: while nothing
    // on them moves (the hose's wash, the sewing) they show as one flattened
    // picture.
    RevealStep reveal_;
    EraseMask*& Mask_Texture = reveal_.Mask_Texture;
    qm::Sprite*& Eraser_Brush = reveal_.Eraser_Brush;
    qm::Sprite* Background = nullptr;
    qm::Sprite* Contact_Probe = nullptr;
    std::array<qm::Sprite*, kGrassCount> Grass_Proxies{};
    CarriedPieces Grass_Pieces; // the proxies, as the tweezers pick them
    std::array<qm::Sprite*, kGlassCount> Glass_Hints{};
    qm::Sprite* Plate = nullptr;
    std::array<qm::Sprite*, kGrassCount> Plate_Grass{};

    // ---- the carriage
    qm::ColorLayer* Carriage_Layer = nullptr;
    qm::Sprite* Back_Wheel = nullptr;
    std::array<qm::Sprite*, 2> Wheel_Jacks{}; // under front wheel 1 and 2
    qm::Sprite* Carriage_Body = nullptr;
    std::array<qm::Sprite*, 2> Front_Wheels{};
    std::array<qm::Sprite*, kGrassCount> Wheel_Grass{};
    std::array<qm::Sprite*, kGlassCount> Glass{};
    qm::Sprite* Curtain = nullptr;
    qm::Sprite* Curtain_Dust = nullptr;
    qm::Sprite* Door = nullptr;
    qm::Sprite* Carriage_Dust = nullptr;

    // ---- tools; index = tool number, [0] unused
    std::array<qm::MenuItemImage*, kToolCount + 1> Tool_Buttons{};
    std::array<qm::Menu*, kToolCount + 1> Tool_Menus{};
    std::array<qm::Sprite*, kToolCount + 1> Tool_Sprites{};
    qm::Sprite* Water_Jet = nullptr;
    qm::Sprite* Carried_Grass = nullptr;

    // ---- the curtain popup
    qm::ColorLayer* Curtain_Popup = nullptr;
    qm::MenuItemImage* Popup_Background = nullptr;
    qm::Sprite* Popup_Panel = nullptr;
    qm::Sprite* Popup_Cloth = nullptr;
    qm::Sprite* Sewn_Seam = nullptr;
    std::array<qm::Sprite*, kTearCount> Tears{};
    std::array<qm::Sprite*, 2> Hands{};

    void moveJack(qm::Vec2 t);
    void moveHose(const qm::Touch& touch);
    void moveTweezers(qm::Vec2 t);
    void moveGlassTool(qm::Vec2 t);
    void moveWrench(qm::Vec2 t);
    // The wrench turns on the wheel whose jack it met (0 or 1).
    void fixWheel(int wheel);
    void openCurtainPopup();
    // The carriage's look drawn once into Flat_Look, when none of its parts
    // is on the move; and back to its layers before one of them changes.
    void flattenCarriage();
    void unflattenCarriage();
    bool carriageStandsStill() const;
    // A carriage part's box in scene coordinates, where the child sees it.
    qm::Rect shownBox(const qm::Node& part) const;
    qm::Vec2 fromCentre(qm::Vec2 d) const;
};
