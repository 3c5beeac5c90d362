#include "game/kit/RevealStep.h"

#include "engine/core/Node.h"
#include "engine/core/RenderTexture.h"
#include "game/kit/EraseReveal.h"

void RevealStep::addLook(qm::Node& layer, qm::Size win, int zOrder) {
    Look = layer.addChild(qm::Node::create(), zOrder);
    Flat_Look = addFlatLook(layer, win, zOrder);
}

void RevealStep::addMask(qm::Node& layer, qm::Size win, int zOrder) {
    Mask_Texture = addEraseMask(layer, win, zOrder);
    Eraser_Brush = addEraserBrush(layer);
}

void RevealStep::start(std::span<qm::Node* const> snapshot, const std::function<void()>& change, bool flat) {
    unflatten();
    snapshotIntoMask(*Mask_Texture, snapshot);
    if (change) change();
    // Nothing under the mask moves until the step finishes.
    if (flat) flatten();
}

void RevealStep::rub(const qm::Touch& touch, qm::Vec2 brushOffset, float brushScale) {
    eraseStroke(*Mask_Texture, *Eraser_Brush, touch, brushOffset, brushScale);
}

void RevealStep::finish(const std::function<void()>& change) {
    unflatten();
    if (change) change();
    clearMask(*Mask_Texture);
}

void RevealStep::flatten() {
    flattenLook(*Flat_Look, *Look);
}

void RevealStep::unflatten() {
    unflattenLook(*Flat_Look, *Look);
}

bool RevealStep::isFlat() const {
    return Flat_Look && Flat_Look->isVisible();
}
