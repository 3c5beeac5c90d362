/*
 * Fades a picture out or in by kRubStep a call, and answers true from a call that finds the
 * opacity already at or past its limit.
 */
#include "game/kit/RubAway.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cstdint>

bool rubAway(qm::Node& picture, int finishAtOrBelow) {
    const int opacity = picture.opacity();
    if (opacity > finishAtOrBelow) {
        // The clamp matters for a limit of 0: opacity 1 would give -1, which uint8_t turns into
        // 255, a fully opaque picture.
        picture.setOpacity(uint8_t(std::max(0, opacity - kRubStep)));
        return false;
    }
    picture.setOpacity(0);
    return true;
}

bool rubIn(qm::Node& picture, int finishBelow) {
    const int opacity = picture.opacity();
    if (opacity < finishBelow) {
        // From 0 with the default limit, 123 calls reach 246 and the next one sets 255.
        picture.setOpacity(uint8_t(std::min(255, opacity + kRubStep)));
        return false;
    }
    picture.setOpacity(255);
    return true;
}
