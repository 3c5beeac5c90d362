#include "game/kit/Timing.h"

#include "engine/core/Actions.h"
#include "engine/core/Easing.h"
#include "engine/core/Node.h"

void after(qm::Node& node, float sec, qm::ActionPtr instant) {
    node.runAction(qm::sequence(qm::delay(sec), std::move(instant)));
}

void after(qm::Node& node, float sec, std::function<void()> fn) {
    after(node, sec, qm::callFunc(std::move(fn)));
}

void flyToolIn(qm::Node& tool, qm::Vec2 to, float sec) {
    tool.runAction(qm::easeBounceIn(qm::moveTo(sec, to)));
}

void flyToolOut(qm::Node& tool, qm::Vec2 to, float sec) {
    tool.stopAllActions();
    tool.runAction(qm::easeBackOut(qm::moveTo(sec, to)));
}
