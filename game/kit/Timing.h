#pragma once
// Small timing shapes the activities repeat: "do this to that node N seconds
// from now", and the flights of tools into and out of their slot. Everything
// runs as actions on the node itself, so it dies with the node and a stopped
// node never runs a late step.

#include "engine/base/Math.h"
#include "engine/core/Action.h"

#include <functional>

namespace qm {
class Node;
}

// An instant action (place, show, hide, ...) on `node` after `sec` seconds.
void after(qm::Node& node, float sec, qm::ActionPtr instant);
// `fn` after `sec` seconds, as the end of an action sequence on `node`.
void after(qm::Node& node, float sec, std::function<void()> fn);

inline constexpr float kToolFlySec = 1.0f;
// Into the slot: a move with bounce-in easing.
qm::Action* flyToolIn(qm::Node& tool, qm::Vec2 to, float sec = kToolFlySec);
// Away: whatever the tool was doing stops, then a move with back-out easing.
void flyToolOut(qm::Node& tool, qm::Vec2 to, float sec = kToolFlySec);

// The easings a tool's flight may take. Room cleaning, the plantation and the
// carriage swing their tools (back-in-out) or slide them (straight) where the
// other activities bounce them in and throw them out.
enum class Flight { BounceIn, BackOut, BackInOut, Straight };
// After `waitSec` (none: at once), a move to `to` with that easing; answers
// the running action, to tag it.
qm::Action* flyTool(qm::Node& tool, qm::Vec2 to, Flight ease, float sec = kToolFlySec, float waitSec = 0);
