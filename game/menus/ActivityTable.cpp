#include "game/menus/ActivityTable.h"

#include "engine/core/Transitions.h"
#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/activities/dressup/PrincessDressUp.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/activities/dressup/Princess_BaggiDressUp_View.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/activities/plantation/Plantation_View.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"

namespace {
// clang-format off
const ActivityRow kActivities[] = {
    // class, factory, picker button: image, edge, offset (window points), transition
    {"Plantation_View",           &Plantation_View::createScene,
     {"LevelScreen_Plantation_View.png",           {0.5f, 0.5f}, {-406, 66},   &qm::TransitionSplitCols::create}},
    {"PrincessMakeUp",            &PrincessMakeUp::createScene,
     {"LevelScreen_PrincessMakeUp.png",            {0.5f, 0.5f}, {-251, -105}, &qm::TransitionProgressHorizontal::create}},
    {"PrincessDressUp",           &PrincessDressUp::createScene,
     {"LevelScreen_PrincessDressUp.png",           {0.5f, 1},    {-290, -104}, &qm::TransitionZoomFlipAngular::create}},
    {"PrincessPetCare_View",      &PrincessPetCare_View::createScene,
     {"LevelScreen_PrincessPetCare_View.png",      {0.5f, 1},    {-7, -167},   &qm::TransitionProgressVertical::create}},
    {"PrincessRoomCleaning_View", &PrincessRoomCleaning_View::createScene,
     {"LevelScreen_PrincessRoomCleaning_View.png", {0.5f, 0.5f}, {10, -50},    &qm::TransitionProgressHorizontal::create}},
    {"PrincessHourseCare_View",   &PrincessHourseCare_View::createScene,
     {"LevelScreen_HorseCare.png",                 {1, 0.5f},    {-148, -97},  &qm::TransitionProgressHorizontal::create}},
    {"Princess_Baggi_View",       &Princess_Baggi_View::createScene,
     {"LevelScreen_Princess_Baggi_View.png",       {0.5f, 0.5f}, {323, 136},   &qm::TransitionSplitCols::create}},
    // Reached when the carriage is finished.
    {"Princess_BaggiDressUp_View", &Princess_BaggiDressUp_View::createScene, {}},
};
// clang-format on
} // namespace

std::span<const ActivityRow> activityTable() {
    return kActivities;
}
