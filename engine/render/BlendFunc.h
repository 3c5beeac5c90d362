#pragma once
#include <cstdint>

namespace qm {

// The usual GL blend factors, with their GL values so that files (particle
// plists) and game code can name them the way artists' tools do.
namespace gl {
constexpr uint32_t Zero = 0;
constexpr uint32_t One = 1;
constexpr uint32_t SrcColor = 0x0300;
constexpr uint32_t OneMinusSrcColor = 0x0301;
constexpr uint32_t SrcAlpha = 0x0302;
constexpr uint32_t OneMinusSrcAlpha = 0x0303;
constexpr uint32_t DstAlpha = 0x0304;
constexpr uint32_t OneMinusDstAlpha = 0x0305;
constexpr uint32_t DstColor = 0x0306;
constexpr uint32_t OneMinusDstColor = 0x0307;
} // namespace gl

// Textures hold premultiplied alpha, so the ordinary "over" blend is
// (one, one-minus-source-alpha).
struct BlendFunc {
    uint32_t src = gl::One;
    uint32_t dst = gl::OneMinusSrcAlpha;

    static constexpr BlendFunc normal() { return {gl::One, gl::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {gl::SrcAlpha, gl::One}; }
    // Multiplies the destination by one minus the source alpha: stamps holes.
    static constexpr BlendFunc erase() { return {gl::Zero, gl::OneMinusSrcAlpha}; }
    // Source replaces destination: used for opaque pictures.
    static constexpr BlendFunc opaque() { return {gl::One, gl::Zero}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

} // namespace qm
