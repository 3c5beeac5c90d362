#include "engine/core/Action.h"

#include "engine/base/Math.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace qm {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsedSec_ = 0;
    started_ = true;
}

bool FiniteTimeAction::haltedByCallback() const {
    return isStopped() || (target_ && target_->isRetired());
}

void FiniteTimeAction::step(float dtSec) {
    // Time counts from the start: the first step shows t = dt, so a 1 s
    // action takes one second of frames from the frame it was started in
    // (the ActionManager holds actions started during its own pass back to
    // the next frame).
    elapsedSec_ += dtSec;
    if (elapsedSec_ + kTimeEpsilonSec >= durationSec_) elapsedSec_ = std::max(elapsedSec_, durationSec_);
    float t = durationSec_ > 0 ? std::clamp(elapsedSec_ / durationSec_, 0.0f, 1.0f) : 1.0f;
    if (durationSec_ <= 0) elapsedSec_ = 0;
    update(t);
}

} // namespace qm
