/*
 * Carries scattered pieces to their targets one at a time: add() registers a piece, take() hides
 * the one touched and shows the carrier instead, carry() moves the carrier and tests for delivery,
 * and putBack() ends the touch. held_ links these calls, so carry() does nothing before a
 * successful take().
 */
#include "game/activities/roomcleaning/CarryToPlace.h"

#include "engine/core/Sprite.h"

int CarryToPlace::add(qm::Sprite* lying, qm::Node* target) {
    lying->setTag(kLying);
    pieces_.push_back({lying, target, false});
    return int(pieces_.size()) - 1;
}

int CarryToPlace::take(qm::Vec2 at) {
    for (int i = size() - 1; i >= 0; --i) {
        Piece& p = pieces_[size_t(i)];
        if (p.delivered || p.lying->tag() != kLying || !p.lying->boundingBox().containsPoint(at)) continue;
        if (carrier_) {
            carrier_->setTexture(p.lying->texture());
            carrier_->setPosition(at);
            carrier_->setVisible(true);
        }
        p.lying->setTag(kHeld);
        p.lying->setVisible(false);
        held_ = i;
        return i;
    }
    return kNone;
}

int CarryToPlace::carry(qm::Vec2 at) {
    if (held_ == kNone || !carrier_) return kNone;
    carrier_->setPosition(at);
    Piece& p = pieces_[size_t(held_)];
    if (!p.target || !carrier_->boundingBox().intersectsRect(p.target->boundingBox())) return kNone;
    const int i = held_;
    p.delivered = true;
    ++delivered_;
    carrier_->setVisible(false);
    // It stays hidden and tagged kHeld, and the delivered flag makes take() and putBack() pass
    // over it from now on.
    p.lying->setPosition(kAway);
    held_ = kNone;
    return i;
}

void CarryToPlace::putBack() {
    if (carrier_) carrier_->setVisible(false);
    for (Piece& p : pieces_) {
        if (p.delivered) continue;
        p.lying->setVisible(true);
        p.lying->setTag(kLying);
    }
    held_ = kNone;
}
