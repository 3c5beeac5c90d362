/*
 * Binds short names to frame configurations that belong to the scenes and gathers their addresses
 * in one array. The references copy nothing, so a test reads the same object the scene does,
 * including its panel slot.
 */
#pragma once
// Each scene's frame under the scene's class name, for tests that build a
// frame around a probe layer instead of the scene's own content.

#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/activities/dressup/DressUpFamily.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/activities/plantation/Plantation_View.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"
#include "game/menus/LevelScreen.h"

namespace frames {
inline const FrameConfig& Plantation_View = ::Plantation_View::kFrame;
inline const FrameConfig& PrincessMakeUp = dressup::kMakeUp.frame;
inline const FrameConfig& PrincessDressUp = dressup::kDressUp.frame;
inline const FrameConfig& PrincessPetCare_View = ::PrincessPetCare_View::kFrame;
inline const FrameConfig& PrincessHourseCare_View = ::PrincessHourseCare_View::kFrame;
inline const FrameConfig& PrincessRoomCleaning_View = ::PrincessRoomCleaning_View::kFrame;
inline const FrameConfig& Princess_Baggi_View = ::Princess_Baggi_View::kFrame;
inline const FrameConfig& Princess_BaggiDressUp_View = dressup::kCarriage.frame;
inline const FrameConfig& LevelScreen = ::LevelScreen::kFrame;

// Holds pointers because C++ allows no array of references. SceneRenderTest::TearDown walks it and
// nulls the panel slot of each config that has one, so a frame left out here would not be cleared
// there.
inline const FrameConfig* const all[] = {
    &Plantation_View,
    &PrincessMakeUp,
    &PrincessDressUp,
    &PrincessPetCare_View,
    &PrincessHourseCare_View,
    &PrincessRoomCleaning_View,
    &Princess_Baggi_View,
    &Princess_BaggiDressUp_View,
    &LevelScreen,
};
} // namespace frames
