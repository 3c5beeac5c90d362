#pragma once
// The reward for a finished step: a particle burst and a short sound, added
// to the activity's layer at z-order 100 and scaled to the window per axis.
// The care activities and the plantation derive from RewardingLayer, whose
// Particle(float) / TaskComplete(float) call these with the window centre and
// Task_Point; dress-up calls them itself, its burst at the held tool's holder.
//
// A burst removes itself once its last particle has died, and particleNode is
// cleared then if it still names it; so particleNode must outlive the burst
// (a member of the layer, never a local). A missing plist skips the burst
// (particleNode keeps its old value) and the sound still plays.

#include "engine/base/Math.h"
#include "game/kit/ActivityFrame.h"

namespace qm {
class Node;
class ParticleSystem;
} // namespace qm

// One of six bursts at `at` (layer coordinates), then one of ten praise sounds.
// Both are drawn from the Director's random source.
void celebrateParticle(qm::Node& layer, qm::Vec2 at, qm::ParticleSystem*& particleNode);
// The completion chime, then the "dress.plist" burst at the task point.
void celebrateTaskComplete(qm::Node& layer, qm::Vec2 taskPoint, qm::ParticleSystem*& particleNode);

// An activity layer whose steps end in a burst at the window centre and whose
// pieces of a step end in a chime and a burst at Task_Point.
class RewardingLayer : public ActivityLayer {
public:
    using ActivityLayer::ActivityLayer;

    void Particle(float);
    void TaskComplete(float);

    qm::Vec2 Task_Point;
    qm::ParticleSystem* Particle_Node = nullptr;
};
