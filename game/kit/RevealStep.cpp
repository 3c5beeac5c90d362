/*
 * Swaps a picture's look beneath an erasable mask. The start call draws the old look into the
 * mask, applies the change below it and goes back to one flat picture; rub then erases the mask,
 * and either finish call clears the rest. The flag pending_ marks the gap between a tap and its
 * flattening, during which Flat_Look carries a scheduled callback. That gap ends in stopWaiting,
 * which flatten and unflatten both call first. Call addLook and addMask before start, since it
 * dereferences their pieces.
 */
#include "game/kit/RevealStep.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RenderTexture.h"
#include "game/kit/EraseReveal.h"

#include <string>

namespace {
const std::string kFlattenKey = "flattenAfterTap";
}

void RevealStep::addLook(qm::Node& layer, qm::Size win, int zOrder) {
    Look = layer.addChild(qm::Node::create(), zOrder);
    Flat_Look = addFlatLook(layer, win, zOrder);
}

void RevealStep::addMask(qm::Node& layer, qm::Size win, int zOrder) {
    Mask_Texture = addEraseMask(layer, win, zOrder);
    Eraser_Brush = addEraserBrush(layer);
}

void RevealStep::start(std::span<qm::Node* const> snapshot, const std::function<void()>& change, bool flat) {
    // A picture still waiting for the last tap's look shows an older one.
    const bool wasFlat = isFlat() && !pending_;
    // This also cancels a flattening still waiting from an earlier tap, so two taps in quick
    // succession leave one callback, not two.
    unflatten();
    snapshotIntoMask(*Mask_Texture, snapshot);
    // The change must follow the snapshot: made earlier, it would be drawn into the mask too, and
    // rubbing would uncover nothing new.
    if (change) change();
    // Nothing under the mask moves until the step finishes.
    if (!flat) return;
    // The layers already have their new look here, so the old flat picture stands in for them. The
    // mask stays hidden until stopWaiting shows it again.
    if (wasFlat) {
        Look->setVisible(false);
        Flat_Look->setVisible(true);
        Mask_Texture->setVisible(false);
    }
    flattenLater();
}

void RevealStep::flattenLater() {
    qm::Director* d = qm::Director::current();
    if (!d) {
        flatten();
        return;
    }
    pending_ = true;
    // A touch handler runs before the step that draws its frame, so that
    // step counts one frame more, and the next one two.
    tapFrame_ = d->frameCount();
    Flat_Look->schedule(kFlattenKey, [this](float) {
        // With tapFrame_ at 10, the callback does nothing at frame 11 and flattens at frame 12.
        const qm::Director* now = qm::Director::current();
        if (!now || now->frameCount() >= tapFrame_ + 2) settle();
    });
}

// Does nothing unless a flattening is waiting, so rub can call it on every move, and a look
// started with flat false keeps its layers.
void RevealStep::settle() {
    if (pending_) flatten();
}

void RevealStep::stopWaiting() {
    if (!pending_) return;
    pending_ = false;
    Flat_Look->unschedule(kFlattenKey);
    Mask_Texture->setVisible(true);
}

void RevealStep::rub(const qm::Touch& touch, qm::Vec2 brushOffset, float brushScale) {
    settle();
    eraseStroke(*Mask_Texture, *Eraser_Brush, touch, brushOffset, brushScale);
}

void RevealStep::finish(const std::function<void()>& change) {
    unflatten();
    if (change) change();
    clearMask(*Mask_Texture);
}

void RevealStep::finishKeepingLook() {
    settle();
    clearMask(*Mask_Texture);
}

void RevealStep::flatten() {
    stopWaiting();
    flattenLook(*Flat_Look, *Look);
}

void RevealStep::unflatten() {
    stopWaiting();
    unflattenLook(*Flat_Look, *Look);
}

void RevealStep::reflattenWithin(qm::Rect box) {
    // While a flattening waits, the flat picture is out of date everywhere, so patching one box
    // would not be enough.
    if (pending_) {
        flatten();
        return;
    }
    reflattenLookWithin(*Flat_Look, *Look, box);
}

// Also true while the old picture stands in after a tap, which is why start tests pending_ as
// well.
bool RevealStep::isFlat() const {
    return Flat_Look && Flat_Look->isVisible();
}
