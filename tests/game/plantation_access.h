/*
 * Holds references to one scene's members instead of copies, so a read shows the scene's present
 * state and a write changes it. The references are bound at construction and cannot be moved to
 * another scene, so the fixture builds a new object at each open. None may be used once the scene
 * is gone.
 */
#pragma once
// The garden's inside as its tests and its bench read and set it: the state,
// the garden's sprites and the panel's buttons under the behaviour's names,
// bound to one scene.
//
//   Plantation_ViewTestAccess garden(*view);
//   EXPECT_EQ(garden.Grass_Cut_Count, 20);

#include "game/activities/plantation/Plantation_View.h"

struct Plantation_ViewTestAccess {
    using View = Plantation_View;
    using enum View::Tool;
    static constexpr int kWeedCount = View::kWeedCount;
    static constexpr int kBedCount = View::kBedCount;
    static constexpr int kRaysPerBed = View::kRaysPerBed;
    static constexpr int kSeedTypes = View::kSeedTypes;
    static constexpr int kClipArtCount = View::kClipArtCount;
    // One slot more than there are beds, because beds count from 1 and slot 0 stays unused.
    template <class T> using Beds = std::array<T, kBedCount + 1>;

    explicit Plantation_ViewTestAccess(View& v) : view(v) {}

    // Must stay the first data member: the initializers below read it, and members are initialized
    // in declaration order.
    View& view;
    int& Tool_Number = view.Tool_Number;
    int& Grass_Cut_Count = view.Grass_Cut_Count;
    int& Axe_Chops = view.Axe_Chops;
    float& Axe_Progress = view.Axe_Progress;
    // The packet sown in each bed: sowing 2, 2, 4, 1 gives {0, 2, 2, 4, 1}.
    Beds<int>& Bed_Dana = view.Bed_Dana;
    // Starts at 1 and reaches 5 once the fourth bed is grown; a test may set it before calling
    // Generate_SunLight to choose the bed.
    int& SunLight_Bed = view.SunLight_Bed;
    float& Plant_Scale = view.Plant_Scale;
    bool& Input_Paused = view.Input_Paused;

    std::array<qm::Sprite*, kWeedCount + 1>& Jadvu = view.Jadvu;
    Beds<qm::Sprite*>& Kyaro = view.Kyaro;
    Beds<qm::Sprite*>& Kyara_Grass = view.Kyara_Grass;
    Beds<qm::Sprite*>& Kyara_Hint = view.Kyara_Hint;
    Beds<qm::Sprite*>& Kyara_Khado = view.Kyara_Khado;
    Beds<qm::Sprite*>& Kyara_Dana = view.Kyara_Dana;
    Beds<qm::Sprite*>& Plant_Leaf = view.Plant_Leaf;
    Beds<qm::Sprite*>& Plant = view.Plant;
    // Indexed by bed, then ray, both from 1.
    Beds<std::array<qm::Sprite*, kRaysPerBed + 1>>& Sun_Ray = view.Sun_Ray;
    qm::Sprite*& Cloud_1 = view.Cloud_1;
    qm::Sprite*& Cloud_2 = view.Cloud_2;
    qm::Sprite*& Sun = view.Sun;

    qm::Sprite*& Tool_Panel = view.Tool_Panel;
    qm::Sprite*& Tool_Hint = view.Tool_Hint;
    // Items give the hit boxes, while the menus carry the position and the enabled state.
    qm::MenuItemImage*& JadvaCutter_Item = view.JadvaCutter_Item;
    qm::MenuItemImage*& Kuhadi_Item = view.Kuhadi_Item;
    qm::MenuItemImage*& Khodniyu_Item = view.Khodniyu_Item;
    qm::MenuItemImage*& KhadoKarvanu_Item = view.KhadoKarvanu_Item;
    qm::MenuItemImage*& Shower_Item = view.Shower_Item;
    qm::Menu*& JadvaCutter_Menu = view.JadvaCutter_Menu;
    qm::Menu*& Kuhadi_Menu = view.Kuhadi_Menu;
    qm::Menu*& Khodniyu_Menu = view.Khodniyu_Menu;
    qm::Menu*& KhadoKarvanu_Menu = view.KhadoKarvanu_Menu;
    qm::Menu*& Shower_Menu = view.Shower_Menu;
    std::array<qm::MenuItemImage*, kSeedTypes + 1>& Dana_Item = view.Dana_Item;
    std::array<qm::Menu*, kSeedTypes + 1>& Dana_Menu = view.Dana_Menu;
    std::array<qm::MenuItemImage*, kClipArtCount + 1>& ClipArt_Item = view.ClipArt_Item;
    std::array<qm::Menu*, kClipArtCount + 1>& ClipArt_Menu = view.ClipArt_Menu;
    qm::Sprite*& JadvaCutter_Sprite = view.JadvaCutter_Sprite;
    qm::Sprite*& Pimpal_Sprite = view.Pimpal_Sprite;
    qm::Sprite*& Kuhadi_Sprite = view.Kuhadi_Sprite;
    qm::Sprite*& KhadoKarvanu_Sprite = view.KhadoKarvanu_Sprite;
    qm::Sprite*& ClipArt_Use = view.ClipArt_Use;
};
