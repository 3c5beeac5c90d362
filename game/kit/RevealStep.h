#pragma once
// The erase-reveal pieces a scene holds for its rubbed steps, in one member:
// the holder of the picture's layers, the flat picture they are drawn as
// while a step is rubbed, the mask above them and the brush that erases it.
// EraseReveal.h says how each piece works; this says when each is used.
//
//   reveal_.addLook(*this, winSize(), kPetZ);   // then the layers go into
//   reveal_.Look->addChild(...);                // the holder, in draw order
//   reveal_.addMask(*this, winSize(), kMaskZ);
//   reveal_.start(snapshot, [&] { Soap_Layer->setVisible(true); });  // tap
//   reveal_.rub(touch, {0, 0}, 5);                                   // move
//   reveal_.finish([&] { Dust_Layer->setVisible(false); });          // end
//
// The scene layer must sit at the window origin, unscaled. Each add puts
// its pieces in the layer there and then, so a scene calls it where its
// draw order needs them.

#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <span>

namespace qm {
class Node;
class RenderTexture;
class Sprite;
struct Touch;
} // namespace qm

class EraseMask;

class RevealStep {
public:
    // The holder (a plain node) and its flat picture, both at zOrder.
    void addLook(qm::Node& layer, qm::Size win, int zOrder);
    // The window-sized mask at zOrder, and the brush behind everything.
    void addMask(qm::Node& layer, qm::Size win, int zOrder);

    // At the tool's tap: the look's layers show themselves, the snapshot
    // nodes are drawn into the mask in list order, `change` gives the layers
    // their new look underneath it, and the look is flattened. A scene whose
    // look may still be on the move passes flatten = false and flattens it
    // itself once it stands still.
    //
    // Drawing the snapshot and the new look's picture in one frame costs two
    // pictures of the look on top of the frame, so the new look is flattened
    // in the next frame (or at the first rub, whichever comes first: no
    // stamp can come before the tap). A look that was flat at the tap keeps
    // showing its old picture meanwhile, the mask hidden over it, which is
    // what the snapshot shows anyway.
    void start(std::span<qm::Node* const> snapshot, const std::function<void()>& change, bool flatten = true);
    // Each move of the tool: the mask erased along the finger's path.
    void rub(const qm::Touch& touch, qm::Vec2 brushOffset, float brushScale);
    // The step is done: the layers show themselves, `change` gives them
    // their finished look, and what is left of the snapshot vanishes.
    void finish(const std::function<void()>& change = {});
    // The step is done and its look stands as the tap made it until the next
    // tap: it stays one picture, and what is left of the snapshot vanishes.
    void finishKeepingLook();

    // The look as one picture, and back to its layers before one changes.
    void flatten();
    void unflatten();
    // A flat look whose change lies wholly inside box (window points): its
    // picture is drawn again there alone.
    void reflattenWithin(qm::Rect box);
    bool isFlat() const;
    // Whether the new look of the last tap is still to be flattened.
    bool flattenPending() const { return pending_; }

    // Non-owning views of children of the scene layer; null until added.
    qm::Node* Look = nullptr;
    qm::RenderTexture* Flat_Look = nullptr;
    EraseMask* Mask_Texture = nullptr;
    qm::Sprite* Eraser_Brush = nullptr;

private:
    bool pending_ = false;
    uint64_t tapFrame_ = 0;
    void flattenLater();
    void settle();
    void stopWaiting();
};
