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

// Window size at this moment, not at layer build.
qm::Vec2 windowScale(qm::Director& d) {
    const qm::Size win = d.winSize();
    return {win.width / 1024.0f, win.height / 768.0f};
}

} // namespace

BurstPool::BurstPool(qm::Node& layer, qm::ParticleSystem*& particleNode)
    : layer_(layer), particleNode_(particleNode) {}

BurstPool::~BurstPool() = default;

std::unique_ptr<qm::ParticleSystem> BurstPool::make(const char* plist) {
    auto burst = qm::ParticleSystem::create(plist);
    if (!burst) return nullptr;
    qm::ParticleSystem* raw = burst.get();
    raw->setOnFinished([this, raw] { finished(raw); });
    ++made_;
    return burst;
}

void BurstPool::prepare(int each) {
    idle_.reserve(idle_.size() + size_t(each) * std::size(kBursts));
    for (int k = 0; k < each; ++k) {
        for (const char* file : kBursts)
            if (auto b = make(file)) {
                // A waiting burst neither emits nor ticks until launched.
                b->stopSystem();
                b->unscheduleAllCallbacks();
                idle_.push_back(std::move(b));
            }
    }
}

bool BurstPool::launch(const char* plist, qm::Vec2 at) {
    qm::Director& d = *qm::Director::current();
    std::unique_ptr<qm::ParticleSystem> burst;
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        if ((*it)->fileName() == plist) {
            burst = std::move(*it);
            idle_.erase(it);
            break;
        }
    if (!burst) burst = make(plist);
    if (!burst) return false;
    burst->setPosition(at);
    const qm::Vec2 scale = windowScale(d);
    burst->setScale(scale.x, scale.y);
    // Ticks from now on, after every timer already running, as a new one would.
    burst->resetSystem();
    particleNode_ = layer_.addChild(std::move(burst), kBurstZ);
    return true;
}

void BurstPool::finished(qm::ParticleSystem* burst) {
    if (particleNode_ == burst) particleNode_ = nullptr;
    // Its tick has just stopped; it leaves the layer as a self-removing burst
    // would, but to wait here.
    if (qm::Node* parent = burst->parent())
        if (auto kept = parent->detachChild(burst)) {
            idle_.push_back(
                std::unique_ptr<qm::ParticleSystem>(static_cast<qm::ParticleSystem*>(kept.release())));
            return;
        }
}

void celebrateParticle(BurstPool& pool, qm::Vec2 at) {
    qm::Director& d = *qm::Director::current();
    pool.launch(kBursts[draw(d, std::size(kBursts))], at);
    playSoundOnce(kPraise[draw(d, std::size(kPraise))]);
}

void celebrateTaskComplete(BurstPool& pool, qm::Vec2 taskPoint) {
    playSoundOnce(kTaskChime);
    pool.launch(kTaskBurst, taskPoint);
}

void preloadCelebrationSounds() {
    for (const char* file : kPraise)
        preloadSound(file);
    preloadSound(kTaskChime);
}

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

RewardingLayer::RewardingLayer(const FrameConfig& frame) : ActivityLayer(frame) {
    // Every step ends in a burst: one of each waits from the start.
    if (qm::Director::current()) {
        bursts_.prepare(1);
        preloadCelebrationSounds();
    }
}

void RewardingLayer::Particle(float) {
    celebrateParticle(bursts_, windowCentre());
}

void RewardingLayer::TaskComplete(float) {
    celebrateTaskComplete(bursts_, Task_Point);
}
