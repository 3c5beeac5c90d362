#include "engine/core/Action.h"

#include "engine/base/Math.h"

#include <algorithm>

namespace qm {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsedSec_ = 0;
    started_ = true;
    firstTick_ = true;
}

void FiniteTimeAction::step(float dtSec) {
    // The first tick after start only anchors the action at t = 0 plus dt, so a
    // 1 s action started mid-frame takes one second of frames.
    if (firstTick_) {
        firstTick_ = false;
        elapsedSec_ = 0;
    }
    elapsedSec_ += dtSec;
    if (elapsedSec_ + kTimeEpsilonSec >= durationSec_) elapsedSec_ = std::max(elapsedSec_, durationSec_);
    float t = durationSec_ > 0 ? std::clamp(elapsedSec_ / durationSec_, 0.0f, 1.0f) : 1.0f;
    if (durationSec_ <= 0) elapsedSec_ = 0;
    update(t);
}

} // namespace qm
