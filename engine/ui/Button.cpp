/*
 * Turns one touch at a time into BEGAN, MOVED, ENDED and CANCELED reports and keeps the state
 * image in step. onBegan claims the touch, and its id gates the later handlers until onEnded or
 * onCancelled frees it. The nearest enclosing list sees each event of that touch before the button
 * reports it and may take it over on a move; the button then reports CANCELED once and stays
 * silent, but goes on forwarding events to the list.
 */
#include "engine/ui/Button.h"

#include "engine/core/EventDispatcher.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TouchClaim.h"

namespace qm {

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextures(normal, pressed, disabled);
    listener_ = claimTouches(*this, {.onBegan = [this](const Touch& t) { return onBegan(t); },
                                     .onMoved = [this](const Touch& t) { onMoved(t); },
                                     .onEnded = [this](const Touch& t) { onEnded(t); },
                                     .onCancelled = [this](const Touch& t) { onCancelled(t); }});
}

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    return std::make_unique<Button>(normal, pressed, disabled);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    setStateImage(ImageState::Normal, normal);
    setStateImage(ImageState::Pressed, pressed);
    setStateImage(ImageState::Disabled, disabled);
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    // Dropped for good, so a button enabled again in mid-touch does not come back pressed by
    // itself.
    if (!on) highlighted_ = false;
    showState(!enabled_ ? ImageState::Disabled : highlighted_ ? ImageState::Pressed : ImageState::Normal);
}

void Button::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (listener_) listener_->enabled = on;
}

void Button::setHighlighted(bool on) {
    highlighted_ = on && enabled_;
    showState(!enabled_ ? ImageState::Disabled : highlighted_ ? ImageState::Pressed : ImageState::Normal);
}

ListView* Button::enclosingList() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* l = dynamic_cast<ListView*>(p)) return l;
    return nullptr;
}

bool Button::hitTest(Vec2 worldPoint) const {
    if (!containsWorldPoint(*this, worldPoint)) return false;
    // Every list above must contain the point as well, so the part of a button that lies outside
    // its list's bounds cannot be hit.
    for (Node* p = parent(); p; p = p->parent())
        if (dynamic_cast<ListView*>(p) && !containsWorldPoint(*p, worldPoint)) return false;
    return true;
}

void Button::report(TouchEventType type) {
    if (!callback_) return;
    // Run a copy: the handler may install another one.
    TouchCallback cb = callback_;
    cb(this, type);
}

bool Button::onBegan(const Touch& t) {
    // An id of -1 means no touch is held; a second finger is turned away until the first is done.
    if (!enabled_ || !touchEnabled_ || touchId_ != -1 || !isVisibleInTree() || !hitTest(t.location))
        return false;
    touchId_ = t.id;
    handedOver_ = false;
    list_ = enclosingList();
    if (list_) list_->interceptTouch(TouchEventType::BEGAN, t);
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    return true;
}

void Button::onMoved(const Touch& t) {
    if (t.id != touchId_) return;
    if (list_ && list_->interceptTouch(TouchEventType::MOVED, t)) {
        if (!handedOver_) {
            handedOver_ = true;
            setHighlighted(false);
            report(TouchEventType::CANCELED);
        }
        return;
    }
    if (handedOver_) return;
    // Sliding off only drops the pressed image: the touch stays claimed, MOVED is still reported,
    // and sliding back in restores the highlight.
    setHighlighted(hitTest(t.location));
    report(TouchEventType::MOVED);
}

void Button::onEnded(const Touch& t) {
    if (t.id != touchId_) return;
    // Cleared before the callback runs, so the handler finds the button free for a new touch.
    touchId_ = -1;
    if (list_) list_->interceptTouch(TouchEventType::ENDED, t);
    list_ = nullptr;
    // CANCELED went out at the handover; another report would end the same touch twice.
    if (handedOver_) return;
    // Disabling the button in mid-touch keeps the touch, so a release while disabled ends as
    // CANCELED even inside the bounds.
    bool inside = enabled_ && hitTest(t.location);
    setHighlighted(false);
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Button::onCancelled(const Touch& t) {
    if (t.id != touchId_) return;
    touchId_ = -1;
    if (list_) list_->interceptTouch(TouchEventType::CANCELED, t);
    list_ = nullptr;
    if (handedOver_) return;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

} // namespace qm
