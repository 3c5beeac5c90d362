#pragma once
// What the horse care tests (and benchmarks) read and set inside the scene:
// its private state and nodes under their own names, e.g.
//   PrincessHourseCare_ViewTestAccess horse(*view);
//   horse.Tools[View::kFloorCleaner]->position();

#include "game/activities/horsecare/PrincessHourseCare_View.h"

struct PrincessHourseCare_ViewTestAccess {
    using View = PrincessHourseCare_View;
    explicit PrincessHourseCare_ViewTestAccess(View& view) : v(view) {}
    View& v;

    qm::Vec2 toolSlot() const { return v.toolSlot(); }

    int& Active_Tool = v.Active_Tool;
    bool& Carrying_Dung = v.Carrying_Dung;
    int& Dung_Count = v.Dung_Count;
    int& Web_Count = v.Web_Count;
    int& Grass_Count = v.Grass_Count;
    int& Rub_Progress = v.Rub_Progress;

    qm::Sprite* const& Background = v.Background;
    qm::Sprite* const& Cart = v.Cart;
    const std::array<qm::Sprite*, View::kDungCount>& Cart_Slots = v.Cart_Slots;
    const std::array<qm::Sprite*, View::kDungCount>& Dung = v.Dung;
    qm::Sprite* const& Floor_Dust = v.Floor_Dust;
    const std::array<qm::Sprite*, View::kWebCount>& Spider_Webs = v.Spider_Webs;
    qm::Sprite* const& Wall_Dust = v.Wall_Dust;
    const std::array<qm::Sprite*, View::kGrassCount>& Grass_Tufts = v.Grass_Tufts;
    CheckPoints& Dirt_Points = v.Dirt_Points;

    qm::Sprite* const& Horse = v.Horse;
    qm::Sprite* const& Horse_Eye = v.Horse_Eye;
    qm::Sprite* const& Horse_Dust = v.Horse_Dust;
    qm::Sprite* const& Horse_Dust2 = v.Horse_Dust2;
    qm::Sprite* const& Horse_Leaves = v.Horse_Leaves;
    qm::Sprite* const& Horse_Water = v.Horse_Water;
    qm::Sprite* const& Horse_Foam = v.Horse_Foam;

    const std::array<qm::Sprite*, View::kToolCount + 1>& Tools = v.Tools;
    qm::Sprite* const& Contact_Probe = v.Contact_Probe;
    // The reveal's pieces: the horse's layers, their flat picture and the mask.
    qm::Node* const& Horse_Look = v.reveal_.Look;
    qm::RenderTexture* const& Horse_Flat = v.reveal_.Flat_Look;
    EraseMask* const& Mask_Texture = v.Mask_Texture;
};
