#pragma once
// The plantation: a lawn full of weeds becomes a garden of four beds. The
// tools come in a fixed order from the panel at the bottom right (grass
// cutter, axe, digger, pit maker, four seed packets, watering can); then
// little suns rain down from the sky and each tap on one grows a plant; at
// the end the panel turns into a panel of garden decorations, and the scene
// stays open.
//
// Layout in window points, unscaled: the garden follows the window centre,
// the panel the right edge; the clouds' left turn point and a few weed
// heights are absolute.
//
// State lives in the members (names of the behaviour) and in the garden
// sprites' tags: 1 untouched, 2 marked by the tool in hand, 3 done. Sprite
// pointers are non-owning views of children of this layer.

#include "game/kit/ActivityFrame.h"
#include "game/kit/Celebration.h"

#include <array>
#include <memory>

namespace qm {
class Menu;
class MenuItemImage;
class Node;
class ParticleSystem;
class Sprite;
} // namespace qm

class Plantation_View : public RewardingLayer {
public:
    // name, hides the banner, settings panel open mode, panel global, panel slot (design units), back key
    static constexpr FrameConfig kFrame{"Plantation_View",        true,   kOpenModeRight,
                                        &Setting_Plantation_View, {0, 0}, BackTo::LevelScreen};
    Plantation_View() : RewardingLayer(kFrame) {}
    ~Plantation_View() override;

    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<Plantation_View>(); }
    static std::unique_ptr<Plantation_View> create() { return makeFrameLayer<Plantation_View>(); }

    void Create_World(float);
    void Create_Tool_Panel(float);
    void Desable_Tool_Panel(float);
    void Enable_Tool_Panel(qm::Menu* menu);
    void Tool_Entry_Effect(qm::Node* tool);
    void Set_Touch_Enable(float);
    void Generate_SunLight(float);

    void JadvaCutter_clicked(qm::Node* sender);
    void Kuhadi_clicked(qm::Node* sender);
    void Khodniyu_clicked(qm::Node* sender);
    void KhadoKarvanu_clicked(qm::Node* sender);
    void Shower_clicked(qm::Node* sender);
    void Dana_clicked(qm::Node* sender);
    void ClipArt_clicked(qm::Node* sender);

    bool onTouchBegan(const qm::Touch& touch) override;
    void onTouchMoved(const qm::Touch& touch) override;
    void onTouchEnded(const qm::Touch& touch) override;

protected:
    bool init() override;

private:
    friend struct Plantation_ViewTestAccess;

    enum Tool {
        kNoTool = 0,
        kGrassCutter = 1,
        kAxe = 2,
        kDigger = 3,
        kPitMaker = 4,
        kSeeds = 5,
        kWateringCan = 6,
        kBetweenSteps = 100,
    };
    static constexpr int kWeedCount = 20;
    static constexpr int kBedCount = 4;
    static constexpr int kRaysPerBed = 4;
    static constexpr int kSeedTypes = 4;
    static constexpr int kClipArtCount = 6;
    // Chops of the axe and digs of the pit maker that finish one bed.
    static constexpr int kStrokesPerBed = 5;

    // ---- state
    int Tool_Number = kNoTool;
    int Grass_Cut_Count = 0;
    // Chops and digs are counted in whole strokes; the progress is the scale
    // they give (0.2 per stroke), so the fifth lands on exactly 1.0.
    int Axe_Chops = 0;
    float Axe_Progress = 0;
    int Pit_Digs = 0;
    float Pit_Progress = 0;
    int Dana_Started = 0;
    int Selected_Dana = 1;
    // Index = bed number; [0] unused.
    std::array<int, kBedCount + 1> Bed_Dana{};
    int SunLight_Bed = 1;
    float Plant_Scale = 0.25f;
    int Win_Width = 0, Win_Height = 0;
    // True while this layer holds the whole input dispatch switched off.
    bool Input_Paused = false;

    // ---- garden and sky; arrays indexed from 1 like the beds and weeds
    qm::Sprite* Background = nullptr;
    std::array<qm::Sprite*, kWeedCount + 1> Jadvu{};
    std::array<qm::Sprite*, kBedCount + 1> Kyaro{};
    std::array<qm::Sprite*, kBedCount + 1> Kyara_Grass{};
    std::array<qm::Sprite*, kBedCount + 1> Kyara_Hint{};
    std::array<qm::Sprite*, kBedCount + 1> Kyara_Khado{};
    std::array<qm::Sprite*, kBedCount + 1> Kyara_Dana{};
    std::array<qm::Sprite*, kBedCount + 1> Kyara_DanaPani{};
    std::array<qm::Sprite*, kBedCount + 1> Plant_Leaf{};
    std::array<qm::Sprite*, kBedCount + 1> Plant{};
    std::array<std::array<qm::Sprite*, kRaysPerBed + 1>, kBedCount + 1> Sun_Ray{};
    qm::Sprite* Cloud_1 = nullptr;
    qm::Sprite* Cloud_2 = nullptr;
    qm::Sprite* Sun = nullptr;

    // ---- panel and tools
    qm::Sprite* Tool_Panel = nullptr;
    qm::Sprite* Tool_Hint = nullptr;
    qm::MenuItemImage* JadvaCutter_Item = nullptr;
    qm::MenuItemImage* Kuhadi_Item = nullptr;
    qm::MenuItemImage* Khodniyu_Item = nullptr;
    qm::MenuItemImage* KhadoKarvanu_Item = nullptr;
    qm::MenuItemImage* Shower_Item = nullptr;
    qm::Menu* JadvaCutter_Menu = nullptr;
    qm::Menu* Kuhadi_Menu = nullptr;
    qm::Menu* Khodniyu_Menu = nullptr;
    qm::Menu* KhadoKarvanu_Menu = nullptr;
    qm::Menu* Shower_Menu = nullptr;
    std::array<qm::MenuItemImage*, kSeedTypes + 1> Dana_Item{};
    std::array<qm::Menu*, kSeedTypes + 1> Dana_Menu{};
    std::array<qm::MenuItemImage*, kClipArtCount + 1> ClipArt_Item{};
    std::array<qm::Menu*, kClipArtCount + 1> ClipArt_Menu{};
    qm::Sprite* JadvaCutter_Sprite = nullptr;
    qm::Sprite* Pimpal_Sprite = nullptr;
    qm::Sprite* Kuhadi_Sprite = nullptr;
    qm::Sprite* Khodniyu_Sprite = nullptr;
    qm::Sprite* KhadoKarvanu_Sprite = nullptr;
    qm::Sprite* Shower_Sprite = nullptr;
    qm::Sprite* Shower_Water = nullptr;
    qm::Sprite* Dana_Sprite = nullptr;
    qm::Sprite* ClipArt_Use = nullptr;

    // The tool in hand as a sprite; nullptr for none and between steps.
    qm::Sprite* toolSprite(int tool) const;
    void chooseTool(int tool, qm::Node* itemToHide);
    // Tool_Number 100, praise, only `next` enabled (nullptr: none) with the
    // hint on it, the tool flown away right.
    void finishStep(qm::Menu* next, qm::Node* tool);
    void sendToolAway(qm::Node& tool);
    void showHintAfter(int bed, float sec);
    void moveHintOntoBed(int bed);
    void pauseInput(float sec);

    void cutterMoved(qm::Vec2 at);
    void cutterTapped(qm::Vec2 at);
    void axeMoved(qm::Vec2 at);
    void axeTapped(qm::Vec2 at);
    void diggerMoved(qm::Vec2 at);
    void pitMakerMoved(qm::Vec2 at);
    void pitMakerTapped(qm::Vec2 at);
    void seedsMoved(qm::Vec2 at);
    void seedsTapped(qm::Vec2 at);
    void canMoved(qm::Vec2 at);
    void waterBed(int bed);
    void finishWatering(int bed);
    void raysTapped(qm::Vec2 at);
    void gardenFinished();
};
