#pragma once
// The black curtain between two steps of a care activity: on a full-window
// black sprite at opacity 0, wait 1 s, fade in over 1 s, stay black 1 s,
// fade out over 1 s. The screen is fully black from 2 s to 3 s after the
// start, which is when scenes tidy up what the child should not see change.

namespace qm {
class Node;
}

inline constexpr float kBlackFadeTotalSec = 4.0f;

// A fade still running on the overlay is cut short and restarted, so two
// steps finished close together never fight over its opacity.
void runBlackFade(qm::Node& overlay);

#include <functional>
#include <string>

// The change-over between two steps: the black fade runs on `overlay` and,
// nextSec after now, `next` runs once on the layer's scheduler under `key`
// (the next tool's entry, or the completion view). Scheduling the same key
// again before it fires restarts it, so a step can never start twice.
void changeOverStep(qm::Node& layer, qm::Node& overlay, const std::string& key, float nextSec,
                    std::function<void(float)> next);
