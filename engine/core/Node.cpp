/*
 * Keeps the scene graph: ownership, sibling order, transforms, draw order, and the calls that pass
 * actions and timers to the current Director. Children stay sorted by z and then by arrival
 * number, and both tree walks rely on that to put negative z beneath the parent. Removal goes in a
 * fixed order: detach, mark the whole subtree retired, then hand ownership to the Director.
 * Without a Director, action and timer calls do nothing and their queries answer null, zero or
 * false.
 */
#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace qm {

namespace {
uint64_t nextArrival() {
    // One counter serves all nodes, so two siblings with equal z never tie.
    static uint64_t counter = 0;
    return ++counter;
}
bool drawsBefore(const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
    if (a->zOrder() != b->zOrder()) return a->zOrder() < b->zOrder();
    return a->arrivalOrder() < b->arrivalOrder();
}
} // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // Also reached by nodes that were never retired, such as one detached and then dropped by its
    // new owner.
    if (Director* d = Director::current()) d->nodeDestroyed(this);
}

void Node::adopt(std::unique_ptr<Node> child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_) return; // a node has one parent; the unique_ptr says it has none
    child->parent_ = this;
    child->zOrder_ = zOrder;
    if (tag != kNoTag) child->tag_ = tag;
    // Numbered again on adoption, so order among equal z follows when children were added, not
    // when they were built.
    child->arrival_ = nextArrival();
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(pos, std::move(child));
}

void Node::resort(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Taken out before the search: its z has already changed, and left in its old place it would
    // break the sorting that the binary search needs.
    std::unique_ptr<Node> keep = std::move(*it);
    children_.erase(it);
    auto pos = std::upper_bound(children_.begin(), children_.end(), keep, drawsBefore);
    children_.insert(pos, std::move(keep));
}

void Node::setZOrder(int z) {
    zOrder_ = z;
    arrival_ = nextArrival();
    if (parent_) parent_->resort(this);
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    // Cleared so that adopt will accept the node again; it is not retired here, so it can go on to
    // another parent.
    out->parent_ = nullptr;
    return out;
}

void Node::retireSubtree() {
    // Set before the Director is told: from here the Scheduler ignores new timers for this node.
    retired_ = true;
    if (Director* d = Director::current()) d->nodeRetired(this);
    for (auto& c : children_)
        c->retireSubtree();
}

void Node::removeChild(Node* child) {
    std::unique_ptr<Node> out = detachChild(child);
    if (!out) return;
    out->retireSubtree();
    // Without a Director, the subtree is freed when this function returns.
    if (Director* d = Director::current()) d->retire(std::move(out));
}

void Node::removeChildByTag(int tag) {
    if (Node* c = getChildByTag(tag)) removeChild(c);
}

void Node::removeAllChildren() {
    // Taking the last child each time shifts no siblings.
    while (!children_.empty())
        removeChild(children_.back().get());
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; if tags repeat, the first in sibling order wins, so the
    // lowest z.
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

bool Node::isAncestorOf(const Node* n) const {
    for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Affine Node::localTransform() const {
    // world(P) = pivot + R * S * (P - anchorPts), pivot = position (+ anchorPts
    // for nodes placed by their corner). Rotation is clockwise in a y-up frame.
    Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // A 100 by 50 node placed by its corner at (10, 20) with a centred anchor pivots at (60, 45).
    // Unscaled, its origin lands back on (10, 20); at scale 2 it moves to (-40, -5), growing about
    // the centre.
    Vec2 pivot = ignoreAnchor_ ? position_ + anchorPts : position_;
    float rad = degToRad(rotationDeg_);
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * scaleX_;
    // At 90 degrees and scale 1, a is 0 and b is -1, so the node's x axis points down: clockwise
    // with y up.
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    m.tx = pivot.x - (m.a * anchorPts.x + m.c * anchorPts.y);
    m.ty = pivot.y - (m.b * anchorPts.x + m.d * anchorPts.y);
    return m;
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->localTransform() * m;
    return m;
}

Rect Node::boundingBox() const {
    return localTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return worldTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::visit(Renderer& r, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = parentWorld * localTransform();
    size_t i = 0;
    // Stops at the first child with z of 0 or more; the index carries on into the second loop, so
    // the node itself draws between the two groups.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(r, world);
    draw(r, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(r, world);
}

void Node::forEachInDrawOrder(const std::function<void(Node&)>& fn, bool onlyVisible) {
    // Must keep the same order as visit, or input priority would no longer match what is on
    // screen.
    if (onlyVisible && !visible_) return;
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->forEachInDrawOrder(fn, onlyVisible);
    fn(*this);
    for (; i < children_.size(); ++i)
        children_[i]->forEachInDrawOrder(fn, onlyVisible);
}

// ---- actions

Action* Node::runAction(std::unique_ptr<Action> action) {
    Director* d = Director::current();
    if (!d || !action) return nullptr;
    return d->actionManager().add(std::move(action), this);
}

Action* Node::runKeptAction(Action& action) {
    Director* d = Director::current();
    return d ? d->actionManager().addKept(action, this) : nullptr;
}

void Node::stopAllActions() {
    if (Director* d = Director::current()) d->actionManager().removeAll(this, true);
}

void Node::stopAction(Action* action) {
    if (Director* d = Director::current()) d->actionManager().remove(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* d = Director::current()) d->actionManager().removeByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Director* d = Director::current();
    return d ? d->actionManager().getByTag(tag, this) : nullptr;
}

int Node::numberOfRunningActions() const {
    Director* d = Director::current();
    return d ? d->actionManager().count(this) : 0;
}

// ---- timers

void Node::schedule(std::string_view key, std::function<void(float)> fn, float intervalSec, unsigned repeat,
                    float delaySec) {
    if (Director* d = Director::current())
        d->scheduler().schedule(this, key, std::move(fn), intervalSec, repeat, delaySec);
}

void Node::scheduleOnce(std::string_view key, std::function<void(float)> fn, float delaySec) {
    // Interval 0 and repeat 0 give a single run, on the first update at which the delay has
    // passed.
    schedule(key, std::move(fn), 0, 0, delaySec);
}

void Node::unschedule(std::string_view key) {
    if (Director* d = Director::current()) d->scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    // Called from inside a timer callback, this only marks the timers dead; the Scheduler clears
    // them out once its update ends.
    if (Director* d = Director::current()) d->scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
    Director* d = Director::current();
    return d && d->scheduler().isScheduled(this, key);
}

} // namespace qm
