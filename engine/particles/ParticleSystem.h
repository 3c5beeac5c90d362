#pragma once
// A node that emits, moves and draws particles described by a ParticleConfig.
//
// The node's position is the emitter origin and particles live in the node's
// own space, so they follow the node's transform (a scaled node stretches its
// burst, a moved node carries its particles along). The node runs itself
// from the Director's scheduler; its colour tints and its opacity scales
// every particle.
//
// On its first update the node tells the Director's event log, if any, its
// file and its world position: by then the caller has placed it and added it
// to its layer.

#include "engine/core/Node.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class ParticleSystem : public Node {
public:
    // fileName is what dumps and the event log show.
    explicit ParticleSystem(ParticleConfig config, std::string fileName = {});

    // nullptr when the file is missing or malformed; the caller skips the burst.
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);

    // Emission stops; live particles finish their lives.
    void stopSystem();
    // Clears every particle and starts emitting again from time zero.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    int particleCount() const { return count_; }
    // When true, the node removes itself once emission has ended and its last
    // particle has died. Off by default: a finished burst stays in its layer,
    // drawing nothing, until the layer goes, so the non-owning pointers that
    // scenes keep to their bursts stay valid.
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Runs once each time the system has finished (emission over, last
    // particle dead), just before a self-removing node goes: where a scene
    // forgets its pointer to it.
    void setOnFinished(std::function<void()> fn) { onFinished_ = std::move(fn); }

    const ParticleConfig& config() const { return config_; }
    const std::string& fileName() const { return fileName_; }

    // One simulation step of dtSec seconds; the scheduler calls it every frame.
    // Hazard: called by hand outside Director::step, a finished node that
    // removes itself is freed before this returns.
    void update(float dtSec);

    const char* typeName() const override { return "ParticleSystem"; }
    std::string textureName() const override;
    const Texture* picture() const override { return texture_.get(); }
    void draw(Renderer& r, const Affine& world) override;

private:
    struct Particle {
        Vec2 pos;      // node space, points
        Vec2 centre;   // radial mode: the spawn offset circled round
        Vec2 velocity; // gravity mode, points per second
        float radialAccel, tangentialAccel;
        float angleRad, angularSpeedRad, radius, radiusPerSec; // radial mode
        Color4F color, colorPerSec;
        float size, sizePerSec;
        float rotationDeg, rotationPerSec;
        float lifeLeftSec;
    };

    void spawn(Particle& p);
    // Tells the run log that a burst shows: once per start, at the first
    // update where the system emits and it and every parent are visible.
    void announceIfShown();
    void scheduleUpdate();

    ParticleConfig config_;
    std::string fileName_;
    std::shared_ptr<Texture> texture_;
    BlendFunc blend_;
    // Sized to maxParticles once: the first count_ are alive.
    std::vector<Particle> particles_;
    // Six vertices per particle, reused every frame.
    std::vector<Vertex> vertices_;
    int count_ = 0;
    float emitCarry_ = 0; // fractional particles owed to the next frame
    float elapsedSec_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    std::function<void()> onFinished_;
    bool announced_ = false;
};

} // namespace qm
