/*
 * Moves pieces between lying, carried and delivered for two ways of carrying that share carried_
 * and home_. A probe's pick leaves finger_ at kNoFinger and blocks the other pieces through
 * opacity; a finger's take records its owner and leaves opacity alone. deliver and putBack read
 * finger_ to know which of the two to undo, so they reset it only afterwards.
 */
#include "game/kit/CarriedPieces.h"

void CarriedPieces::add(std::span<qm::Sprite* const> pieces) {
    for (qm::Sprite* p : pieces) {
        p->setTag(kPieceLying);
        p->setOpacity(kPiecePickable);
        pieces_.push_back(p);
    }
}

void CarriedPieces::pick(int i, qm::Vec2 at) {
    qm::Sprite* piece = pieces_[size_t(i)];
    carried_ = i;
    // Saved before the jump to the probe, since putBack returns the piece here.
    home_ = piece->position();
    piece->setTag(kPieceCarried);
    piece->setPosition(at);
    setPickable(false);
}

int CarriedPieces::take(int finger, qm::Vec2 at) {
    if (carried_ >= 0) return -1;
    for (int i = size() - 1; i >= 0; --i) {
        qm::Sprite* piece = pieces_[size_t(i)];
        if (piece->tag() != kPieceLying || !piece->boundingBox().containsPoint(at)) continue;
        carried_ = i;
        finger_ = finger;
        home_ = piece->position();
        piece->setTag(kPieceCarried);
        if (copy_) {
            copy_->setTexture(piece->texture());
            copy_->setPosition(at);
            copy_->setVisible(true);
            piece->setVisible(false);
        } else {
            piece->setPosition(at);
        }
        return i;
    }
    return -1;
}

void CarriedPieces::deliver(int i) {
    pieces_[size_t(i)]->setTag(kPieceDelivered);
    carried_ = -1;
    ++delivered_;
    if (finger_ == kNoFinger) {
        setPickable(true);
        return;
    }
    finger_ = kNoFinger;
    // Unlike putBack, this leaves the piece hidden, still at the spot it was taken from.
    if (copy_) copy_->setVisible(false);
}

void CarriedPieces::putBack() {
    if (carried_ < 0) return;
    qm::Sprite* piece = pieces_[size_t(carried_)];
    piece->setTag(kPieceLying);
    piece->setPosition(home_);
    carried_ = -1;
    if (finger_ == kNoFinger) {
        setPickable(true);
        return;
    }
    finger_ = kNoFinger;
    if (copy_) {
        copy_->setVisible(false);
        piece->setVisible(true);
    }
}

bool CarriedPieces::letGo(int finger) {
    if (carried_ < 0 || finger != finger_) return false;
    putBack();
    return true;
}

void CarriedPieces::setPickable(bool pickable) {
    // Delivered pieces are included, so an opacity set on one lasts only until a probe next picks
    // something up.
    for (qm::Sprite* p : pieces_)
        p->setOpacity(pickable ? kPiecePickable : kPieceBlocked);
}
