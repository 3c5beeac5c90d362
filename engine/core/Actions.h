/*
 * Defines the actions a scene composes and the functions that build them. A constructor stores
 * settings; startWithTarget takes what depends on the node, and update applies the progress.
 * Paired To and By classes share one update and differ in how the start works out the delta.
 * Clones are built from the settings alone, so a copy carries no progress. Composites own their
 * actions and pass start, progress and stop on to them, while RepeatForever drives its inner
 * action through step.
 */
#pragma once
// The actions the game uses, each with a small factory function so scenes
// read as sequences: runAction(sequence(delay(1), fadeIn(1), hide())).

#include "engine/base/Math.h"
#include "engine/core/Action.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qm {

class Node;

// Relative moves track where they last put the node, so two overlapping
// relative moves add up and land exactly on the sum.
class MoveBy : public FiniteTimeAction {
public:
    MoveBy(float d, Vec2 delta) : FiniteTimeAction(d), delta_(delta) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<MoveBy>(durationSec_, delta_); }

protected:
    // previous_ is the position this action last wrote; a difference from it is movement made by
    // something else.
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    // The empty delta is filled in at the start, once the node's position is known. Other movement
    // on the way shifts the landing point with it.
    MoveTo(float d, Vec2 end) : MoveBy(d, {}), end_(end) {}
    void startWithTarget(Node* t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<MoveTo>(durationSec_, end_); }

private:
    Vec2 end_;
};

class JumpBy : public FiniteTimeAction {
public:
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : FiniteTimeAction(d), delta_(delta), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr cloneFinite() const override {
        return std::make_unique<JumpBy>(durationSec_, delta_, height_, jumps_);
    }

protected:
    Vec2 delta_, start_, previous_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    JumpTo(float d, Vec2 end, float height, int jumps) : JumpBy(d, {}, height, jumps), end_(end) {}
    void startWithTarget(Node* t) override;
    ActionPtr cloneFinite() const override {
        return std::make_unique<JumpTo>(durationSec_, end_, height_, jumps_);
    }

private:
    Vec2 end_;
};

// Writes the scale outright at each update, so unlike a move it overrides other changes made to
// the scale while it runs.
class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<ScaleTo>(durationSec_, endX_, endY_); }

protected:
    // endX_ and endY_ are the final scale here but factors in ScaleBy. The start and delta values
    // are taken anew at each start.
    float endX_, endY_, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Ends at the start scale times the factors, so running it again scales further: 1.5 twice from 1
// gives 2.25.
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy) {}
    void startWithTarget(Node* t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<ScaleBy>(durationSec_, endX_, endY_); }
};

class RotateTo : public FiniteTimeAction {
public:
    RotateTo(float d, float deg) : FiniteTimeAction(d), end_(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<RotateTo>(durationSec_, end_); }

protected:
    float end_, start_ = 0, delta_ = 0;
};

// end_ is the amount to turn, not the angle to reach. It is not cut to the short way, so 720 makes
// two full turns.
class RotateBy : public RotateTo {
public:
    RotateBy(float d, float deg) : RotateTo(d, deg) {}
    void startWithTarget(Node* t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<RotateBy>(durationSec_, end_); }
};

class FadeTo : public FiniteTimeAction {
public:
    FadeTo(float d, uint8_t opacity) : FiniteTimeAction(d), end_(opacity) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr cloneFinite() const override { return std::make_unique<FadeTo>(durationSec_, end_); }

protected:
    uint8_t end_, start_ = 255;
};

// Does nothing but take up time: it holds back what follows in a Sequence and can lengthen a
// Spawn.
class DelayTime : public FiniteTimeAction {
public:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
    void update(float) override {}
    ActionPtr cloneFinite() const override { return std::make_unique<DelayTime>(durationSec_); }
};

// Zero-duration actions.
class CallFunc : public FiniteTimeAction {
public:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    void update(float) override;
    // Copies the function with its captures: values captured by copy are duplicated, while
    // captured pointers and references still reach the same objects.
    ActionPtr cloneFinite() const override { return std::make_unique<CallFunc>(fn_); }

private:
    std::function<void()> fn_;
    // Makes the callback fire once per start, however often update is called. Each start clears
    // it, so every round of a Repeat fires again.
    bool done_ = false;

public:
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        done_ = false;
    }
};

// Needs no done flag as CallFunc does, since each update writes the same value.
class SetVisible : public FiniteTimeAction {
public:
    explicit SetVisible(bool v) : FiniteTimeAction(0), visible_(v) {}
    void update(float) override;
    ActionPtr cloneFinite() const override { return std::make_unique<SetVisible>(visible_); }

private:
    bool visible_;
};

class Place : public FiniteTimeAction {
public:
    explicit Place(Vec2 p) : FiniteTimeAction(0), pos_(p) {}
    void update(float) override;
    ActionPtr cloneFinite() const override { return std::make_unique<Place>(pos_); }

private:
    Vec2 pos_;
};

// Belongs last in a sequence, which halts once its node is gone. A node already retired is left
// alone.
class RemoveSelf : public FiniteTimeAction {
public:
    RemoveSelf() : FiniteTimeAction(0) {}
    void update(float) override;
    ActionPtr cloneFinite() const override { return std::make_unique<RemoveSelf>(); }
};

// Runs its actions one after another; instant ones in between happen in order.
// A composite's actions, in the actions' own memory.
using ActionList = std::vector<ActionPtr, ActionAllocator<ActionPtr>>;

class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(ActionList actions);
    explicit Sequence(std::vector<ActionPtr> actions);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void onStop() override;
    ActionPtr cloneFinite() const override;

private:
    ActionList actions_;
    std::vector<float, ActionAllocator<float>> ends_; // end time of each action, seconds
    size_t current_ = 0;
    // Whether the member at current_ has had its startWithTarget, which update puts off until its
    // turn.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(ActionList actions);
    explicit Spawn(std::vector<ActionPtr> actions);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void onStop() override;
    ActionPtr cloneFinite() const override;

private:
    ActionList actions_;
    // One flag per member, so a short one is stopped once and left alone while longer ones go on.
    std::vector<bool, ActionAllocator<bool>> finished_;
};

// Starts inner_ anew for each round, so a repeated moveBy goes further every time. With times 0
// the duration is 0 and inner_ is not started.
class Repeat : public FiniteTimeAction {
public:
    Repeat(ActionPtr inner, unsigned times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void onStop() override;
    ActionPtr cloneFinite() const override { return std::make_unique<Repeat>(inner_->cloneFinite(), times_); }

private:
    ActionPtr inner_;
    unsigned times_;
    // Rounds finished since the last start; update works out the progress within the present round
    // from it.
    unsigned done_ = 0;
};

// Has no duration and is never done, so it is an Action and does not fit where an ActionPtr is
// wanted, such as in a Sequence. inner must not be null, as it is used without a check.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* t) override;
    void step(float dtSec) override;
    bool isDone() const override { return false; }
    // Passes the stop on so the inner action can do its own closing work, such as Animate putting
    // a picture back.
    void onStop() override { inner_->stop(); }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RepeatForever>(inner_->cloneFinite());
    }

private:
    ActionPtr inner_;
};

// ---- factories

inline ActionPtr moveTo(float d, Vec2 p) {
    return std::make_unique<MoveTo>(d, p);
}
inline ActionPtr moveBy(float d, Vec2 p) {
    return std::make_unique<MoveBy>(d, p);
}
inline ActionPtr jumpTo(float d, Vec2 p, float height, int jumps) {
    return std::make_unique<JumpTo>(d, p, height, jumps);
}
inline ActionPtr jumpBy(float d, Vec2 p, float height, int jumps) {
    return std::make_unique<JumpBy>(d, p, height, jumps);
}
inline ActionPtr scaleTo(float d, float s) {
    return std::make_unique<ScaleTo>(d, s, s);
}
inline ActionPtr scaleTo(float d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
}
inline ActionPtr scaleBy(float d, float s) {
    return std::make_unique<ScaleBy>(d, s, s);
}
inline ActionPtr scaleBy(float d, float sx, float sy) {
    return std::make_unique<ScaleBy>(d, sx, sy);
}
inline ActionPtr rotateTo(float d, float deg) {
    return std::make_unique<RotateTo>(d, deg);
}
inline ActionPtr rotateBy(float d, float deg) {
    return std::make_unique<RotateBy>(d, deg);
}
inline ActionPtr fadeTo(float d, uint8_t o) {
    return std::make_unique<FadeTo>(d, o);
}
// Starts from the opacity the node has, not from 0: a node already at 255 shows no change.
inline ActionPtr fadeIn(float d) {
    return std::make_unique<FadeTo>(d, 255);
}
// Lowers only the opacity; the visible flag stays as it is unless hide() follows.
inline ActionPtr fadeOut(float d) {
    return std::make_unique<FadeTo>(d, 0);
}
inline ActionPtr delay(float d) {
    return std::make_unique<DelayTime>(d);
}
inline ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
inline ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
inline ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
inline ActionPtr place(Vec2 p) {
    return std::make_unique<Place>(p);
}
inline ActionPtr removeSelf() {
    return std::make_unique<RemoveSelf>();
}
inline ActionPtr repeat(ActionPtr a, unsigned times) {
    return std::make_unique<Repeat>(std::move(a), times);
}
inline std::unique_ptr<Action> repeatForever(ActionPtr a) {
    return std::make_unique<RepeatForever>(std::move(a));
}

// The fold pushes from left to right, so the arguments run in the order written. A null argument
// is dropped by the Sequence constructor and takes no time.
template <class... A> ActionPtr sequence(A&&... a) {
    ActionList v;
    v.reserve(sizeof...(A));
    (v.push_back(std::forward<A>(a)), ...);
    return std::make_unique<Sequence>(std::move(v));
}
// For a list put together at run time; nulls are dropped here as well.
inline ActionPtr sequenceOf(std::vector<ActionPtr> v) {
    return std::make_unique<Sequence>(std::move(v));
}
// A 1 second fade beside a 3 second move gives a spawn of 3 seconds, and the fade is stopped after
// its first second.
template <class... A> ActionPtr spawn(A&&... a) {
    ActionList v;
    v.reserve(sizeof...(A));
    (v.push_back(std::forward<A>(a)), ...);
    return std::make_unique<Spawn>(std::move(v));
}

} // namespace qm
