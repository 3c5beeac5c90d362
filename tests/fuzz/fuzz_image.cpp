// The image loader on any bytes: the decoder, then the premultiplying and the
// trimming of transparent margins that every loaded picture goes through.
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<qm::DecodedImage> image = qm::decodeImage(data, size);
    if (image) {
        if (image->width <= 0 || image->height <= 0 || image->width > qm::kMaxImageSide ||
            image->height > qm::kMaxImageSide ||
            image->rgba.size() != size_t(image->width) * image->height * 4)
            std::abort();
    }
    std::shared_ptr<qm::Texture> t = qm::TextureCache::decode("fuzz.png", data, size);
    if (bool(t) != bool(image)) std::abort();
    if (t && (t->pixelWidth() != image->width || t->pixelHeight() != image->height)) std::abort();
    return 0;
}
