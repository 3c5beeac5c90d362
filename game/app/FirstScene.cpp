/*
 * Opens the game on the title scene, through its shared builder.
 */
#include "game/app/FirstScene.h"

#include "game/state/SceneFactories.h"

std::unique_ptr<qm::Scene> makeFirstScene() {
    return makeTitleScene();
}
