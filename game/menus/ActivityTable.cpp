/*
 * Holds the fixed list of activities and hands it out as a read-only span. Factories and
 * transitions are stored as function pointers, so no scene is built until a caller invokes make.
 * The rows are not in tag order: the first has tag 4 and the one with tag 1 comes sixth, so code
 * that needs the picker's order must arrange them by tag. The Princess_BaggiDressUp_View row has
 * an empty button, with tag 0 and a null image and transition, so test the image before using the
 * other button fields.
 */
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
    // class, factory, picker button: tag, image, edge, offset (window points), transition
    {"PrincessPetCare_View",      &PrincessPetCare_View::createScene,
     {4, "LevelScreen_PrincessPetCare_View.png",      {0.5f, 1},    {-7, -167},   &qm::TransitionProgressVertical::create}},
    {"PrincessRoomCleaning_View", &PrincessRoomCleaning_View::createScene,
     {5, "LevelScreen_PrincessRoomCleaning_View.png", {0.5f, 0.5f}, {10, -50},    &qm::TransitionProgressHorizontal::create}},
    {"PrincessMakeUp",            &PrincessMakeUp::createScene,
     {2, "LevelScreen_PrincessMakeUp.png",            {0.5f, 0.5f}, {-251, -105}, &qm::TransitionProgressHorizontal::create}},
    {"PrincessDressUp",           &PrincessDressUp::createScene,
     {3, "LevelScreen_PrincessDressUp.png",           {0.5f, 1},    {-290, -104}, &qm::TransitionZoomFlipAngular::create}},
    // Reached when the carriage is finished.
    {"Princess_BaggiDressUp_View", &Princess_BaggiDressUp_View::createScene, {}},
    {"Plantation_View",           &Plantation_View::createScene,
     {1, "LevelScreen_Plantation_View.png",           {0.5f, 0.5f}, {-406, 66},   &qm::TransitionSplitCols::create}},
    {"PrincessHourseCare_View",   &PrincessHourseCare_View::createScene,
     {6, "LevelScreen_HorseCare.png",                 {1, 0.5f},    {-148, -97},  &qm::TransitionProgressHorizontal::create}},
    {"Princess_Baggi_View",       &Princess_Baggi_View::createScene,
     {7, "LevelScreen_Princess_Baggi_View.png",       {0.5f, 0.5f}, {323, 136},   &qm::TransitionSplitCols::create}},
};
// clang-format on
} // namespace

// The span views a static array, so it stays valid after the call and nothing is copied. As an
// example of a row's numbers, in a 1024 by 768 window the first button sits at (0.5 * 1024 - 7,
// 768 - 167), which is (505, 601).
std::span<const ActivityRow> activityTable() {
    return kActivities;
}
