/*
 * Builds small action sequences and runs them on the node they affect. The function form of after
 * wraps its callback in callFunc and passes it to the action form, while flyToolIn and flyToolOut
 * are flyTool with a fixed easing.
 */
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

qm::Action* flyTool(qm::Node& tool, qm::Vec2 to, Flight ease, float sec, float waitSec) {
    qm::ActionPtr move = qm::moveTo(sec, to);
    switch (ease) {
    case Flight::BounceIn:
        move = qm::easeBounceIn(std::move(move));
        break;
    case Flight::BackOut:
        move = qm::easeBackOut(std::move(move));
        break;
    case Flight::BackInOut:
        move = qm::easeBackInOut(std::move(move));
        break;
    case Flight::Straight:
        break;
    }
    // The delay is put in front after the easing is applied, so the easing shapes the move alone
    // and not the wait.
    if (waitSec > 0) move = qm::sequence(qm::delay(waitSec), std::move(move));
    return tool.runAction(std::move(move));
}

qm::Action* flyToolIn(qm::Node& tool, qm::Vec2 to, float sec) {
    return flyTool(tool, to, Flight::BounceIn, sec);
}

void flyToolOut(qm::Node& tool, qm::Vec2 to, float sec) {
    // Without this, a flight in that is still running would go on setting the position against the
    // flight out. It also ends any other action on the tool, such as a pending after step.
    tool.stopAllActions();
    flyTool(tool, to, Flight::BackOut, sec);
}
