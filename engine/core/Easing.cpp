/*
 * Turns linear progress from 0 to 1 into curved progress with closed formulas that keep no state.
 * Back and elastic curves leave that range on the way (BackIn gives about -0.088 at 0.5), so
 * whoever takes the result must cope with values outside it.
 */
#include "engine/core/Easing.h"

#include "engine/base/Math.h"

#include <cmath>

namespace qm {

namespace {

// Four parabolas joined at height 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75;
// the second dips to 0.75 at 1.5/2.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

constexpr float kOvershoot = 1.70158f;

} // namespace

float easeValue(Ease kind, float t, float period) {
    if (period <= 0) period = 0.3f;
    switch (kind) {
    case Ease::BounceIn:
        return 1 - bounceOut(1 - t);
    case Ease::BounceOut:
        return bounceOut(t);
    case Ease::BackIn:
        return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Ease::BackOut: {
        float u = t - 1;
        return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
    }
    case Ease::BackInOut: {
        const float o = kOvershoot * 1.525f;
        float u = t * 2;
        if (u < 1) return (u * u * ((o + 1) * u - o)) / 2;
        // Shifts the second half to -1..0; both halves give 0.5 where they meet.
        u -= 2;
        return (u * u * ((o + 1) * u + o)) / 2 + 1;
    }
    case Ease::ElasticIn: {
        // The formula misses 0 slightly at the start (about -0.0005 with period 0.3), so the ends
        // bypass it.
        if (t <= 0 || t >= 1) return t;
        float s = period / 4, u = t - 1;
        return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period);
    }
    case Ease::ElasticOut: {
        if (t <= 0 || t >= 1) return t;
        float s = period / 4;
        return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
    }
    case Ease::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1);
    }
    return t;
}

} // namespace qm
