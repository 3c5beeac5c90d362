#include "game/app/SceneFactories.h"

#include "game/activities/petcare/PrincessPetCare_View.h"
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
