#pragma once
// An image in memory, shared between sprites through TextureCache. The pixels
// stay on the CPU side until a GPU backend uploads them; sizes are known
// without any GPU so that layout and hit areas work under the null renderer.

#include "engine/base/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class Renderer;

// Pixels of an image: x to the right, y down from the top row.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A part of a texture in texture coordinates (0..1); v runs top-down like
// image rows.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Texture {
public:
    Texture(std::string name, int pixelWidth, int pixelHeight, std::vector<uint8_t> premultipliedRgba,
            float contentScale = 1.0f);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture the renderer draws into; its rows run bottom-up like the window.
    static Texture makeRenderTarget(std::string name, int pixelWidth, int pixelHeight);

    const std::string& name() const { return name_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // 1x art: one pixel per window point. 2x art keeps every position by
    // reporting half its pixel size here.
    float contentScale() const { return contentScale_; }
    Size contentSize() const { return {pixelWidth_ / contentScale_, pixelHeight_ / contentScale_}; }

    // Premultiplied RGBA8, top row first (empty for render targets, and after
    // upload when the backend frees it).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void releasePixels() { std::vector<uint8_t>().swap(pixels_); }
    // Every pixel fully opaque (JPEG backgrounds): drawn without blending.
    bool isOpaque() const { return opaque_; }
    bool isRenderTarget() const { return renderTarget_; }
    // Render targets hold rows bottom-up, so their v coordinate is flipped.
    bool isFlippedY() const { return renderTarget_; }

    // Where the picture is: every pixel outside has alpha 0, and so does the
    // outermost ring of pixels inside unless it is the image's edge (linear
    // filtering fades the painting into it). The whole image unless
    // trimTransparentMargins ran; empty for a fully transparent one.
    const PixelRect& trimRect() const { return trim_; }
    // Shrinks trimRect to the pixels with alpha > 0 and their ring (needs the
    // pixels).
    // Hazard: afterwards draws must keep their texture coordinates inside
    // trimRect, since a backend may then keep only that part on the GPU.
    // Sprites and particles do; the image must be premultiplied, so that what
    // is cut away adds nothing under any blend.
    void trimTransparentMargins();
    UvRect trimUv() const {
        const float w = float(pixelWidth_ > 0 ? pixelWidth_ : 1);
        const float h = float(pixelHeight_ > 0 ? pixelHeight_ : 1);
        return {trim_.x / w, trim_.y / h, (trim_.x + trim_.width) / w, (trim_.y + trim_.height) / h};
    }

    // Backend-owned handle; the backend is told when the texture dies.
    uint32_t gpuHandle() const { return gpuHandle_; }
    void setGpuHandle(Renderer* owner, uint32_t handle) { gpuOwner_ = owner; gpuHandle_ = handle; }

    Texture(Texture&&) noexcept;

private:
    std::string name_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float contentScale_ = 1.0f;
    std::vector<uint8_t> pixels_;
    bool opaque_ = false;
    bool renderTarget_ = false;
    PixelRect trim_;
    Renderer* gpuOwner_ = nullptr;
    uint32_t gpuHandle_ = 0;
};

} // namespace qm
