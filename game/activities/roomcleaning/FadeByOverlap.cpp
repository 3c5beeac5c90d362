/*
 * Lowers a dirt sprite's opacity while a tool's box overlaps it, and clears it once.
 */
#include "game/activities/roomcleaning/FadeByOverlap.h"

#include "engine/core/Sprite.h"
#include "game/kit/RubbingSound.h"

FadeByOverlap::Result FadeByOverlap::rub(const qm::Rect& toolBox) {
    if (finished_ || !dirt_ || !toolBox.intersectsRect(dirt_->boundingBox())) return Result::Missed;
    const int opacity = dirt_->opacity();
    const bool done = finish_ == Finish::AtOrBelow ? opacity <= finishLevel_ : opacity < finishLevel_;
    if (done) {
        dirt_->setOpacity(0);
        finished_ = true;
        stopRubbingSound();
        return Result::Finished;
    }
    // Clamped before the cast: with opacity 1 and step 2, -1 would wrap to 255 and show the dirt
    // at full strength.
    dirt_->setOpacity(uint8_t(opacity > step_ ? opacity - step_ : 0));
    if (loopSound_) startRubbingSound(loopSound_);
    return Result::Faded;
}
