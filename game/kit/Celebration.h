#pragma once
// The reward for a finished step: a particle burst and a short sound, added
// to the activity's layer at z-order 100 and scaled to the window per axis.
// Each activity keeps thin Particle(float) / TaskComplete(float) members that
// call these with its own placement and its Particle_Node member:
//
//   void Particle(float) { celebrateParticle(*this, windowCentre(), Particle_Node); }
//   void TaskComplete(float) { celebrateTaskComplete(*this, Task_Point, Particle_Node); }
//
// A burst removes itself once its last particle has died, and particleNode is
// cleared then if it still names it; so particleNode must outlive the burst
// (a member of the layer, never a local). A missing plist skips the burst
// (particleNode keeps its old value) and the sound still plays.

#include "engine/base/Math.h"

namespace qm {
class Node;
class ParticleSystem;
} // namespace qm

// One of six bursts at `at` (layer coordinates), then one of ten praise sounds.
// Both are drawn from the Director's random source.
void celebrateParticle(qm::Node& layer, qm::Vec2 at, qm::ParticleSystem*& particleNode);
// The completion chime, then the "dress.plist" burst at the task point.
void celebrateTaskComplete(qm::Node& layer, qm::Vec2 taskPoint, qm::ParticleSystem*& particleNode);
