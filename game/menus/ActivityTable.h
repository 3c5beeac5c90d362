#pragma once
// Every activity, one row each: its scene class, the factory that builds it
// and its button on the picker. The picker shows the rows that have a button,
// in the order of their tags; --scene and the scene tests know every row by
// its class name, in table order. What the frame needs (banner, settings panel and its global, back
// key) lives beside the class, in its own folder.

#include "engine/base/Math.h"
#include "engine/core/Layer.h"

#include <memory>
#include <span>

namespace qm {
class TransitionScene;
}

struct PickerButton {
    int tag;           // the button's tag and its place among the picker's buttons, from 1
    const char* image; // nullptr: no button, the activity is reached from another one
    // Window point = (W, H) * edge + offset: (0.5, 0.5) is the centre,
    // (1, 0.5) the right edge's middle, (0, 1) the top-left corner.
    qm::Vec2 edge, offset;
    std::unique_ptr<qm::TransitionScene> (*transition)(float sec, std::unique_ptr<qm::Scene> next);
};

struct ActivityRow {
    const char* name; // the class name; its scene is named after it
    std::unique_ptr<qm::Scene> (*make)();
    PickerButton button;
};

std::span<const ActivityRow> activityTable();
