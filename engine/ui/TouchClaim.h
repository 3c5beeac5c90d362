#pragma once
// What every touchable widget does the same way: claim its touches with one
// swallowing listener, and test a touch against its own content rectangle.

#include "engine/base/Math.h"

namespace qm {

class Node;
struct TouchListener;

// Adds `listener` to the node as a swallowing one; nullptr when no director runs.
TouchListener* claimTouches(Node& node, TouchListener listener);
// True when the world point falls on the node's content rectangle.
bool containsWorldPoint(const Node& node, Vec2 worldPoint);

} // namespace qm
