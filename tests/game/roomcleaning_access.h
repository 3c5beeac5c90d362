/*
 * Gives tests direct access to one live room by holding references into it, so a read shows the
 * scene's current value and a write changes the scene itself. Nothing is copied, so the object
 * must not be used after its view is destroyed. References cannot be rebound, so a new scene needs
 * a new object, which the play fixture makes with emplace.
 */
#pragma once
// The room's inside as its tests and its bench read and set it: the state,
// the pieces and the tools under the behaviour's names, bound to one scene.
//
//   PrincessRoomCleaning_ViewTestAccess room(*view);
//   EXPECT_EQ(room.Room_Stage, 2);

#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"

struct PrincessRoomCleaning_ViewTestAccess {
    using View = PrincessRoomCleaning_View;
    using enum View::Tool;
    static constexpr int kDone = View::kDone;
    // The counts also size the array references below, whose types must match the view's arrays
    // exactly to bind.
    static constexpr int kClothCount = View::kClothCount;
    static constexpr int kAccessoryCount = View::kAccessoryCount;
    static constexpr int kWebCount = View::kWebCount;
    static constexpr float kRemoverHeadY = View::kRemoverHeadY;

    explicit PrincessRoomCleaning_ViewTestAccess(View& v) : view(v) {}

    qm::Sprite* toolSprite(int t) const { return view.toolSprite(t); }

    // Must stay declared before the references: members initialise in declaration order, and each
    // of them reads view.
    View& view;
    int& Active_Tool = view.Active_Tool;
    int& Room_Stage = view.Room_Stage;
    int& Clothes_In_Basket = view.Clothes_In_Basket;
    int& Accessories_Placed = view.Accessories_Placed;
    int& Webs_Cleared = view.Webs_Cleared;
    // Counts from 1 while the arrays count from 0: holding Clothes[2] gives 3.
    int& Held_Cloth_Number = view.Held_Cloth_Number;
    int& Held_Accessory_Number = view.Held_Accessory_Number;
    int& Accessory_Count = view.Accessory_Count;
    int& Web_Count = view.Web_Count;

    // A reference to the pointer, not a copy, so it follows the view if that pointer is
    // reassigned.
    qm::Sprite*& Lamp_Place = view.Lamp_Place;
    qm::Sprite*& Table_Lamp = view.Table_Lamp;
    qm::Sprite*& Floor_Water = view.Floor_Water;
    qm::Sprite*& Mirror_Dust = view.Mirror_Dust;
    qm::Sprite*& Termite_Dust = view.Termite_Dust;
    qm::Sprite*& Termites = view.Termites;
    std::array<qm::Sprite*, kAccessoryCount>& Accessories = view.Accessories;
    std::array<qm::Sprite*, kAccessoryCount>& Accessory_Places = view.Accessory_Places;
    std::array<qm::Sprite*, kWebCount>& Spider_Webs = view.Spider_Webs;
    qm::Sprite*& Cloth_Basket = view.Cloth_Basket;
    std::array<qm::Sprite*, kClothCount>& Clothes = view.Clothes;
    std::array<qm::Sprite*, kClothCount>& Basket_Clothes = view.Basket_Clothes;
    qm::Sprite*& Held_Cloth = view.Held_Cloth;
    qm::Sprite*& Held_Accessory = view.Held_Accessory;
    qm::Sprite*& Mop = view.Mop;
    qm::Sprite*& Mirror_Spray = view.Mirror_Spray;
    qm::Sprite*& Mirror_Wiper = view.Mirror_Wiper;
    qm::Sprite*& Web_Remover = view.Web_Remover;
    qm::Sprite*& Termite_Spray = view.Termite_Spray;
    qm::Sprite*& Dust_Remover = view.Dust_Remover;
    qm::ParticleSystem*& Mirror_Spray_Particles = view.Mirror_Spray_Particles;
    CarriedPieces& Clothes_Carry = view.Clothes_Carry;
    CarriedPieces& Accessories_Carry = view.Accessories_Carry;
};
