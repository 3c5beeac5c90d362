#include "game/app/FirstScene.h"

#include "game/app/SceneFactories.h"

std::unique_ptr<qm::Scene> makeFirstScene() {
    return makeTitleScene();
}
