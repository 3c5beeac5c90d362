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
    // Adds the source's colour, already weighted by its alpha.
    static constexpr BlendFunc additive() { return {gl::One, gl::One}; }
    // Multiplies the destination by one minus the source alpha: stamps holes.
    static constexpr BlendFunc erase() { return {gl::Zero, gl::OneMinusSrcAlpha}; }
    // Source replaces destination: used for opaque pictures.
    static constexpr BlendFunc opaque() { return {gl::One, gl::Zero}; }
    constexpr bool operator==(const BlendFunc&) const = default;

    // Files and artists' tools name factors for straight-alpha colours. Our
    // texels and vertex colours carry their alpha multiplied in, so a source
    // factor of SRC_ALPHA would apply alpha twice: it becomes ONE. Then
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) is normal() and (SRC_ALPHA, ONE) is
    // additive(); other factors are kept.
    static constexpr BlendFunc fromStraightAlpha(uint32_t src, uint32_t dst) {
        return {src == gl::SrcAlpha ? gl::One : src, dst};
    }
};

} // namespace qm
