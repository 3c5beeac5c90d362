/*
 * Runs the black curtain as one tagged action on the overlay while the following step waits on the
 * layer's own timer, so neither triggers the other.
 */
#include "game/kit/BlackFade.h"

#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace {
// Tag of the fade action on its overlay.
constexpr int kBlackFadeTag = 0x0b1ac;
constexpr float kHoldSec = 1.0f;
constexpr float kFadeSec = 1.0f;
} // namespace

void runBlackFade(qm::Node& overlay) {
    overlay.stopActionByTag(kBlackFadeTag);
    auto fade =
        qm::sequence(qm::delay(kHoldSec), qm::fadeIn(kFadeSec), qm::delay(kHoldSec), qm::fadeOut(kFadeSec));
    fade->setTag(kBlackFadeTag);
    overlay.runAction(std::move(fade));
}

void changeOverStep(qm::Node& layer, qm::Node& overlay, const std::string& key, float nextSec,
                    std::function<void(float)> next) {
    runBlackFade(overlay);
    // A nextSec of 2.5 lands while the screen is black, 4 or more once the fade has ended.
    layer.scheduleOnce(key, std::move(next), nextSec);
}
