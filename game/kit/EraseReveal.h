#pragma once
// The erase-reveal technique of the care activities. When a step starts, the
// picture's current look is drawn into a window-sized mask texture lying above
// it; the scene then switches the real layers to their new look underneath.
// Each finger move erases the mask along the finger's path with a soft brush,
// uncovering the new look; the finish clears what is left.
//
// The mask and the brush are ordinary children of the scene layer, which must
// sit at the window origin unscaled: nodes are drawn into the mask with their
// own world transforms, so a node lands in the mask where it shows.
//
// Usage, in a scene layer (the scene keeps the two pointers as its members):
//   Mask_Texture = addEraseMask(*this, winSize(), 3);
//   Eraser_Brush = addEraserBrush(*this);
//   snapshotIntoMask(*Mask_Texture, nodes);  // at the tap, nodes in draw order
//   eraseStroke(*Mask_Texture, *Eraser_Brush, touch, {0, 0}, 5);    // each move
//   clearMask(*Mask_Texture);                                       // at the finish
//
// While a step is rubbed the new look under the mask stands still, so its
// layers can be drawn once into a picture that shows in their place: a frame
// then fills the look's area once instead of once per layer. The layers must
// be the children of one holder node, itself a child of the scene layer at
// the window origin unscaled:
//   Flat_Look = addFlatLook(*this, winSize(), 0);   // right after the holder
//   flattenLook(*Flat_Look, *Pet_Look);             // once the new look is set
//   unflattenLook(*Flat_Look, *Pet_Look);           // before changing a layer

#include "engine/base/Math.h"

#include <span>

namespace qm {
class Node;
class RenderTexture;
class Sprite;
struct Touch;
} // namespace qm

inline constexpr const char* kEraserBrushImage = "fire.png";
// Resting place of the brush between strokes: far outside any window.
inline constexpr qm::Vec2 kEraserBrushParking{12000, 12000};

// W x H pixels (truncated), transparent, at the window centre.
qm::RenderTexture* addEraseMask(qm::Node& layer, qm::Size win, int zOrder);
// "fire.png" with the erasing blend, scale 5, z-order -1 (behind the
// background, so it never shows where a stroke left it).
qm::Sprite* addEraserBrush(qm::Node& layer);

// Clears the mask to transparent and draws the nodes into it in list order;
// hidden nodes (and hidden children) draw nothing. The drawing is done when
// this returns.
void snapshotIntoMask(qm::RenderTexture& mask, std::span<qm::Node* const> nodes);

// One brush stamp per point of travel from the touch's current location back
// towards its previous one, each at + offset (window points) and at about
// brushScale (within 15 %, varying with the place, so that the stroke's edges
// waver like a sponge's); at least one stamp when the finger moved at all,
// none when it did not. The stamps go to the renderer as one batch and are
// drawn before this returns. The brush stays at its last stamp, at
// brushScale: tools that measure their work with the brush's box read it
// there.
void eraseStroke(qm::RenderTexture& mask, qm::Sprite& brush, const qm::Touch& touch, qm::Vec2 offset,
                 float brushScale);

// Whatever is left of the snapshot vanishes; the new look shows everywhere.
void clearMask(qm::RenderTexture& mask);

// W x H pixels like the mask, transparent and hidden until a look is
// flattened into it. Add it at the holder's z-order right after the holder,
// so it is drawn where the holder's layers were.
qm::RenderTexture* addFlatLook(qm::Node& layer, qm::Size win, int zOrder);
// Draws the holder's visible layers into the picture, hides the holder and
// shows the picture. The layers keep their own visibility, so the scene's
// state reads as before.
void flattenLook(qm::RenderTexture& picture, qm::Node& holder);
// The holder's layers show themselves again and the picture hides.
void unflattenLook(qm::RenderTexture& picture, qm::Node& holder);
