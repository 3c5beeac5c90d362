#pragma once
// What an emitter plist file describes, parsed once per file and shared.
//
// The file is an XML property list: one <dict> of key / value pairs. Numbers
// are read by key whatever their plist type (<real>, <integer>, <string>,
// <true/>, <false/>); unknown keys are ignored and missing keys keep the
// defaults below. Every "...Variance" widens its base value to a uniform
// draw in base ± variance.

#include "engine/base/Math.h"
#include "engine/render/BlendFunc.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Texture;

enum class EmitterMode { Gravity = 0, Radial = 1 };

struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    // Seconds of emission; negative (the files write -1) emits forever.
    float durationSec = -1;
    float lifespanSec = 1, lifespanVarianceSec = 0;

    // Degrees, counter-clockwise from +x (y up): the direction of launch in
    // gravity mode and the start angle round the emitter in radial mode.
    float angleDeg = 0, angleVarianceDeg = 0;
    // Points; spawn offsets from the emitter origin, uniform in ± these.
    Vec2 sourcePositionVariance;

    // ---- gravity mode; points per second (speed), points per second² (the rest)
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // ---- radial mode; points, degrees per second
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecondDeg = 0, rotatePerSecondVarianceDeg = 0;

    // ---- look; colours are straight (not premultiplied), 0..1
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    // Edge length of a particle's square in points.
    float startSize = 0, startSizeVariance = 0;
    // kSameAsStart keeps every particle at its start size.
    float finishSize = kSameAsStart, finishSizeVariance = 0;
    // Degrees, clockwise like node rotation.
    float rotationStartDeg = 0, rotationStartVarianceDeg = 0;
    float rotationEndDeg = 0, rotationEndVarianceDeg = 0;

    // As written in the file, for straight-alpha colours; see drawBlend().
    BlendFunc blend{gl::SrcAlpha, gl::OneMinusSrcAlpha};

    std::string textureFileName;
    // The decompressed image of "textureImageData" (PNG or JPEG bytes), shared
    // by every copy of this config; null when the file embeds none.
    struct EmbeddedImage {
        std::vector<uint8_t> bytes;
        // Decoded on first use and kept only while some system shows it, so no
        // texture outlives the renderer that uploaded it.
        std::weak_ptr<Texture> decoded;
    };
    std::shared_ptr<EmbeddedImage> embeddedImage;

    static constexpr float kSameAsStart = -1;
    // Files larger than this are taken as damaged rather than allocated.
    static constexpr int kMaxParticlesLimit = 20000;
    // An embedded picture wider or taller than this, or whose file inflates
    // past what its declared size needs (never more than the byte cap), is
    // refused: a few kilobytes of gzip can otherwise ask for gigabytes.
    static constexpr uint32_t kMaxEmbeddedSide = 2048;
    static constexpr size_t kMaxEmbeddedBytes = 16u << 20;
    // Emitter files are a few kilobytes; a larger one is taken as damaged.
    static constexpr uintmax_t kMaxFileBytes = 32u << 20;

    // Particles per second: maxParticles ÷ lifespan, so that a steady emitter
    // just fills its pool (0 when the lifespan is not positive).
    float emissionRate() const { return lifespanSec > 0 ? float(maxParticles) / lifespanSec : 0.0f; }

    // The blend to hand the renderer, whose textures and vertex colours are
    // premultiplied.
    BlendFunc drawBlend() const;

    // The picture: textureFileName through the Director's texture cache, else
    // the embedded image; null when neither gives one.
    std::shared_ptr<Texture> texture() const;

    // Resolves the name in the Director's assets folder; a missing,
    // unreadable or malformed file (a folder, a damaged embedded image) is
    // told on stderr and gives nullopt, or a config without that image.
    // Parsed files are cached by path.
    static std::optional<ParticleConfig> load(const std::string& file);
    static std::optional<ParticleConfig> parse(std::string_view plistXml);
};

} // namespace qm
