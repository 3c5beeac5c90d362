#include "game/menus/ActivityRegistry.h"

#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"

std::unique_ptr<qm::Scene> makeActivityScene(int activityTag) {
    switch (activityTag) {
    case kActivityPetCare:
        return PrincessPetCare_View::createScene();
    case kActivityRoomCleaning:
        return PrincessRoomCleaning_View::createScene();
    default:
        return nullptr;
    }
}
