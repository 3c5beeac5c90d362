#pragma once
// Builders of the scenes by name. Declared on the ground floor so that the
// frame, the settings panel and the programs can lead to any scene without
// including a floor above their own; the roof (game/app) defines them, since
// only it knows every scene class.

#include "engine/core/Layer.h"

#include <memory>
#include <span>
#include <string_view>

// The activity picker, named "LevelScreen".
std::unique_ptr<qm::Scene> makeLevelScreenScene();
// The title screen, named "Mainscreen".
std::unique_ptr<qm::Scene> makeTitleScene();

// Every scene the game can run, by its class name: the title, the picker and
// every row of the activity table.
struct SceneEntry {
    const char* name;
    std::unique_ptr<qm::Scene> (*make)();
};
std::span<const SceneEntry> registeredScenes();
// nullptr for a name that is not registered.
std::unique_ptr<qm::Scene> makeSceneNamed(std::string_view name);
