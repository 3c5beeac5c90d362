#include "engine/ui/ListView.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/TouchClaim.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// Feel of the scroll, tuned by hand; rates are per second.
constexpr float kRubberBandFactor = 0.5f; // content follows the finger at half speed past an end
constexpr float kInertiaScale = 0.6f;     // share of the release speed kept: "a little" inertia
constexpr float kMaxSpeedPtsPerSec = 1500;
constexpr float kFrictionPerSec = 4;        // exponential slow-down inside the range
constexpr float kOvershootBrakePerSec = 25; // much stronger past an end
constexpr float kStopSpeedPtsPerSec = 5;
constexpr float kSpringPerSec = 12; // bounce back: share of the gap closed, e^-k per second
constexpr float kSnapPts = 0.5f;
constexpr double kVelocityWindowSec = 0.1; // moves older than this do not count for the release speed

double now() {
    Director* d = Director::current();
    return d ? d->totalTime() : 0;
}
} // namespace

// Holds the items; draws only those that overlap the list's viewport, and
// of those only what lies inside it, so a scrolled item never shows over
// what frames the list.
class ListView::Container : public Node {
public:
    void visit(Renderer& r, const Affine& parentWorld) override {
        if (!isVisible() || !parent()) return;
        Affine world = parentWorld * localTransform();
        Size view = parent()->contentSize();
        const Rect viewRect{0, 0, view.width, view.height};
        Rect viewHere = localTransform().inverse().applyRect(viewRect);
        r.pushClip(parentWorld.applyRect(viewRect));
        for (auto& c : children())
            if (c->boundingBox().intersectsRect(viewHere)) c->visit(r, world);
        r.popClip();
    }
};

ListView::ListView() {
    setAnchorPoint({0, 0});
    auto inner = std::make_unique<Container>();
    inner->setAnchorPoint({0, 0});
    inner_ = addChild(std::move(inner));
    auto began = [this](const Touch& t) {
        return isVisibleInTree() && containsWorldPoint(*this, t.location) && beginDrag(t);
    };
    listener_ = claimTouches(*this, {.onBegan = began,
                                     .onMoved = [this](const Touch& t) { moveDrag(t); },
                                     .onEnded = [this](const Touch& t) { endDrag(t, false); },
                                     .onCancelled = [this](const Touch& t) { endDrag(t, true); }});
    // Inertia and bounce run on game time.
    schedule("ListView.scroll", [this](float dt) { tick(dt); });
}

ListView::~ListView() = default;

void ListView::addItem(std::unique_ptr<Node> item) {
    if (!item) return;
    inner_->addChild(std::move(item));
    layoutDirty_ = true;
    ensureLayout();
}

std::vector<Node*> ListView::items() const {
    std::vector<Node*> v;
    v.reserve(inner_->childCount());
    for (auto& c : inner_->children())
        v.push_back(c.get());
    return v;
}

Node* ListView::getItem(size_t index) const {
    return index < inner_->childCount() ? inner_->children()[index].get() : nullptr;
}

Node* ListView::innerContainer() const {
    return inner_;
}

void ListView::setItemsMargin(float pts) {
    marginPts_ = pts;
    layoutDirty_ = true;
    ensureLayout();
}

void ListView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (listener_) listener_->enabled = on;
}

float ListView::offset() const {
    return inner_->position().y;
}
void ListView::setOffset(float y) {
    inner_->setPosition(0, y);
}
float ListView::minOffset() const {
    return contentSize().height - inner_->contentSize().height;
}
float ListView::scrolledFromTop() const {
    return offset() - minOffset();
}

bool ListView::isScrolling() const {
    return drag_.scrolling || velocityPtsPerSec_ != 0 || offset() < minOffset() || offset() > 0;
}

float ListView::heightForWholeItems(float maxHeightPts) const {
    float height = 0;
    for (auto& c : inner_->children()) {
        const float next = height + (height > 0 ? marginPts_ : 0) + c->boundingBox().size.height;
        if (next > maxHeightPts && height > 0) break;
        height = next;
    }
    return height;
}

void ListView::jumpToTop() {
    ensureLayout();
    velocityPtsPerSec_ = 0;
    setOffset(minOffset());
}

void ListView::jumpToBottom() {
    ensureLayout();
    velocityPtsPerSec_ = 0;
    setOffset(0);
}

// Game code may change the content size or add items behind our back (through
// the container); the layout catches up before anything depends on it.
void ListView::ensureLayout() {
    Size view = contentSize();
    size_t n = inner_->childCount();
    if (!layoutDirty_ && view == laidOutView_ && n == laidOutCount_) return;
    // Keep the distance scrolled from the top, measured in the old layout.
    float fromTop = offset() - (laidOutView_.height - inner_->contentSize().height);
    layoutDirty_ = false;
    laidOutView_ = view;
    laidOutCount_ = n;

    float total = 0;
    for (auto& c : inner_->children())
        total += c->boundingBox().size.height;
    if (n > 1) total += marginPts_ * float(n - 1);
    float innerH = std::max(view.height, total);
    inner_->setContentSize({view.width, innerH});

    float top = innerH;
    for (auto& c : inner_->children()) {
        Rect box = c->boundingBox();
        Vec2 want{(view.width - box.size.width) / 2, top - box.size.height};
        c->setPosition(c->position() + (want - box.origin));
        top -= box.size.height + marginPts_;
    }
    setOffset(std::clamp(minOffset() + fromTop, minOffset(), 0.0f));
    velocityPtsPerSec_ = 0;
}

float ListView::rubberBand(float rawY) const {
    float lo = minOffset(), hi = 0;
    if (rawY > hi) return bounce_ ? hi + (rawY - hi) * kRubberBandFactor : hi;
    if (rawY < lo) return bounce_ ? lo + (rawY - lo) * kRubberBandFactor : lo;
    return rawY;
}

float ListView::unRubberBand(float y) const {
    float lo = minOffset(), hi = 0;
    if (y > hi) return hi + (y - hi) / kRubberBandFactor;
    if (y < lo) return lo + (y - lo) / kRubberBandFactor;
    return y;
}

void ListView::sample(float y) {
    samples_[sampleNext_] = {now(), y};
    sampleNext_ = (sampleNext_ + 1) % kSamples;
    sampleCount_ = std::min(sampleCount_ + 1, kSamples);
}

float ListView::releaseVelocity() const {
    if (sampleCount_ < 2) return 0;
    const Sample& last = samples_[(sampleNext_ + kSamples - 1) % kSamples];
    // A finger that rested before lifting throws nothing.
    if (now() - last.timeSec > kVelocityWindowSec) return 0;
    const Sample* first = &last;
    for (int i = 2; i <= sampleCount_; ++i) {
        const Sample& s = samples_[(sampleNext_ + kSamples - i) % kSamples];
        if (last.timeSec - s.timeSec > kVelocityWindowSec) break;
        first = &s;
    }
    double dt = last.timeSec - first->timeSec;
    if (dt <= 0) return 0;
    float v = float((last.y - first->y) / dt) * kInertiaScale;
    return std::clamp(v, -kMaxSpeedPtsPerSec, kMaxSpeedPtsPerSec);
}

bool ListView::beginDrag(const Touch& t) {
    // The newest finger takes the scroll over. Refusing it instead would leave
    // the list stuck if the end of the old touch never arrives (its button
    // removed meanwhile).
    if (!touchEnabled_) return false;
    ensureLayout();
    drag_ = {};
    drag_.id = t.id;
    drag_.startY = t.location.y;
    // A finger on a moving list catches it.
    velocityPtsPerSec_ = 0;
    sampleCount_ = sampleNext_ = 0;
    return true;
}

bool ListView::moveDrag(const Touch& t) {
    if (t.id != drag_.id) return false;
    float y = t.location.y;
    if (!drag_.scrolling && std::fabs(y - drag_.startY) > kDragThresholdPts) {
        drag_.scrolling = true;
        drag_.grabY = y;
        drag_.grabRawY = unRubberBand(offset());
    }
    if (!drag_.scrolling) return false;
    setOffset(rubberBand(drag_.grabRawY + (y - drag_.grabY)));
    sample(y);
    return true;
}

void ListView::endDrag(const Touch& t, bool cancelled) {
    if (t.id != drag_.id) return;
    bool scrolled = drag_.scrolling;
    drag_ = {};
    velocityPtsPerSec_ = scrolled && !cancelled ? releaseVelocity() : 0;
}

bool ListView::interceptTouch(TouchEventType type, const Touch& t) {
    switch (type) {
    case TouchEventType::BEGAN:
        beginDrag(t);
        return false;
    case TouchEventType::MOVED:
        return moveDrag(t);
    case TouchEventType::ENDED: {
        bool was = drag_.scrolling && t.id == drag_.id;
        endDrag(t, false);
        return was;
    }
    case TouchEventType::CANCELED: {
        bool was = drag_.scrolling && t.id == drag_.id;
        endDrag(t, true);
        return was;
    }
    }
    return false;
}

void ListView::tick(float dtSec) {
    ensureLayout();
    if (drag_.id != -1 || dtSec <= 0) return;
    float lo = minOffset(), hi = 0;
    float y = offset();
    if (velocityPtsPerSec_ != 0) {
        y += velocityPtsPerSec_ * dtSec;
        bool outside = y < lo || y > hi;
        if (outside && !bounce_) {
            y = std::clamp(y, lo, hi);
            velocityPtsPerSec_ = 0;
        } else {
            velocityPtsPerSec_ *= std::exp(-(outside ? kOvershootBrakePerSec : kFrictionPerSec) * dtSec);
            if (std::fabs(velocityPtsPerSec_) < kStopSpeedPtsPerSec) velocityPtsPerSec_ = 0;
        }
    }
    if (velocityPtsPerSec_ == 0 && (y < lo || y > hi)) {
        float target = std::clamp(y, lo, hi);
        y += (target - y) * (1 - std::exp(-kSpringPerSec * dtSec));
        if (std::fabs(target - y) < kSnapPts) y = target;
    }
    if (y != offset()) setOffset(y);
}

} // namespace qm
