#pragma once
// Dirt that fades while a tool rubs over it. Every touch move in which the
// tool's box meets the dirt's lowers the dirt's opacity by a step and keeps
// the tool's looping sound going (RubbingSound's one loop); the first move
// that finds the opacity at the finishing level clears the dirt for good
// (opacity 0) and stops the loop. A cleared piece never fades or finishes
// again, so a step can only end once whatever the finger does afterwards.
//
//   FadeByOverlap water(Floor_Water, "JadvaCutter.mp3");
//   if (water.rub(mop->boundingBox()) == FadeByOverlap::Result::Finished) finishMop();
//
// From 255 with the usual step of 2 and a finish at 10 or below, a piece
// takes 123 lowering moves and one finishing move.

#include "engine/base/Math.h"

namespace qm {
class Sprite;
}

class FadeByOverlap {
public:
    enum class Result {
        Missed,   // no overlap, no dirt, or already cleared
        Faded,    // opacity lowered; the loop plays
        Finished, // this move cleared it
    };
    // Whether the finishing level itself finishes (10 or below) or only what
    // lies under it (below 10).
    enum class Finish { AtOrBelow, Below };

    FadeByOverlap() = default;
    FadeByOverlap(qm::Sprite* dirt, const char* loopSound, Finish finish = Finish::AtOrBelow,
                  int finishLevel = 10, int step = 2)
        : dirt_(dirt), loopSound_(loopSound), finish_(finish), finishLevel_(finishLevel), step_(step) {}

    Result rub(const qm::Rect& toolBox);

    bool finished() const { return finished_; }
    qm::Sprite* dirt() const { return dirt_; }

private:
    qm::Sprite* dirt_ = nullptr;
    const char* loopSound_ = nullptr;
    Finish finish_ = Finish::AtOrBelow;
    int finishLevel_ = 10;
    int step_ = 2;
    bool finished_ = false;
};
