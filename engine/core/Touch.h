#pragma once

#include "engine/base/Math.h"

namespace qm {

// One finger (or the mouse) in window points, origin bottom-left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// Key codes as the host platform reports them; Back is the Android back key.
enum class KeyCode : int {
    None = 0,
    Back = 4,
    Menu = 82,
    VolumeUp = 24,
    VolumeDown = 25,
    Other = 1000,
};

} // namespace qm
