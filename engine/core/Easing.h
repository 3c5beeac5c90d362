/*
 * Bends the progress an action receives while its duration stays the same. EaseAction passes
 * start, update and stop on to the inner action it holds, and only update changes the value,
 * through easeValue. The inline helpers wrap an action that is moved into them, so the caller's
 * pointer is given up.
 */
#pragma once
// Easing curves and the action that applies one to another action's time.

#include "engine/core/Action.h"

#include <memory>

namespace qm {

enum class Ease { BounceIn, BounceOut, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, SineInOut };

// Maps 0..1 to the eased time; elastic curves use periodSec (0.3 is the usual).
float easeValue(Ease kind, float t, float period = 0.3f);

class EaseAction : public FiniteTimeAction {
public:
    // The base is initialised before inner_, so the duration is read while the parameter still
    // holds the action. A null action gives duration 0.
    EaseAction(ActionPtr inner, Ease kind, float period = 0.3f)
        : FiniteTimeAction(inner ? inner->duration() : 0), inner_(std::move(inner)), kind_(kind),
          period_(period) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        if (inner_) inner_->startWithTarget(t);
    }
    void update(float t) override {
        // From 1 on the curve is skipped, so the inner action ends on exactly 1 despite rounding.
        if (inner_) inner_->update(t >= 1.0f ? 1.0f : easeValue(kind_, t, period_));
    }
    void onStop() override {
        if (inner_) inner_->stop();
    }
    ActionPtr cloneFinite() const override {
        return std::make_unique<EaseAction>(inner_->cloneFinite(), kind_, period_);
    }

private:
    ActionPtr inner_;
    Ease kind_;
    // Measured in progress, not seconds: 0.3 gives about 3.3 swings over the run, however long it
    // lasts.
    float period_;
};

inline ActionPtr ease(ActionPtr a, Ease kind, float period = 0.3f) {
    return std::make_unique<EaseAction>(std::move(a), kind, period);
}
// Bounce and back curves ignore the period, so their helpers take none.
inline ActionPtr easeBounceIn(ActionPtr a) {
    return ease(std::move(a), Ease::BounceIn);
}
inline ActionPtr easeBounceOut(ActionPtr a) {
    return ease(std::move(a), Ease::BounceOut);
}
inline ActionPtr easeBackOut(ActionPtr a) {
    return ease(std::move(a), Ease::BackOut);
}
inline ActionPtr easeBackIn(ActionPtr a) {
    return ease(std::move(a), Ease::BackIn);
}
inline ActionPtr easeBackInOut(ActionPtr a) {
    return ease(std::move(a), Ease::BackInOut);
}
inline ActionPtr easeElasticIn(ActionPtr a, float period = 0.3f) {
    return ease(std::move(a), Ease::ElasticIn, period);
}
inline ActionPtr easeElasticOut(ActionPtr a, float period = 0.3f) {
    return ease(std::move(a), Ease::ElasticOut, period);
}

} // namespace qm
