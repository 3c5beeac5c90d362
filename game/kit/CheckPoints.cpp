/*
 * Lays the point sprites and rewinds them for another pass; tags and covered_ must change
 * together, because cover skips points by tag but finishes on the count.
 */
#include "game/kit/CheckPoints.h"

#include "engine/core/Node.h"

void CheckPoints::lay(qm::Node& layer, std::span<const qm::Vec2> at, qm::Vec2 scale, int zOrder,
                      const char* image) {
    points_.reserve(points_.size() + at.size());
    for (qm::Vec2 p : at) {
        auto s = qm::Sprite::create(image);
        s->setPosition(p);
        s->setScale(scale.x, scale.y);
        s->setOpacity(0);
        s->setTag(kPointUntouched);
        // The layer takes the sprite over; points_ keeps a bare pointer.
        points_.push_back(layer.addChild(std::move(s), zOrder));
    }
}

void CheckPoints::reset() {
    for (qm::Sprite* p : points_)
        p->setTag(kPointUntouched);
    covered_ = 0;
}
