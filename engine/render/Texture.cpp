#include "engine/render/Texture.h"

#include "engine/render/ImageDecoder.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace qm {

Texture::Texture(std::string name, int pixelWidth, int pixelHeight, std::vector<uint8_t> premultipliedRgba,
                 float contentScale)
    : name_(std::move(name)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight),
      contentScale_(contentScale > 0 ? contentScale : 1.0f), contentSize_{pixelWidth / contentScale_,
                                                                          pixelHeight / contentScale_},
      pixels_(std::move(premultipliedRgba)), pixelsRect_{0, 0, pixelWidth, pixelHeight}, trim_{0, 0,
                                                                                               pixelWidth,
                                                                                               pixelHeight} {
    measure();
}

void Texture::measure() {
    if (pixels_.size() < size_t(pixelWidth_) * pixelHeight_ * 4 || pixels_.empty()) return;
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
      pixelsRect_(o.pixelsRect_), sourceFile_(std::move(o.sourceFile_)),
      sourceBytes_(std::move(o.sourceBytes_)), opaque_(o.opaque_), uniform_(o.uniform_),
      uniformColor_(o.uniformColor_), renderTarget_(o.renderTarget_), trim_(o.trim_), gpuOwner_(o.gpuOwner_),
      gpuHandle_(o.gpuHandle_), decoder_(std::move(o.decoder_)), onFailure_(std::move(o.onFailure_)) {
    o.gpuOwner_ = nullptr;
    o.gpuHandle_ = 0;
}

std::shared_ptr<Texture> Texture::makeUndecoded(std::string name, int pixelWidth, int pixelHeight,
                                                Decoder decoder, std::function<void()> onFailure) {
    auto t = std::make_shared<Texture>(std::move(name), pixelWidth, pixelHeight, std::vector<uint8_t>{});
    t->decoder_ = std::move(decoder);
    t->onFailure_ = std::move(onFailure);
    return t;
}

void Texture::decode() const {
    if (!decoder_) return;
    // Every texture is made non-const (the cache, render targets, pictures
    // made in code), so writing through this is sound.
    Texture& self = const_cast<Texture&>(*this);
    const Decoder decoder = std::move(self.decoder_);
    self.decoder_ = nullptr;
    std::optional<std::vector<uint8_t>> whole = decoder(*this);
    if (!whole || whole->size() != size_t(pixelWidth_) * pixelHeight_ * 4) {
        // Nothing to show: an empty painted part draws nothing.
        self.trim_ = {};
        self.pixelsRect_ = {};
        if (auto failed = std::move(self.onFailure_)) failed();
        return;
    }
    self.onFailure_ = nullptr;
    self.pixels_ = std::move(*whole);
    self.measure();
    // As a picture decoded at once is kept: its painted part only.
    self.trimTransparentMargins();
    self.keepOnlyTrimmedPixels();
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
    const bool whole = pixelsRect_.x == 0 && pixelsRect_.y == 0 && pixelsRect_.width == pixelWidth_ &&
                       pixelsRect_.height == pixelHeight_;
    if (renderTarget_ || !whole || !hasPixels()) return;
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

namespace {

// The part `part` of an image of `width` pixels a row, as rows of its own.
std::vector<uint8_t> copyPart(const uint8_t* image, int width, PixelRect part) {
    std::vector<uint8_t> out(size_t(part.width) * part.height * 4);
    const size_t row = size_t(part.width) * 4;
    for (int y = 0; y < part.height; ++y)
        std::copy_n(image + (size_t(part.y + y) * width + part.x) * 4, row, &out[size_t(y) * row]);
    return out;
}

} // namespace

void Texture::keepOnlyTrimmedPixels() {
    if (renderTarget_ || !hasPixels()) return;
    const PixelRect keep = uniform_ ? PixelRect{0, 0, 1, 1} : trim_;
    if (keep.x == pixelsRect_.x && keep.y == pixelsRect_.y && keep.width == pixelsRect_.width &&
        keep.height == pixelsRect_.height)
        return;
    // Only from the whole image: trimRect is measured on it.
    if (pixelsRect_.width != pixelWidth_ || pixelsRect_.height != pixelHeight_) return;
    // The whole image goes back to the decoder, whose next picture fills it.
    std::vector<uint8_t> whole = std::move(pixels_);
    pixels_ = {};
    if (!keep.empty()) pixels_ = copyPart(whole.data(), pixelWidth_, keep);
    pixelsRect_ = keep.empty() ? PixelRect{} : keep;
    recycleImagePixels(std::move(whole));
}

void Texture::restorePixels(const std::vector<uint8_t>& wholeImage) {
    if (wholeImage.size() < size_t(pixelWidth_) * pixelHeight_ * 4 || pixelsRect_.empty()) return;
    pixels_ = copyPart(wholeImage.data(), pixelWidth_, pixelsRect_);
}

void Texture::releaseCopies() const {
    // Every texture is made non-const (see decode).
    Texture& self = const_cast<Texture&>(*this);
    if (gpuOwner_ && gpuHandle_) gpuOwner_->releaseTexture(gpuHandle_);
    self.gpuOwner_ = nullptr;
    self.gpuHandle_ = 0;
    if (!renderTarget_ && !decoder_ && canReload()) self.releasePixels();
}

Texture::~Texture() {
    if (gpuOwner_ && gpuHandle_) gpuOwner_->releaseTexture(gpuHandle_);
}

} // namespace qm
