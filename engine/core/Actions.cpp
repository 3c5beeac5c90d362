/*
 * Turns progress t, 0 at the start and 1 at the end, into changes of a node. startWithTarget reads
 * what depends on the node, so an action can be started again from wherever the node then is.
 * Moves make room for whatever else shifts the node meanwhile, while scale, rotation and opacity
 * are written outright. Sequence, Spawn and Repeat turn their progress back into seconds to drive
 * the actions they hold, and return at once when a callback has halted them.
 */
#include "engine/core/Actions.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace qm {

// ---- moves

void MoveBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    start_ = previous_ = t->position();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since our last step is kept.
    Vec2 current = target_->position();
    // Starting at x 10 with delta 100, t 0.5 gives 60. If something else then pushes the node to
    // 65, start_ becomes 15 and t 1 lands on 115, so both movements count in full.
    start_ += current - previous_;
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

void MoveTo::startWithTarget(Node* t) {
    MoveBy::startWithTarget(t);
    delta_ = end_ - t->position();
}

void JumpBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    start_ = previous_ = t->position();
}

void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * jumps_, 1.0f);
    if (t >= 1.0f) frac = 0; // land exactly
    // The parabola is 0 at both ends of a hop and peaks at height_ when frac is 0.5. Two jumps of
    // height 40 at t 0.25 give frac 0.5 and so 40, plus a quarter of delta_.y.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    float x = delta_.x * t;
    Vec2 current = target_->position();
    start_ += current - previous_;
    Vec2 p = start_ + Vec2{x, y};
    target_->setPosition(p);
    previous_ = p;
}

void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    delta_ = end_ - t->position();
}

// ---- scale and rotation

void ScaleTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    startX_ = t->scaleX();
    startY_ = t->scaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    // Replaces the deltas the base just set, because endX_ and endY_ are factors here: from scale
    // 2 by 1.5 the delta is 1 and the end 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

void RotateTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // The short way round, as a person would turn it.
    start_ = std::fmod(t->rotation(), 360.0f);
    delta_ = end_ - start_;
    // From 350 to 10 the plain difference is -340; adding 360 makes it 20, so the node turns on to
    // 370 and not all the way back.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

void RotateBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    start_ = t->rotation();
    delta_ = end_;
}

// ---- opacity

void FadeTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    start_ = t->opacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(uint8_t(std::lround(start_ + (float(end_) - float(start_)) * t)));
}

// ---- instants

void CallFunc::update(float) {
    if (done_) return;
    // Set before the call, so an update that comes back here from inside fn_ does not run it
    // twice.
    done_ = true;
    if (fn_) fn_();
}

void SetVisible::update(float) {
    if (target_) target_->setVisible(visible_);
}

void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

void RemoveSelf::update(float) {
    if (target_ && !target_->isRetired()) target_->removeFromParent();
}

// ---- composition

namespace {
// Runs inside the base-class initialiser, before the list is moved into the
// member: the durations and the member must both see the list without nulls.
const ActionList& withoutNulls(ActionList& v) {
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    return v;
}
float sumDurations(const ActionList& v) {
    float s = 0;
    for (auto& a : v)
        s += a->duration();
    return s;
}
float maxDuration(const ActionList& v) {
    float s = 0;
    for (auto& a : v)
        s = std::max(s, a->duration());
    return s;
}
ActionList listOf(std::vector<ActionPtr>&& v) {
    ActionList out;
    out.reserve(v.size());
    for (auto& a : v)
        out.push_back(std::move(a));
    return out;
}
} // namespace

Sequence::Sequence(std::vector<ActionPtr> actions) : Sequence(listOf(std::move(actions))) {}

Sequence::Sequence(ActionList actions)
    : FiniteTimeAction(sumDurations(withoutNulls(actions))), actions_(std::move(actions)) {
    ends_.reserve(actions_.size());
    float end = 0;
    for (auto& a : actions_) {
        end += a->duration();
        ends_.push_back(end);
    }
}

void Sequence::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // Starts no member yet. Each one starts in update when its turn comes, so a moveTo measures
    // from where the action before it left the node.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    float now = t * durationSec_;
    // One update may pass several members. Durations 1, 0 and 2 give ends 1, 1 and 3; at t 0.5 now
    // is 1.5, so the first two get their final update and the third gets (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        float begin = current_ == 0 ? 0 : ends_[current_ - 1];
        float end = ends_[current_];
        // At t 1 the rest all finish, whatever rounding did to the sums. An instant ends where it
        // begins and is taken here, which keeps a zero length out of the division below.
        if (now >= end - kTimeEpsilonSec || t >= 1.0f) {
            a->update(1.0f);
            // A callback may have stopped this sequence or ended the whole node.
            if (haltedByCallback()) return;
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update(std::clamp((now - begin) / (end - begin), 0.0f, 1.0f));
        break;
    }
}

void Sequence::onStop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
}

ActionPtr Sequence::cloneFinite() const {
    ActionList v;
    v.reserve(actions_.size());
    for (auto& a : actions_)
        v.push_back(a->cloneFinite());
    return std::make_unique<Sequence>(std::move(v));
}

// The flags are made with the spawn, so starting it (a kept one again and
// again) allocates nothing.
Spawn::Spawn(std::vector<ActionPtr> actions) : Spawn(listOf(std::move(actions))) {}

// finished_ is sized from the member, as the parameter has been moved from by then, so actions_
// must stay declared before it.
Spawn::Spawn(ActionList actions)
    : FiniteTimeAction(maxDuration(withoutNulls(actions))), actions_(std::move(actions)),
      finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_)
        a->startWithTarget(t);
}

void Spawn::update(float t) {
    float now = t * durationSec_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        float d = a->duration();
        // With members of 1 and 4 seconds, t 0.5 makes now 2: the first gets 1 and the second 0.5.
        // An instant gets 1 on the first update.
        float local = d > 0 ? std::min(1.0f, now / d) : 1.0f;
        a->update(local);
        if (haltedByCallback()) return;
        if (local >= 1.0f) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::onStop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (started_ && !finished_[i]) actions_[i]->stop();
}

ActionPtr Spawn::cloneFinite() const {
    ActionList v;
    v.reserve(actions_.size());
    for (auto& a : actions_)
        v.push_back(a->cloneFinite());
    return std::make_unique<Spawn>(std::move(v));
}

Repeat::Repeat(ActionPtr inner, unsigned times)
    : FiniteTimeAction(inner ? inner->duration() * times : 0), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    done_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(t);
}

void Repeat::update(float t) {
    if (!inner_ || times_ == 0) return;
    float d = inner_->duration();
    float now = t * durationSec_;
    // An inner action of 2 seconds run 3 times has now at 4.5 for t 0.75: two rounds are closed,
    // then the third gets (4.5 - 4) / 2 = 0.25. A zero-length inner action runs all its rounds in
    // one update.
    while (done_ < times_ && (t >= 1.0f || now >= (done_ + 1) * d - kTimeEpsilonSec)) {
        inner_->update(1.0f);
        if (haltedByCallback()) return;
        inner_->stop();
        ++done_;
        if (done_ < times_) inner_->startWithTarget(target_);
    }
    if (done_ < times_ && d > 0) inner_->update(std::clamp((now - done_ * d) / d, 0.0f, 1.0f));
}

void Repeat::onStop() {
    if (inner_ && done_ < times_) inner_->stop();
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}

void RepeatForever::step(float dtSec) {
    inner_->step(dtSec);
    // The step may have run a callback that stopped this action or removed the node, and then no
    // new round may start.
    if (isStopped() || (target_ && target_->isRetired())) return;
    if (inner_->isDone()) {
        // Read before the restart begins a new count: a 1 second round found at 1.02 leaves 0.02
        // to carry over.
        float over = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // Carry the overshoot into the next round so the period stays exact.
        if (over > 0 && inner_->duration() > 0) inner_->step(over);
    }
}

} // namespace qm
