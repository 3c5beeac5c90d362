#pragma once
// Builders of the two scenes the frame leads back to. Declared here so the
// frame and the settings panel need not include the menu scenes.

#include "engine/core/Layer.h"

#include <memory>

// The activity picker, named "LevelScreen".
std::unique_ptr<qm::Scene> makeLevelScreenScene();
// The title screen, named "Mainscreen".
std::unique_ptr<qm::Scene> makeTitleScene();
