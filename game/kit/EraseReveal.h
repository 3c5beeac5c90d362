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
//
// Both come back by themselves after a lost GPU context. A flattened look is
// drawn again from its holder's layers. A snapshot cannot be: by then its
// layers show the new look. It keeps a copy of its painted part, read back
// once when taken, and the brush stamps since, and plays them again, so a
// half-rubbed picture comes back exactly as the child left it.

#include "engine/base/Math.h"
#include "engine/core/RenderTexture.h"

#include <memory>
#include <span>
#include <vector>

namespace qm {
class Node;
class Sprite;
class Texture;
struct Touch;
} // namespace qm

class EraseMask final : public qm::RenderTexture {
public:
    EraseMask(float pointWidth, float pointHeight);

    ~EraseMask() override;

    // What the free functions below tell it, so it can draw itself again.
    // Reads back what the mask holds now; the stamps before are in it.
    void keepSnapshot();
    // Erases one brush stamp centred at `at` (window points), and keeps it.
    // Only between begin and end.
    void stamp(qm::Vec2 at, float scale);
    // A child may rub on long after the step's points are covered: past a
    // few thousand strokes' worth the stamps are folded into a new copy, so
    // what is kept stays bounded. Only outside begin/end.
    void foldLongStamps();
    void forgetAll();

private:
    struct Stamp {
        qm::Vec2 at;
        float scale;
    };
    std::shared_ptr<qm::Texture> copy_; // the snapshot's painted part
    qm::Rect copyPoints_;               // where it lies, in the mask's points
    qm::Vec2 copyScale_{1, 1};          // points per pixel of the copy
    // The brush picture, strengthened to stand for a run of stamps.
    std::unique_ptr<qm::Sprite> stamp_;
    std::vector<Stamp> stamps_;
    void redraw();
};

inline constexpr const char* kEraserBrushImage = "fire.png";
// Farthest apart two stamps of a stroke lie, in window points: about a
// frame's travel of a rubbing finger, so a frame stamps once or twice.
inline constexpr float kStampSpacing = 16;
// Resting place of the brush between strokes: far outside any window.
inline constexpr qm::Vec2 kEraserBrushParking{12000, 12000};

// W x H pixels (truncated), transparent, at the window centre.
EraseMask* addEraseMask(qm::Node& layer, qm::Size win, int zOrder);
// "fire.png" with the erasing blend, scale 5, z-order -1 (behind the
// background), hidden: the mask stamps a strengthened copy of the picture,
// the brush's box is where the tools measure.
qm::Sprite* addEraserBrush(qm::Node& layer);

// Clears the mask to transparent and draws the nodes into it in list order;
// hidden nodes (and hidden children) draw nothing. A picture that covers the
// whole window (the scene's backdrop, which must stay as it is under the
// mask) goes in only inside the box where the other nodes paint, hidden ones
// included, so that the mask covers that box instead of the window. The
// drawing is done when this returns.
void snapshotIntoMask(EraseMask& mask, std::span<qm::Node* const> nodes);

// Erases the path from the touch's current location back towards its
// previous one, moved by offset (window points), as a brush stamped at every
// point of travel would: brush stamps at most kStampSpacing points apart,
// each as strong as that many stamps a point apart, at about brushScale
// (within 15 %, varying with the place, so that the stroke's edges waver like
// a sponge's); at least one stamp when the finger moved at all, none when it
// did not. The stamps go to the renderer as one batch and are drawn before
// this returns. The brush is left, at brushScale, on the path's last point of
// travel before the previous location (within a point of it): tools that
// measure their work with the brush's box read it there.
void eraseStroke(EraseMask& mask, qm::Sprite& brush, const qm::Touch& touch, qm::Vec2 offset,
                 float brushScale);

// Whatever is left of the snapshot vanishes; the new look shows everywhere.
void clearMask(EraseMask& mask);

// W x H pixels like the mask, transparent and hidden until a look is
// flattened into it. Add it at the holder's z-order right after the holder,
// so it is drawn where the holder's layers were.
qm::RenderTexture* addFlatLook(qm::Node& layer, qm::Size win, int zOrder);
// Draws the holder's visible layers into the picture, hides the holder and
// shows the picture. The layers keep their own visibility, so the scene's
// state reads as before. After a lost context the picture draws the layers
// again before it shows, until unflattenLook.
void flattenLook(qm::RenderTexture& picture, qm::Node& holder);
// Draws the picture again inside box (window points) alone, from the
// holder's layers, after a change that lies wholly inside it: what lay there
// is erased first, so the pixels come out as a whole flattening's would for
// the fill of the box.
void reflattenLookWithin(qm::RenderTexture& picture, qm::Node& holder, qm::Rect box);
// The holder's layers show themselves again and the picture hides.
void unflattenLook(qm::RenderTexture& picture, qm::Node& holder);
