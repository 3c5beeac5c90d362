#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace qm {

Texture::Texture(std::string name, int pixelWidth, int pixelHeight, std::vector<uint8_t> premultipliedRgba,
                 float contentScale)
    : name_(std::move(name)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight),
      contentScale_(contentScale > 0 ? contentScale : 1.0f),
      pixels_(std::move(premultipliedRgba)), trim_{0, 0, pixelWidth, pixelHeight} {
    opaque_ = !pixels_.empty();
    for (size_t i = 3; i < pixels_.size(); i += 4) {
        if (pixels_[i] != 255) {
            opaque_ = false;
            break;
        }
    }
}

Texture::Texture(Texture&& o) noexcept
    : name_(std::move(o.name_)), pixelWidth_(o.pixelWidth_), pixelHeight_(o.pixelHeight_),
      contentScale_(o.contentScale_), pixels_(std::move(o.pixels_)), opaque_(o.opaque_),
      renderTarget_(o.renderTarget_), trim_(o.trim_), gpuOwner_(o.gpuOwner_), gpuHandle_(o.gpuHandle_) {
    o.gpuOwner_ = nullptr;
    o.gpuHandle_ = 0;
}

Texture Texture::makeRenderTarget(std::string name, int pixelWidth, int pixelHeight) {
    Texture t(std::move(name), pixelWidth, pixelHeight, {});
    t.renderTarget_ = true;
    return t;
}

void Texture::trimTransparentMargins() {
    if (renderTarget_ || pixels_.size() < size_t(pixelWidth_) * pixelHeight_ * 4) return;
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
