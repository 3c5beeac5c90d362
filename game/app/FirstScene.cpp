#include "game/app/FirstScene.h"

#include "engine/core/Layer.h"

// A placeholder until the title screen exists: an empty scene.
std::unique_ptr<qm::Scene> makeFirstScene() {
    auto scene = std::make_unique<qm::Scene>();
    scene->setName("EmptyScene");
    return scene;
}
