/*
 * Turns a picker tag into a newly built scene, which the caller then owns. The tags count up from
 * kActivityPlantation at 1, so tag 4 is kActivityPetCare and builds PrincessPetCare_View.
 * ActivityTable.cpp writes the same numbers as plain literals, so a tag changed in one place must
 * change in the other.
 */
#include "game/menus/ActivityRegistry.h"

#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/activities/dressup/PrincessDressUp.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/activities/plantation/Plantation_View.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"

std::unique_ptr<qm::Scene> makeActivityScene(int activityTag) {
    switch (activityTag) {
    case kActivityPetCare:
        return PrincessPetCare_View::createScene();
    case kActivityRoomCleaning:
        return PrincessRoomCleaning_View::createScene();
    case kActivityMakeUp:
        return PrincessMakeUp::createScene();
    case kActivityDressUp:
        return PrincessDressUp::createScene();
    case kActivityPlantation:
        return Plantation_View::createScene();
    case kActivityHorseCare:
        return PrincessHourseCare_View::createScene();
    case kActivityCarriage:
        return Princess_Baggi_View::createScene();
    // Tag 0 lands here too, as the tags start at 1; callers must be ready for null.
    default:
        return nullptr;
    }
}
