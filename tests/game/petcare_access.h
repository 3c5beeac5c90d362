/*
 * Gives tests live references into a PrincessPetCare_View, so reading a member reads the scene and
 * assigning to a plain one changes it. Nothing is copied or owned: an access object is good only
 * while its view exists. The fixture's pet() makes a new one on each call, and so follows its view
 * pointer when the scene is replaced.
 */
#pragma once
// What the pet care tests (and benchmarks) read and set inside the scene:
// its private state and nodes under their own names, e.g.
//   PrincessPetCare_ViewTestAccess pet(*view);
//   pet.Body_Progress = 114;  // one point from the finish

#include "game/activities/petcare/PrincessPetCare_View.h"

struct PrincessPetCare_ViewTestAccess {
    using View = PrincessPetCare_View;
    explicit PrincessPetCare_ViewTestAccess(View& view) : v(view) {}
    // Must stay the first member: members are initialised in the order of declaration, and the
    // references below are bound through v.
    View& v;

    int& Active_Tool = v.Active_Tool;
    int& Next_Tool = v.Next_Tool;
    int& Glass_Removed = v.Glass_Removed;
    int& BandAids_Applied = v.BandAids_Applied;
    CheckPoints& Body_Points = v.Body_Points;
    CheckPoints& Nail_Points = v.Nail_Points;
    int& Body_Point_Count = v.Body_Point_Count;
    int& Body_Progress = v.Body_Progress;
    int& Nail_Point_Count = v.Nail_Point_Count;
    int& Nail_Progress = v.Nail_Progress;
    float& Eye_Pause_Sec = v.Eye_Pause_Sec;

    // The pointer is read-only here, but the node behind it is not: a test can move or hide the
    // sprite, yet cannot make the scene point to another one.
    qm::Sprite* const& Plate = v.Plate;
    const std::array<qm::Sprite*, View::kGlassCount>& Plate_Glass = v.Plate_Glass;
    const std::array<qm::Sprite*, View::kGlassCount>& Body_Glass = v.Body_Glass;
    // One slot more than there are tools, so that a tool's number is used as the index without
    // subtracting one.
    const std::array<qm::Sprite*, View::kToolCount + 1>& Tool_Sprites = v.Tool_Sprites;
    const std::array<qm::MenuItemImage*, View::kToolCount + 1>& Tool_Buttons = v.Tool_Buttons;
    const std::array<qm::Menu*, View::kToolCount + 1>& Tool_Menus = v.Tool_Menus;
    qm::Sprite* const& Shower_Water = v.Shower_Water;
    qm::Sprite* const& Contact_Probe = v.Contact_Probe;
    qm::Sprite* const& Black_Overlay = v.Black_Overlay;
    qm::Sprite* const& Character = v.Character;
    qm::Sprite* const& Hair_Layer = v.Hair_Layer;
    qm::Sprite* const& Dust_Layer = v.Dust_Layer;
    qm::Sprite* const& Water_Layer = v.Water_Layer;
    qm::Sprite* const& Soap_Layer = v.Soap_Layer;
    qm::Sprite* const& Eye_Sprite = v.Eye_Sprite;
    qm::Sprite* const& Leaf_Layer = v.Leaf_Layer;
    const std::array<qm::Sprite*, View::kInjuryCount>& Injuries = v.Injuries;
    const std::array<qm::Sprite*, View::kInjuryCount>& BandAid_Patches = v.BandAid_Patches;
    qm::Sprite* const& Nail_Layer = v.Nail_Layer;
    qm::Sprite* const& Small_Nail = v.Small_Nail;
    qm::Sprite* const& Big_Nail = v.Big_Nail;
    qm::Sprite* const& Nail_Dust = v.Nail_Dust;
    qm::Sprite* const& White_Nail = v.White_Nail;
    // The reveal's pieces: the pet's layers, their flat picture, the mask
    // and its brush.
    qm::Node* const& Pet_Look = v.reveal_.Look;
    // This and the look above belong to the scene's reveal_ helper, while the mask and brush are
    // members of the view itself.
    qm::RenderTexture* const& Flat_Look = v.reveal_.Flat_Look;
    EraseMask* const& Mask_Texture = v.Mask_Texture;
    qm::Sprite* const& Eraser_Brush = v.Eraser_Brush;
};
