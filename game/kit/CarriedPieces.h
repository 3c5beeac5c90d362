#pragma once
// Pieces carried one at a time and laid down on their place. The state lives
// on the piece sprites, as the activities' rules read it: the tag is
// kPieceLying (1), kPieceCarried (2) or kPieceDelivered (3).
//
// By a probe: a tool's probe meets the piece (the pet's splinters onto the
// plate, the wheel grass onto the plate, the dung into its slots on the
// cart). While one piece is carried every piece has opacity 254, so the
// probe passing over a second one picks nothing.
//
//   Glass.add(Body_Glass);                                       // at build
//   // each touch move, with the probe already at the tool's tip:
//   Glass.move(*Contact_Probe,
//       [&](int i) { return tipBox.intersectsRect(Plate->boundingBox()); },  // at its place?
//       [&](int i) { playSoundOnce("nail cutter.mp3"); },                     // picked up
//       [&](int i) { Plate_Glass[i]->setVisible(true); ... });               // laid down
//   if (lifted && !keptOnTheTool) Glass.putBack();  // a piece let go goes back where it lay
//
// By a finger, because the room's lamp, clothes and accessories are carried
// with no tool, and a tablet has more than one finger on it: the finger
// takes the topmost piece under it and owns it until it lifts; other fingers
// take, move and let go of nothing meanwhile. With a copy set, the copy
// shows the piece's picture and follows the finger while the piece hides.
//
//   Clothes.add(Floor_Clothes);  Clothes.followWith(Held_Cloth);  // at build
//   int i = Clothes.take(touch.id, touch.location);               // began: i >= 0 taken
//   int d = Clothes.follow(touch.id, touch.location,               // moved: d >= 0 laid down
//       [&](int i) { return Held_Cloth->boundingBox().intersectsRect(Basket->boundingBox()); });
//   Clothes.letGo(touch.id);                                       // ended or cancelled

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
    static constexpr int kNoFinger = -1;

    // Each piece lying where it is now (tag 1, opacity 255).
    void add(std::span<qm::Sprite* const> pieces);
    void add(qm::Sprite* piece) { add(std::span<qm::Sprite* const>(&piece, 1)); }

    // ---- by a probe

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

    // ---- by a finger

    // The sprite that follows the finger in the piece's stead; without one
    // the piece itself follows.
    void followWith(qm::Sprite* copy) { copy_ = copy; }

    // The finger down at `at` takes the topmost lying piece whose box
    // contains it (the last added: it is drawn on top) and owns it; answers
    // its index, or -1 when nothing lies there or a piece is carried already.
    int take(int finger, qm::Vec2 at);

    // A move of `finger`: the carried piece (or its copy) follows when this
    // finger owns it, and is laid down when atPlace(i) answers true: the
    // copy hides, the piece's tag says delivered and the scene places or
    // hides the piece as it likes. Answers the index laid down by this move,
    // or -1.
    template <class AtPlace> int follow(int finger, qm::Vec2 at, AtPlace&& atPlace) {
        if (carried_ < 0 || finger != finger_) return -1;
        const int i = carried_;
        (copy_ ? copy_ : pieces_[size_t(i)])->setPosition(at);
        if (!atPlace(i)) return -1;
        deliver(i);
        return i;
    }

    // `finger` lifted or was cancelled: the piece it owns lies again where
    // it lay. Answers whether it owned one; other fingers change nothing.
    bool letGo(int finger);

    // The finger that owns the carried piece; kNoFinger when none does.
    int finger() const { return finger_; }

    // -1 when none.
    int carriedIndex() const { return carried_; }
    bool isDelivered(int i) const { return pieces_[size_t(i)]->tag() == kPieceDelivered; }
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
    qm::Sprite* copy_ = nullptr;
    int finger_ = kNoFinger;
};
