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

#include <memory>
#include <vector>

namespace qm {
class Node;
class ParticleSystem;
} // namespace qm

// The bursts of one layer, made with the scene and used again: a finished
// burst leaves the layer and waits here instead of being freed, so a reward
// in play neither parses a file nor allocates. It looks and runs exactly as
// a new one (it joins the layer last and starts its tick then). When every
// burst of a file is still in the air another one is made, and kept.
class BurstPool {
public:
    BurstPool(qm::Node& layer, qm::ParticleSystem*& particleNode);
    ~BurstPool();
    BurstPool(const BurstPool&) = delete;
    BurstPool& operator=(const BurstPool&) = delete;

    // Makes `each` bursts of every reward file (the chime's is one of them).
    void prepare(int each);
    // Launches a burst of `plist` at `at` in the layer; false when the file
    // does not load.
    bool launch(const char* plist, qm::Vec2 at);
    // Bursts waiting, and bursts made in all.
    size_t idleCount() const { return idle_.size(); }
    size_t madeCount() const { return made_; }

private:
    std::unique_ptr<qm::ParticleSystem> make(const char* plist);
    void finished(qm::ParticleSystem* burst);

    qm::Node& layer_;
    qm::ParticleSystem*& particleNode_;
    std::vector<std::unique_ptr<qm::ParticleSystem>> idle_;
    size_t made_ = 0;
};

// One of six bursts at `at` (layer coordinates), then one of ten praise sounds.
// Both are drawn from the Director's random source.
void celebrateParticle(qm::Node& layer, qm::Vec2 at, qm::ParticleSystem*& particleNode);
// The completion chime, then the "dress.plist" burst at the task point.
void celebrateTaskComplete(qm::Node& layer, qm::Vec2 taskPoint, qm::ParticleSystem*& particleNode);
// The same from a layer's pool: the same draws, sounds and pictures.
void celebrateParticle(BurstPool& pool, qm::Vec2 at);
void celebrateTaskComplete(BurstPool& pool, qm::Vec2 taskPoint);
// Loads the praise sounds and the chime, so that the first reward of a
// scene does not decode them in its frame.
void preloadCelebrationSounds();

// An activity layer whose steps end in a burst at the window centre and whose
// pieces of a step end in a chime and a burst at Task_Point.
class RewardingLayer : public ActivityLayer {
public:
    explicit RewardingLayer(const FrameConfig& frame);

    void Particle(float);
    void TaskComplete(float);

    qm::Vec2 Task_Point;
    qm::ParticleSystem* Particle_Node = nullptr;

private:
    BurstPool bursts_{*this, Particle_Node};
};
