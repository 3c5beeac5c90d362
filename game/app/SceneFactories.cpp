#include "game/app/SceneFactories.h"

// Stand-ins until the menu scenes exist: empty scenes carrying the names the
// real ones will have.
std::unique_ptr<qm::Scene> makeLevelScreenScene() {
    auto scene = std::make_unique<qm::Scene>();
    scene->setName("LevelScreen");
    return scene;
}

std::unique_ptr<qm::Scene> makeTitleScene() {
    auto scene = std::make_unique<qm::Scene>();
    scene->setName("Mainscreen");
    return scene;
}
