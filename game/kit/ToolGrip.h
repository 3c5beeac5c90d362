#pragma once
// How a held tool follows the finger: its picture at one offset from the
// touch point, its probe at another. The probe is an invisible sprite whose
// box is the tool's working area (the tweezers' tips, the shower's jet, the
// head of a web remover); every overlap test of the tool uses the probe, so
// the picture can be drawn wherever the hand holds it.
//
//   constexpr ToolGrip kShowerGrip{{30, 30}, {125, 100}};
//   holdTool(*Shower, *Contact_Probe, touch.location, kShowerGrip);  // each move
//   if (Contact_Probe->boundingBox().intersectsRect(Character->boundingBox())) ...

#include "engine/base/Math.h"
#include "engine/core/Node.h"

// Window points from the touch point.
struct ToolGrip {
    qm::Vec2 tool{};
    qm::Vec2 probe{};
};

inline void holdTool(qm::Node& tool, qm::Node& probe, qm::Vec2 touch, const ToolGrip& grip) {
    tool.setPosition(touch + grip.tool);
    probe.setPosition(touch + grip.probe);
}
