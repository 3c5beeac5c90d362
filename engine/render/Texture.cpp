#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace qm {

Texture::Texture(std::string name, int pixelWidth, int pixelHeight, std::vector<uint8_t> premultipliedRgba,
                 float contentScale)
    : name_(std::move(name)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight),
      contentScale_(contentScale > 0 ? contentScale : 1.0f), contentSize_{pixelWidth / contentScale_,
                                                                          pixelHeight / contentScale_},
      pixels_(std::move(premultipliedRgba)), trim_{0, 0, pixelWidth, pixelHeight} {
    if (!hasPixels()) return;
    opaque_ = true;
    uniform_ = true;
    const uint8_t* p = pixels_.data();
    const uint32_t first = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const size_t n = size_t(pixelWidth_) * pixelHeight_ * 4;
    for (size_t i = 0; i < n && (opaque_ || uniform_); i += 4) {
        if (p[i + 3] != 255) opaque_ = false;
        const uint32_t px =
            uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 | uint32_t(p[i + 3]) << 24;
        if (px != first) uniform_ = false;
    }
    if (uniform_) uniformColor_ = {p[0], p[1], p[2], p[3]};
}

Texture::Texture(Texture&& o) noexcept
    : name_(std::move(o.name_)), pixelWidth_(o.pixelWidth_), pixelHeight_(o.pixelHeight_),
      contentScale_(o.contentScale_), contentSize_(o.contentSize_), pixels_(std::move(o.pixels_)),
      sourceFile_(std::move(o.sourceFile_)), sourceBytes_(std::move(o.sourceBytes_)), opaque_(o.opaque_),
      uniform_(o.uniform_), uniformColor_(o.uniformColor_), renderTarget_(o.renderTarget_), trim_(o.trim_),
      gpuOwner_(o.gpuOwner_), gpuHandle_(o.gpuHandle_) {
    o.gpuOwner_ = nullptr;
    o.gpuHandle_ = 0;
}

Texture Texture::makeRenderTarget(std::string name, int pixelWidth, int pixelHeight, Size pointSize) {
    Texture t(std::move(name), pixelWidth, pixelHeight, {});
    t.renderTarget_ = true;
    if (pointSize.width > 0 && pointSize.height > 0) {
        // Kept exactly: a window-sized target must cover the window's points
        // even where points and pixels differ in aspect by a rounding.
        t.contentSize_ = pointSize;
        t.contentScale_ = float(pixelHeight) / pointSize.height;
    }
    return t;
}

void Texture::trimTransparentMargins() {
    if (renderTarget_ || !hasPixels()) return;
    int x0 = pixelWidth_, y0 = pixelHeight_, x1 = -1, y1 = -1; // inclusive bounds
    // Each row is scanned from both ends only up to its painted part, so big
    // paintings cost little more than their margins.
    for (int y = 0; y < pixelHeight_; ++y) {
        const uint8_t* alpha = &pixels_[size_t(y) * pixelWidth_ * 4 + 3];
        int first = 0;
        while (first < pixelWidth_ && alpha[first * 4] == 0)
            ++first;
        if (first == pixelWidth_) continue;
        int last = pixelWidth_ - 1;
        while (alpha[last * 4] == 0)
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) {
        trim_ = {};
        return;
    }
    // Linear filtering spreads the outermost painted texels half a texel
    // further out, so the part keeps one transparent pixel all round.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(pixelWidth_ - 1, x1 + 1), y1 = std::min(pixelHeight_ - 1, y1 + 1);
    trim_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Texture::~Texture() {
    if (gpuOwner_ && gpuHandle_) gpuOwner_->releaseTexture(gpuHandle_);
}

} // namespace qm
