#pragma once
// The scene the launch runs first.

#include <memory>

namespace qm {
class Scene;
}

std::unique_ptr<qm::Scene> makeFirstScene();
