/*
 * Gives tests read access to the nodes a dress-up scene keeps as members. Each field is a
 * reference bound to the view's own member, not a copy, so a value read later follows what the
 * scene has done since. The accessor owns nothing and must not outlive its view.
 */
#pragma once
// What the dress-up tests (and benchmarks) read inside the scene: its nodes
// under their own names, e.g.
//   DressUpSceneTestAccess nodes(*scene);
//   nodes.Sub_Button[2]->textureName();

#include "game/activities/dressup/DressUpScene.h"

struct DressUpSceneTestAccess {
    using View = DressUpScene;
    static constexpr int kMaxCategories = View::kMaxCategories;
    static constexpr int kMaxItems = View::kMaxItems;
    explicit DressUpSceneTestAccess(View& view) : v(view) {}
    // Must stay declared above the references: members are initialised in declaration order, and
    // each of them binds through v.
    View& v;

    qm::ColorLayer* const& Char_Layer = v.Char_Layer;
    qm::Sprite* const& Char_Sprite = v.Char_Sprite;
    qm::Sprite* const& Hand_Sprite = v.Hand_Sprite;
    const std::array<qm::MenuItemImage*, kMaxCategories + 1>& Char_Item = v.Char_Item;
    const std::array<qm::Menu*, kMaxCategories + 1>& Char_Item_Menu = v.Char_Item_Menu;
    qm::Sprite* const& Main_Panel_Sprite = v.Main_Panel_Sprite;
    qm::ListView* const& Main_List = v.Main_List;
    const std::array<qm::Button*, kMaxCategories + 1>& Main_Button = v.Main_Button;
    qm::Sprite* const& Sub_Panel_Sprite = v.Sub_Panel_Sprite;
    qm::ListView* const& Sub_List = v.Sub_List;
    const std::array<qm::Button*, kMaxItems + 1>& Sub_Button = v.Sub_Button;
    const std::array<std::array<qm::Sprite*, kMaxItems + 1>, kMaxCategories + 1>& Lock_Sprite = v.Lock_Sprite;
    qm::ParticleSystem* const& Particle_Node = v.Particle_Node;
};
