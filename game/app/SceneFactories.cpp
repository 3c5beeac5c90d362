#include "game/app/SceneFactories.h"

#include "game/menus/LevelScreen.h"
#include "game/menus/Mainscreen.h"

std::unique_ptr<qm::Scene> makeLevelScreenScene() {
    return LevelScreen::createScene();
}

std::unique_ptr<qm::Scene> makeTitleScene() {
    return Mainscreen::createScene();
}
