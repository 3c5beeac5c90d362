#include "game/kit/Celebration.h"

#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/kit/Sound.h"

#include <iterator>
#include <string>

namespace {

constexpr const char* kBursts[] = {
    "attrection_star.plist",      "dress.plist", "ExplodingRing.plist", "like.plist", "Tool_Completion.plist",
    "ToolCompleteParticle.plist",
};
// Ten values over nine files: "nice1.mp3" answers two of them on purpose.
constexpr const char* kPraise[] = {
    "cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",   "nice1.mp3",
    "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3", "nice1.mp3",
};
constexpr const char* kTaskBurst = "dress.plist";
constexpr const char* kTaskChime = "ToolComplete.mp3";
constexpr int kBurstZ = 100;

// Plain modulus over the 32-bit draw, as the game has always chosen.
uint32_t draw(qm::Director& d, uint32_t n) {
    return d.random().next() % n;
}

void addBurst(qm::Director& d, qm::Node& layer, const std::string& plist, qm::Vec2 at,
              qm::ParticleSystem*& particleNode) {
    auto burst = qm::ParticleSystem::create(plist);
    if (!burst) return;
    burst->setPosition(at);
    // Window size at this moment, not at layer build.
    const qm::Size win = d.winSize();
    burst->setScale(win.width / 1024.0f, win.height / 768.0f);
    // A finished burst goes: dress-up has no end, and 200 worn items would
    // otherwise keep 200 systems and their particle buffers.
    burst->setAutoRemoveOnFinish(true);
    qm::ParticleSystem* added = layer.addChild(std::move(burst), kBurstZ);
    added->setOnFinished([&particleNode, added] {
        if (particleNode == added) particleNode = nullptr;
    });
    particleNode = added;
}

} // namespace

void celebrateParticle(qm::Node& layer, qm::Vec2 at, qm::ParticleSystem*& particleNode) {
    qm::Director& d = *qm::Director::current();
    addBurst(d, layer, kBursts[draw(d, std::size(kBursts))], at, particleNode);
    playSoundOnce(kPraise[draw(d, std::size(kPraise))]);
}

void celebrateTaskComplete(qm::Node& layer, qm::Vec2 taskPoint, qm::ParticleSystem*& particleNode) {
    qm::Director& d = *qm::Director::current();
    playSoundOnce(kTaskChime);
    addBurst(d, layer, kTaskBurst, taskPoint, particleNode);
}

void RewardingLayer::Particle(float) {
    celebrateParticle(*this, windowCentre(), Particle_Node);
}

void RewardingLayer::TaskComplete(float) {
    celebrateTaskComplete(*this, Task_Point, Particle_Node);
}
