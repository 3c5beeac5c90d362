#pragma once
// Scene builders shared by the frame and build-time benchmarks.

#include <memory>

namespace qm {
class Scene;
}

namespace bench {

// Stands in for an activity scene not written yet, inside the activities'
// frame (settings panel and touch wiring of pet care): an opaque JPEG
// background, 30 moving sprites (5 each of 6 pictures, drawn picture by
// picture) and 2 running particle systems.
std::unique_ptr<qm::Scene> makeSyntheticScene();
// The same with the completion view opened over it (balloons and veil).
std::unique_ptr<qm::Scene> makeSyntheticCompletionScene();

} // namespace bench
