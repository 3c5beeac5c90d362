#include "engine/ui/TouchClaim.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace qm {

TouchListener* claimTouches(Node& node, TouchListener listener) {
    Director* d = Director::current();
    if (!d) return nullptr;
    listener.swallowTouches = true;
    return d->eventDispatcher().addTouchListener(&node, std::move(listener));
}

bool containsWorldPoint(const Node& node, Vec2 worldPoint) {
    // A node squashed to nothing (scale 0 on itself or an ancestor) covers no
    // point; its inverse would otherwise read every touch as inside.
    if (!node.worldTransform().invertible()) return false;
    Size s = node.contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(node.convertToNodeSpace(worldPoint));
}

} // namespace qm
