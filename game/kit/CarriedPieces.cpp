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
    home_ = piece->position();
    piece->setTag(kPieceCarried);
    piece->setPosition(at);
    setPickable(false);
}

void CarriedPieces::deliver(int i) {
    pieces_[size_t(i)]->setTag(kPieceDelivered);
    carried_ = -1;
    ++delivered_;
    setPickable(true);
}

void CarriedPieces::putBack() {
    if (carried_ < 0) return;
    qm::Sprite* piece = pieces_[size_t(carried_)];
    piece->setTag(kPieceLying);
    piece->setPosition(home_);
    carried_ = -1;
    setPickable(true);
}

void CarriedPieces::setPickable(bool pickable) {
    for (qm::Sprite* p : pieces_)
        p->setOpacity(pickable ? kPiecePickable : kPieceBlocked);
}
