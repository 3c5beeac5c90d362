#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

namespace qm {

Texture::Texture(std::string name, int pixelWidth, int pixelHeight, std::vector<uint8_t> premultipliedRgba,
                 float contentScale)
    : name_(std::move(name)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight),
      contentScale_(contentScale > 0 ? contentScale : 1.0f), pixels_(std::move(premultipliedRgba)) {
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
      renderTarget_(o.renderTarget_), gpuOwner_(o.gpuOwner_), gpuHandle_(o.gpuHandle_) {
    o.gpuOwner_ = nullptr;
    o.gpuHandle_ = 0;
}

Texture Texture::makeRenderTarget(std::string name, int pixelWidth, int pixelHeight) {
    Texture t(std::move(name), pixelWidth, pixelHeight, {});
    t.renderTarget_ = true;
    return t;
}

Texture::~Texture() {
    if (gpuOwner_ && gpuHandle_) gpuOwner_->releaseTexture(gpuHandle_);
}

} // namespace qm
