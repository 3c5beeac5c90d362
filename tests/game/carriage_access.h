/*
 * Binds references to the members of one scene, so tests read its present values at any time and
 * what they write goes straight into it. Nothing is copied: an accessor made before a step still
 * shows the state after it. It must not be used once its view is destroyed, and opening another
 * scene calls for a new accessor.
 */
#pragma once
// What the carriage tests (and benchmarks) read and set inside the scene:
// its private state and nodes under their own names, e.g.
//   Princess_Baggi_ViewTestAccess carriage(*view);
//   carriage.Stage = View::kStageRepaired;

#include "game/activities/carriage/Princess_Baggi_View.h"

struct Princess_Baggi_ViewTestAccess {
    using View = Princess_Baggi_View;
    explicit Princess_Baggi_ViewTestAccess(View& view) : v(view) {}
    // Must stay declared above the other members: they are initialised in order of declaration,
    // and each of them reads v.
    View& v;

    CheckPoints& Dirt_Points = v.Dirt_Points;
    // The plain int references can be written, so a test can put the scene into a state without
    // playing up to it; no handler of the scene runs on such a write.
    int& Active_Tool = v.Active_Tool;
    int& Stage = v.Stage;
    int& Rub_Progress = v.Rub_Progress;
    int& Grass_On_Plate = v.Grass_On_Plate;
    int& Glass_Removed = v.Glass_Removed;
    int& Wheels_Fixed = v.Wheels_Fixed;
    int& Wheel_To_Finish = v.Wheel_To_Finish;
    int& Sewing_Taps = v.Sewing_Taps;

    // The reveal's pieces: the background and the carriage in one holder,
    // their flat picture and the mask.
    qm::Node* const& Carriage_Look = v.reveal_.Look;
    // A reference to the pointer, not a copy, so it follows the scene if the pointer is set later.
    // The const stops a test from pointing it elsewhere, but the node itself can still be changed.
    qm::RenderTexture* const& Flat_Look = v.reveal_.Flat_Look;
    EraseMask* const& Mask_Texture = v.Mask_Texture;
    qm::Sprite* const& Contact_Probe = v.Contact_Probe;
    const std::array<qm::Sprite*, View::kGrassCount>& Grass_Proxies = v.Grass_Proxies;
    const std::array<qm::Sprite*, View::kGlassCount>& Glass_Hints = v.Glass_Hints;
    qm::Sprite* const& Plate = v.Plate;
    const std::array<qm::Sprite*, View::kGrassCount>& Plate_Grass = v.Plate_Grass;

    qm::ColorLayer* const& Carriage_Layer = v.Carriage_Layer;
    const std::array<qm::Sprite*, 2>& Wheel_Jacks = v.Wheel_Jacks;
    const std::array<qm::Sprite*, 2>& Front_Wheels = v.Front_Wheels;
    const std::array<qm::Sprite*, View::kGrassCount>& Wheel_Grass = v.Wheel_Grass;
    const std::array<qm::Sprite*, View::kGlassCount>& Glass = v.Glass;
    qm::Sprite* const& Curtain_Dust = v.Curtain_Dust;
    qm::Sprite* const& Door = v.Door;
    qm::Sprite* const& Carriage_Dust = v.Carriage_Dust;

    // Indexed by the tool's own number up to kToolCount, hence the one extra element.
    const std::array<qm::MenuItemImage*, View::kToolCount + 1>& Tool_Buttons = v.Tool_Buttons;
    const std::array<qm::Menu*, View::kToolCount + 1>& Tool_Menus = v.Tool_Menus;
    const std::array<qm::Sprite*, View::kToolCount + 1>& Tool_Sprites = v.Tool_Sprites;
    qm::Sprite* const& Water_Jet = v.Water_Jet;
    qm::Sprite* const& Carried_Grass = v.Carried_Grass;

    qm::ColorLayer* const& Curtain_Popup = v.Curtain_Popup;
    const std::array<qm::Sprite*, View::kTearCount>& Tears = v.Tears;
    const std::array<qm::Sprite*, 2>& Hands = v.Hands;
};
