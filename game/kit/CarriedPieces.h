#pragma once
// Pieces a tool picks up one at a time with its probe, carries, and lays down
// on their place: the pet's splinters onto the plate, the wheel grass onto
// the plate, the dung into its slots on the cart. The state lives on the
// piece sprites, as the activities' rules read it: the tag is kPieceLying (1),
// kPieceCarried (2) or kPieceDelivered (3); while one piece is carried every
// piece has opacity 254, so the probe passing over a second one picks nothing.
// Room cleaning carries its own way (roomcleaning/CarryToPlace.h): the finger,
// not a probe, takes the topmost piece, and a copy drawn above the furniture
// follows it while the piece itself hides.
//
//   Glass.add(Body_Glass);                                       // at build
//   // each touch move, with the probe already at the tool's tip:
//   Glass.move(*Contact_Probe,
//       [&](int i) { return tipBox.intersectsRect(Plate->boundingBox()); },  // at its place?
//       [&](int i) { playSoundOnce("nail cutter.mp3"); },                     // picked up
//       [&](int i) { Plate_Glass[i]->setVisible(true); ... });               // laid down
//   if (lifted && !keptOnTheTool) Glass.putBack();  // a piece let go goes back where it lay

#include "engine/core/Sprite.h"

#include <cstdint>
#include <span>
#include <vector>

inline constexpr int kPieceLying = 1;
inline constexpr int kPieceCarried = 2;
inline constexpr int kPieceDelivered = 3;
inline constexpr uint8_t kPiecePickable = 255;
inline constexpr uint8_t kPieceBlocked = 254;

class CarriedPieces {
public:
    // Each piece lying where it is now (tag 1, opacity 255).
    void add(std::span<qm::Sprite* const> pieces);

    // One touch move, in piece order. A lying piece whose box meets the
    // probe's is picked up if none is carried: it jumps to the probe and
    // onPicked(i) runs. The carried piece (picked on an earlier move) follows
    // the probe; when atPlace(i) answers true it is laid down: its tag says
    // delivered, every piece is pickable again, and onDelivered(i) runs,
    // after which the scene places or hides it as it likes.
    template <class AtPlace, class Picked, class Delivered>
    void move(const qm::Node& probe, AtPlace&& atPlace, Picked&& onPicked, Delivered&& onDelivered) {
        const qm::Rect reach = probe.boundingBox();
        for (int i = 0; i < int(pieces_.size()); ++i) {
            qm::Sprite* piece = pieces_[size_t(i)];
            if (piece->tag() == kPieceLying && piece->opacity() == kPiecePickable &&
                reach.intersectsRect(piece->boundingBox())) {
                pick(i, probe.position());
                onPicked(i);
                continue;
            }
            if (piece->tag() != kPieceCarried) continue;
            piece->setPosition(probe.position());
            if (!atPlace(i)) continue;
            deliver(i);
            onDelivered(i);
        }
    }

    // The carried piece back where it lay when picked up, lying again; no
    // piece carried: nothing.
    void putBack();

    // -1 when none.
    int carriedIndex() const { return carried_; }
    int delivered() const { return delivered_; }
    int size() const { return int(pieces_.size()); }
    qm::Sprite* operator[](size_t i) const { return pieces_[i]; }

private:
    void pick(int i, qm::Vec2 at);
    void deliver(int i);
    void setPickable(bool pickable);

    std::vector<qm::Sprite*> pieces_;
    int carried_ = -1;
    qm::Vec2 home_;
    int delivered_ = 0;
};
