#pragma once
// A picture worked away (or in) a little with every touch move that reaches
// it, by its opacity: a puddle mopped, dust wiped, a web swept, grass
// gathered into a sack. Each move over it changes the opacity by 2; the
// first move that finds it past the limit sets it to its end value and
// finishes it. From 255 rubbing away takes 123 lowering moves and one
// finishing move (122 and one from 254).
//
//   if (Contact_Probe->boundingBox().intersectsRect(Floor_Water->boundingBox())) {
//       if (rubAway(*Floor_Water)) finishMop();
//       else startRubbingSound("JadvaCutter.mp3");
//   }

namespace qm {
class Node;
}

inline constexpr int kRubStep = 2;

// Above finishAtOrBelow: loses kRubStep, false. Otherwise: opacity 0, true.
// Once at 0 every further call answers true again; the scene marks a
// finished piece so it is not finished twice.
bool rubAway(qm::Node& picture, int finishAtOrBelow = 10);
// Below finishBelow: gains kRubStep, false. Otherwise: opacity 255, true.
bool rubIn(qm::Node& picture, int finishBelow = 245);
