#include "engine/particles/ParticleSystem.h"

#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Made once: a burst restarted in play looks its timer up by it.
const std::string kUpdateKey = "qm.particles.update";

// Uniform in [-1, 1]; no spread at all when no Director gives a random source.
float signedUnit() {
    Director* d = Director::current();
    return d ? d->random().uniform(-1.0f, 1.0f) : 0.0f;
}

float varied(float base, float variance) {
    return variance == 0 ? base : base + variance * signedUnit();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F variedColor(const Color4F& base, const Color4F& variance) {
    return {clamp01(varied(base.r, variance.r)), clamp01(varied(base.g, variance.g)),
            clamp01(varied(base.b, variance.b)), clamp01(varied(base.a, variance.a))};
}

uint8_t toByte(float unit) {
    return uint8_t(clamp01(unit) * 255.0f + 0.5f);
}

} // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::string fileName)
    : config_(std::move(config)), fileName_(std::move(fileName)) {
    config_.maxParticles = std::clamp(config_.maxParticles, 0, ParticleConfig::kMaxParticlesLimit);
    particles_.resize(size_t(config_.maxParticles));
    vertices_.resize(size_t(config_.maxParticles) * 6);
    texture_ = config_.texture();
    blend_ = config_.drawBlend();
    scheduleUpdate();
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    std::optional<ParticleConfig> config = ParticleConfig::load(plistFile);
    if (!config) return nullptr;
    return std::make_unique<ParticleSystem>(std::move(*config), plistFile);
}

void ParticleSystem::scheduleUpdate() {
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    announced_ = false;
    elapsedSec_ = 0;
    emitCarry_ = 0;
    count_ = 0;
    if (!isScheduled(kUpdateKey)) scheduleUpdate();
}

std::string ParticleSystem::textureName() const {
    return texture_ ? texture_->name() : config_.textureFileName;
}

void ParticleSystem::announceIfShown() {
    // An emitter built hidden and shown later (a spray, a mist) is logged
    // when the child can see it, not when the scene was built.
    if (!active_) return;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return;
    announced_ = true;
    Director* d = Director::current();
    if (!d || !d->eventLog()) return;
    Vec2 world = convertToWorldSpace({0, 0});
    d->eventLog()->particle(fileName_, world.x, world.y);
}

void ParticleSystem::spawn(Particle& p) {
    const ParticleConfig& c = config_;
    p.lifeLeftSec = std::max(0.0f, varied(c.lifespanSec, c.lifespanVarianceSec));
    // A particle born dead dies at the next step; its rates are never used.
    float perSec = p.lifeLeftSec > 0 ? 1.0f / p.lifeLeftSec : 0.0f;

    p.centre = {c.sourcePositionVariance.x * signedUnit(), c.sourcePositionVariance.y * signedUnit()};
    p.pos = p.centre;

    Color4F start = variedColor(c.startColor, c.startColorVariance);
    Color4F end = variedColor(c.finishColor, c.finishColorVariance);
    p.color = start;
    p.colorPerSec = {(end.r - start.r) * perSec, (end.g - start.g) * perSec, (end.b - start.b) * perSec,
                     (end.a - start.a) * perSec};

    p.size = std::max(0.0f, varied(c.startSize, c.startSizeVariance));
    p.sizePerSec = 0;
    if (c.finishSize != ParticleConfig::kSameAsStart) {
        float endSize = std::max(0.0f, varied(c.finishSize, c.finishSizeVariance));
        p.sizePerSec = (endSize - p.size) * perSec;
    }

    p.rotationDeg = varied(c.rotationStartDeg, c.rotationStartVarianceDeg);
    p.rotationPerSec = (varied(c.rotationEndDeg, c.rotationEndVarianceDeg) - p.rotationDeg) * perSec;

    float angle = degToRad(varied(c.angleDeg, c.angleVarianceDeg));
    if (c.mode == EmitterMode::Gravity) {
        float speed = varied(c.speed, c.speedVariance);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = varied(c.radialAccel, c.radialAccelVariance);
        p.tangentialAccel = varied(c.tangentialAccel, c.tangentialAccelVariance);
    } else {
        p.angleRad = angle;
        p.radius = std::max(0.0f, varied(c.maxRadius, c.maxRadiusVariance));
        float endRadius = std::max(0.0f, varied(c.minRadius, c.minRadiusVariance));
        p.radiusPerSec = (endRadius - p.radius) * perSec;
        p.angularSpeedRad = degToRad(varied(c.rotatePerSecondDeg, c.rotatePerSecondVarianceDeg));
        p.pos = p.centre + Vec2{std::cos(angle) * p.radius, std::sin(angle) * p.radius};
    }
}

void ParticleSystem::update(float dtSec) {
    if (!announced_) announceIfShown();

    const bool gravityMode = config_.mode == EmitterMode::Gravity;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[size_t(i)];
        p.lifeLeftSec -= dtSec;
        if (p.lifeLeftSec <= 0) {
            // Order among particles does not matter: the last takes the hole.
            p = particles_[size_t(--count_)];
            continue;
        }
        if (gravityMode) {
            float len = p.pos.length();
            Vec2 radial = len > 0 ? p.pos / len : Vec2{};
            Vec2 tangential{-radial.y, radial.x}; // counter-clockwise
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            p.velocity += accel * dtSec;
            p.pos += p.velocity * dtSec;
        } else {
            p.angleRad += p.angularSpeedRad * dtSec;
            p.radius = std::max(0.0f, p.radius + p.radiusPerSec * dtSec);
            p.pos = p.centre + Vec2{std::cos(p.angleRad) * p.radius, std::sin(p.angleRad) * p.radius};
        }
        p.color.r += p.colorPerSec.r * dtSec;
        p.color.g += p.colorPerSec.g * dtSec;
        p.color.b += p.colorPerSec.b * dtSec;
        p.color.a += p.colorPerSec.a * dtSec;
        p.size = std::max(0.0f, p.size + p.sizePerSec * dtSec);
        p.rotationDeg += p.rotationPerSec * dtSec;
        ++i;
    }

    if (active_) {
        const float duration = config_.durationSec;
        // Only the part of this step that lies inside the duration emits, so a
        // burst gives the same count whatever the frame rate.
        float emitSec = duration < 0 ? dtSec : std::clamp(duration - elapsedSec_, 0.0f, dtSec);
        if (count_ < config_.maxParticles) emitCarry_ += config_.emissionRate() * emitSec;
        // The epsilon absorbs float drift in sums of steps (6 × 1/60 ≠ 0.1).
        while (emitCarry_ >= 1.0f - 1e-4f && count_ < config_.maxParticles) {
            spawn(particles_[size_t(count_++)]);
            emitCarry_ -= 1.0f;
        }
        elapsedSec_ += dtSec;
        if (duration >= 0 && elapsedSec_ >= duration - 1e-6f) active_ = false;
    }

    if (!active_ && count_ == 0) {
        // Nothing left to move: stop ticking until a reset.
        unschedule(kUpdateKey);
        if (onFinished_) onFinished_();
        if (autoRemove_) removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world) {
    if (count_ == 0 || !texture_ || opacity() == 0) return;

    const Color3B tint = color();
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    const float nodeAlpha = opacity() / 255.0f;
    // A clear particle changes nothing under these blends, so it is left out.
    const bool clearIsNoop = blend_.dst == gl::One || blend_.dst == gl::OneMinusSrcAlpha;
    // Only the painted part of the picture is submitted (a backend may keep
    // just that part); the square shrinks with it, so the picture stays put.
    if (texture_->trimRect().empty()) return;
    const UvRect part = texture_->trimUv();
    float vTop = part.v0, vBottom = part.v1; // image rows run top-down
    // Edges as fractions of the half-size, -1 (left, bottom) to 1.
    const float xL = 2 * part.u0 - 1, xR = 2 * part.u1 - 1;
    float yB = 1 - 2 * part.v1, yT = 1 - 2 * part.v0;
    if (texture_->isFlippedY()) {
        std::swap(vTop, vBottom);
        yB = 2 * part.v0 - 1, yT = 2 * part.v1 - 1;
    }

    Vertex* out = vertices_.data();
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[size_t(i)];
        if (p.size <= 0) continue;
        float a = clamp01(p.color.a) * nodeAlpha;
        // Premultiplied, as the renderer expects.
        Color4B c{toByte(clamp01(p.color.r) * tr * a), toByte(clamp01(p.color.g) * tg * a),
                  toByte(clamp01(p.color.b) * tb * a), toByte(a)};
        if (c.a == 0 && clearIsNoop) continue;

        float h = p.size * 0.5f;
        float rad = degToRad(p.rotationDeg);
        float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        // Half-diagonals of the square turned clockwise (y up), as nodes turn.
        Vec2 ex{cs, -sn}, ey{sn, cs};
        Vec2 bl = world.apply(p.pos + ex * xL + ey * yB), br = world.apply(p.pos + ex * xR + ey * yB);
        Vec2 tr2 = world.apply(p.pos + ex * xR + ey * yT), tl = world.apply(p.pos + ex * xL + ey * yT);
        out[0] = {bl.x, bl.y, part.u0, vBottom, c};
        out[1] = {br.x, br.y, part.u1, vBottom, c};
        out[2] = {tr2.x, tr2.y, part.u1, vTop, c};
        out[3] = out[2];
        out[4] = {tl.x, tl.y, part.u0, vTop, c};
        out[5] = out[0];
        out += 6;
    }
    int n = int(out - vertices_.data());
    if (n > 0) r.drawTriangles(texture_.get(), vertices_.data(), n, blend_);
}

} // namespace qm
