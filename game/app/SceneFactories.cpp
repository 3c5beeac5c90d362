#include "game/state/SceneFactories.h"

#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/activities/dressup/PrincessDressUp.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/activities/dressup/Princess_BaggiDressUp_View.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/activities/plantation/Plantation_View.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/Mainscreen.h"

std::unique_ptr<qm::Scene> makeLevelScreenScene() {
    return LevelScreen::createScene();
}

std::unique_ptr<qm::Scene> makeTitleScene() {
    return Mainscreen::createScene();
}

namespace {
// One line a scene class, menus first, then the activities.
constexpr SceneEntry kScenes[] = {
    {"Mainscreen", &Mainscreen::createScene},
    {"LevelScreen", &LevelScreen::createScene},
    {"PrincessPetCare_View", &PrincessPetCare_View::createScene},
    {"PrincessRoomCleaning_View", &PrincessRoomCleaning_View::createScene},
    {"PrincessMakeUp", &PrincessMakeUp::createScene},
    {"PrincessDressUp", &PrincessDressUp::createScene},
    {"Princess_BaggiDressUp_View", &Princess_BaggiDressUp_View::createScene},
    {"Plantation_View", &Plantation_View::createScene},
    {"PrincessHourseCare_View", &PrincessHourseCare_View::createScene},
    {"Princess_Baggi_View", &Princess_Baggi_View::createScene},
};
} // namespace

std::span<const SceneEntry> registeredScenes() {
    return kScenes;
}

std::unique_ptr<qm::Scene> makeSceneNamed(std::string_view name) {
    for (const SceneEntry& e : kScenes)
        if (name == e.name) return e.make();
    return nullptr;
}
