#pragma once
// An image, shared between sprites through TextureCache. The decoded pixels
// stay on the CPU side until a GPU backend uploads them; a backend drops them
// then when the texture knows where they came from (a file, or the encoded
// bytes of an embedded image), and gets them back from there when it must
// upload again (a lost context). Sizes, opacity and the painted part are kept,
// so layout and hit areas work under any renderer. A loaded picture keeps
// only the pixels of its painted part (pixelsRect), since nothing outside it
// is ever drawn.
//
// A picture from a file may also wait to be decoded (makeUndecoded): its size
// is known from the file's header, and whatever needs more (its pixels,
// painted part, opacity) decodes it first. So a scene builds without paying
// for its pictures, and they are decoded a few a frame before it shows.

#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

    // A picture of the given size whose pixels the decoder gives when first
    // needed: the whole image, premultiplied, or nullopt when the file no
    // longer decodes (the picture is then fully transparent, and onFailure
    // runs once).
    using Decoder = std::function<std::optional<std::vector<uint8_t>>(const Texture&)>;
    static std::shared_ptr<Texture> makeUndecoded(std::string name, int pixelWidth, int pixelHeight,
                                                  Decoder decoder, std::function<void()> onFailure = {});
    // False until an undecoded picture is decoded (always true for others).
    bool isDecoded() const { return !decoder_; }
    // Decodes an undecoded picture now; true when it has its pixels or never
    // waited for them.
    void decode() const;
    // What decoding it costs, in bytes of the whole decoded image (0 once done).
    size_t decodeBytes() const { return decoder_ ? size_t(pixelWidth_) * pixelHeight_ * 4 : 0; }

    const std::string& name() const { return name_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // 1x art: one pixel per window point. 2x art keeps every position by
    // reporting half its pixel size here.
    float contentScale() const { return contentScale_; }
    Size contentSize() const { return contentSize_; }

    // Premultiplied RGBA8 of the part pixelsRect, its top row first, rows
    // pixelsRect().width long (empty for render targets, and after upload
    // when the backend frees it).
    const std::vector<uint8_t>& pixels() const {
        decode();
        return pixels_;
    }
    // Which part of the image pixels() holds: the whole image unless
    // keepOnlyTrimmedPixels ran. Every pixel outside it is transparent black.
    const PixelRect& pixelsRect() const {
        decode();
        return pixelsRect_;
    }
    bool hasPixels() const {
        decode();
        return !pixels_.empty() && pixels_.size() >= size_t(pixelsRect_.width) * pixelsRect_.height * 4;
    }
    void releasePixels() { std::vector<uint8_t>().swap(pixels_); }
    // Bytes of decoded pixels held now; a picture waiting to be decoded holds
    // none (and is not decoded to answer).
    size_t heldPixelBytes() const { return pixels_.capacity(); }
    // Lets go of the copies that can be made again: the backend's (uploaded
    // again when next drawn) and the decoded pixels, where the source gives
    // them again. A render target's drawing goes with its copy, so only a
    // target that is never shown again may be released. Like decode, not a
    // change a caller can see otherwise.
    void releaseCopies() const;
    // Puts back the pixels from the whole image decoded again from its
    // source (the same size), keeping only pixelsRect of it; sizes, opacity
    // and trim stay as they were measured at load.
    void restorePixels(const std::vector<uint8_t>& wholeImage);
    // Drops the pixels outside trimRect (after trimTransparentMargins), or all
    // but one of a plain-colour picture, so the CPU copy and what a backend
    // uploads cost the painted part only.
    void keepOnlyTrimmedPixels();

    // Where the pixels can be had again once released: the file path, or the
    // encoded bytes of an image held in memory. A texture with neither keeps
    // its pixels after upload (pictures made in code).
    void setSourceFile(std::string path) { sourceFile_ = std::move(path); }
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceBytes(std::vector<uint8_t> encoded) { sourceBytes_ = std::move(encoded); }
    const std::vector<uint8_t>& sourceBytes() const { return sourceBytes_; }
    bool canReload() const { return !sourceFile_.empty() || !sourceBytes_.empty(); }

    // Every pixel fully opaque (JPEG backgrounds): drawn without blending.
    bool isOpaque() const {
        decode();
        return opaque_;
    }
    // Every pixel the same colour (a plain veil): a backend may keep a
    // single texel of it, whatever its size.
    bool isUniform() const {
        decode();
        return uniform_;
    }
    Color4B uniformColor() const {
        decode();
        return uniformColor_;
    }
    bool isRenderTarget() const { return renderTarget_; }
    // Render targets hold rows bottom-up, so their v coordinate is flipped.
    bool isFlippedY() const { return renderTarget_; }

    // Where the picture is: every pixel outside has alpha 0, and so does the
    // outermost ring of pixels inside unless it is the image's edge (linear
    // filtering fades the painting into it). The whole image unless
    // trimTransparentMargins ran; empty for a fully transparent one.
    const PixelRect& trimRect() const {
        decode();
        return trim_;
    }
    // Shrinks trimRect to the pixels with alpha > 0 and their ring (needs the
    // pixels of the whole image).
    // Hazard: afterwards draws must keep their texture coordinates inside
    // trimRect, since a backend may then keep only that part on the GPU.
    // Sprites and particles do; the image must be premultiplied, so that what
    // is cut away adds nothing under any blend.
    void trimTransparentMargins();
    UvRect trimUv() const {
        decode();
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
    // Measures opacity and plain colour of the whole image in pixels_.
    void measure();

    std::string name_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float contentScale_ = 1.0f;
    Size contentSize_;
    std::vector<uint8_t> pixels_;
    PixelRect pixelsRect_;
    std::string sourceFile_;
    std::vector<uint8_t> sourceBytes_;
    bool opaque_ = false;
    bool uniform_ = false;
    Color4B uniformColor_;
    bool renderTarget_ = false;
    PixelRect trim_;
    Renderer* gpuOwner_ = nullptr;
    uint32_t gpuHandle_ = 0;
    // Set while the picture waits to be decoded. Decoding is not a change a
    // caller can see, so the const accessors do it (every texture is made
    // non-const; see decode).
    Decoder decoder_;
    std::function<void()> onFailure_;
};

} // namespace qm
