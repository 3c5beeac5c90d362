#pragma once
// An image in memory, shared between sprites through TextureCache. The pixels
// stay on the CPU side until a GPU backend uploads them; sizes are known
// without any GPU so that layout and hit areas work under the null renderer.

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class Renderer;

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
    Renderer* gpuOwner_ = nullptr;
    uint32_t gpuHandle_ = 0;
};

} // namespace qm
