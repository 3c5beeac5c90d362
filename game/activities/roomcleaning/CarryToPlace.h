#pragma once
// Things the child carries one at a time to where they belong. A touch takes
// the topmost piece under the finger (the highest-numbered one: it was added
// last and is drawn on top); the piece itself hides and a carrier sprite
// with its picture follows the finger instead. The piece is delivered the
// moment the carrier's box meets the piece's target; let go anywhere else,
// every piece not yet delivered lies again where it lay.
//
// Tags of the lying pieces record their state: kLying (1) or kHeld (2).
//
//   CarryToPlace clothes;
//   clothes.setCarrier(Held_Cloth);
//   for (...) clothes.add(Clothes[i], Cloth_Basket);
//   clothes.take(touch);            // began
//   int i = clothes.carry(touch);   // moved: i >= 0 delivered
//   clothes.putBack();              // ended

#include "engine/base/Math.h"
#include "game/kit/CarriedPieces.h"

#include <vector>

namespace qm {
class Node;
class Sprite;
} // namespace qm

class CarryToPlace {
public:
    static constexpr int kNone = -1;
    static constexpr int kLying = kPieceLying;
    static constexpr int kHeld = kPieceCarried;
    // Where a delivered piece goes: far outside any window, never drawn.
    static constexpr qm::Vec2 kAway{12000, 12000};

    void setCarrier(qm::Sprite* carrier) { carrier_ = carrier; }
    // Adds a piece lying on the floor and what accepts it; answers its index.
    int add(qm::Sprite* lying, qm::Node* target);

    // The topmost lying piece whose box contains `at`: the carrier takes its
    // picture and shows at `at`. kNone when nothing lies there.
    int take(qm::Vec2 at);
    // Moves the carrier; answers the piece delivered by this move, or kNone.
    int carry(qm::Vec2 at);
    // Hides the carrier; every piece not delivered lies again, takeable.
    void putBack();

    int held() const { return held_; }
    bool delivered(int i) const { return pieces_[size_t(i)].delivered; }
    int deliveredCount() const { return delivered_; }
    int size() const { return int(pieces_.size()); }
    qm::Sprite* lying(int i) const { return pieces_[size_t(i)].lying; }
    qm::Node* target(int i) const { return pieces_[size_t(i)].target; }

private:
    struct Piece {
        qm::Sprite* lying;
        qm::Node* target;
        bool delivered;
    };
    std::vector<Piece> pieces_;
    qm::Sprite* carrier_ = nullptr;
    int held_ = kNone;
    int delivered_ = 0;
};
