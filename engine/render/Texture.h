#pragma once
// An image, shared between sprites through TextureCache. The decoded pixels
// stay on the CPU side until a GPU backend uploads them; a backend drops them
// then when the texture knows where they came from (a file, or the encoded
// bytes of an embedded image), and gets them back from there when it must
// upload again (a lost context). Sizes, opacity and the painted part are kept,
// so layout and hit areas work under any renderer.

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

    // A texture the renderer draws into; its rows run bottom-up like the
    // window. pointSize is its size in window points (default: one point a
    // pixel); a target for a 2x screen holds twice the pixels of its points.
    static Texture makeRenderTarget(std::string name, int pixelWidth, int pixelHeight, Size pointSize = {});

    const std::string& name() const { return name_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // 1x art: one pixel per window point. 2x art keeps every position by
    // reporting half its pixel size here.
    float contentScale() const { return contentScale_; }
    Size contentSize() const { return contentSize_; }

    // Premultiplied RGBA8, top row first (empty for render targets, and after
    // upload when the backend frees it).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const {
        return pixels_.size() >= size_t(pixelWidth_) * pixelHeight_ * 4 && !pixels_.empty();
    }
    void releasePixels() { std::vector<uint8_t>().swap(pixels_); }
    // Puts back pixels of the same image (reloaded from its source); sizes,
    // opacity and trim stay as they were measured at load.
    void restorePixels(std::vector<uint8_t> premultipliedRgba) { pixels_ = std::move(premultipliedRgba); }

    // Where the pixels can be had again once released: the file path, or the
    // encoded bytes of an image held in memory. A texture with neither keeps
    // its pixels after upload (pictures made in code).
    void setSourceFile(std::string path) { sourceFile_ = std::move(path); }
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceBytes(std::vector<uint8_t> encoded) { sourceBytes_ = std::move(encoded); }
    const std::vector<uint8_t>& sourceBytes() const { return sourceBytes_; }
    bool canReload() const { return !sourceFile_.empty() || !sourceBytes_.empty(); }

    // Every pixel fully opaque (JPEG backgrounds): drawn without blending.
    bool isOpaque() const { return opaque_; }
    // Every pixel the same colour (a plain veil): a backend may keep a
    // single texel of it, whatever its size.
    bool isUniform() const { return uniform_; }
    Color4B uniformColor() const { return uniformColor_; }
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
    void setGpuHandle(Renderer* owner, uint32_t handle) {
        gpuOwner_ = owner;
        gpuHandle_ = handle;
    }

    Texture(Texture&&) noexcept;

private:
    std::string name_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float contentScale_ = 1.0f;
    Size contentSize_;
    std::vector<uint8_t> pixels_;
    std::string sourceFile_;
    std::vector<uint8_t> sourceBytes_;
    bool opaque_ = false;
    bool uniform_ = false;
    Color4B uniformColor_;
    bool renderTarget_ = false;
    PixelRect trim_;
    Renderer* gpuOwner_ = nullptr;
    uint32_t gpuHandle_ = 0;
};

} // namespace qm
