#pragma once
// Invisible check points laid over a picture: a rubbing step is done when the
// tool's working area has covered all but a few of them. Each point is a real
// sprite of the layer (opacity 0, so it is never drawn) whose box is the hit
// area; its tag tells its state, as the activities' rules read it:
// kPointUntouched (1) or kPointCovered (2).
//
//   Body_Points.lay(*this, kBodyPointsAt, {3 * sx, 3 * sy}, kCheckPointZ);
//   Body_Points.reset();                                   // a new tool
//   if (Body_Points.cover(probe->boundingBox(), Body_Points.size() - 10,
//                         [&](qm::Sprite&) { startRubbingSound("loop.mp3"); }))
//       finishStep();

#include "engine/base/Math.h"
#include "engine/core/Sprite.h"

#include <cstddef>
#include <span>
#include <vector>

namespace qm {
class Node;
}

inline constexpr const char* kCheckPointImage = "fire.png";
inline constexpr int kPointUntouched = 1;
inline constexpr int kPointCovered = 2;

class CheckPoints {
public:
    // One point per position (layer coordinates), scaled per axis, at z.
    void lay(qm::Node& layer, std::span<const qm::Vec2> at, qm::Vec2 scale, int zOrder,
             const char* image = kCheckPointImage);
    // Every point untouched again; the count starts from zero.
    void reset();

    // Covers, in order, each untouched point whose box meets `hit`, calling
    // onCovered(point) for each. Stops at the point that brings the count to
    // finishAt and answers true then (and only then), so a step finishes once.
    template <class F> bool cover(const qm::Rect& hit, int finishAt, F&& onCovered) {
        for (qm::Sprite* p : points_) {
            if (p->tag() != kPointUntouched || !hit.intersectsRect(p->boundingBox())) continue;
            p->setTag(kPointCovered);
            ++covered_;
            onCovered(*p);
            if (covered_ == finishAt) return true;
        }
        return false;
    }
    bool cover(const qm::Rect& hit, int finishAt) {
        return cover(hit, finishAt, [](qm::Sprite&) {});
    }

    int covered() const { return covered_; }
    // The count itself, for a scene that keeps it under a member name of its
    // own (int& Body_Progress = Body_Points.coveredCounter();) and for tests
    // that set up a nearly finished step.
    int& coveredCounter() { return covered_; }
    int size() const { return int(points_.size()); }
    std::span<qm::Sprite* const> sprites() const { return points_; }
    // The points in the order they were laid.
    qm::Sprite* operator[](size_t i) const { return points_[i]; }
    auto begin() const { return points_.begin(); }
    auto end() const { return points_.end(); }

private:
    std::vector<qm::Sprite*> points_;
    int covered_ = 0;
};
