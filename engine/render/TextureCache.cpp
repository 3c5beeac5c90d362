#include "engine/render/TextureCache.h"

#include "engine/render/ImageDecoder.h"

namespace qm {

namespace {

// Decoded rows, straight alpha, to the premultiplied colours every texture
// holds.
std::vector<uint8_t> premultiplied(DecodedImage&& image) {
    std::vector<uint8_t> px = std::move(image.rgba);
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        if (a != 255) {
            px[i] = uint8_t((px[i] * a + 127) / 255);
            px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
            px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
        }
    }
    return px;
}

std::shared_ptr<Texture> fromDecoded(const std::string& name, std::optional<DecodedImage>&& image) {
    if (!image) return nullptr;
    const int w = image->width, h = image->height;
    auto tex = std::make_shared<Texture>(name, w, h, premultiplied(std::move(*image)));
    // Exported art sits on canvases padded so layers line up; drawing only the
    // painted part saves fill and atlas space, and keeping only its pixels
    // saves the memory of the margins until (and after) the upload.
    tex->trimTransparentMargins();
    tex->keepOnlyTrimmedPixels();
    return tex;
}

} // namespace

std::string TextureCache::pathFor(std::string_view name) const {
    if (assetsDir_.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
    std::string p = assetsDir_;
    if (p.back() != '/') p += '/';
    p += name;
    return p;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    const std::string path = pathFor(name);
    std::shared_ptr<Texture> tex;
    if (std::optional<DecodedImage> header = readImageFileSize(path)) {
        // Decoded when first needed: a scene's build reads only its pictures'
        // sizes, and the frames before it shows decode them a few at a time.
        // A file whose pixels turn out damaged is reported then, once.
        auto decoder = [path](const Texture& t) -> std::optional<std::vector<uint8_t>> {
            std::optional<DecodedImage> image = decodeImageFile(path);
            // The file changed since its size was read: the layout was
            // measured on the old picture, so the new one is not used.
            if (!image || image->width != t.pixelWidth() || image->height != t.pixelHeight())
                return std::nullopt;
            return premultiplied(std::move(*image));
        };
        std::function<void()> failed;
        if (missingObserver_ && !name.empty())
            failed = [observer = missingObserver_, name] { observer(name); };
        tex = Texture::makeUndecoded(name, header->width, header->height, std::move(decoder),
                                     std::move(failed));
        tex->setSourceFile(path);
    }
    textures_.emplace(name, tex);
    if (!tex && missingObserver_ && !name.empty()) missingObserver_(name);
    return tex;
}

bool TextureCache::reloadPixels(Texture& t) {
    // A picture that never had its pixels gets them from its own decoder.
    if (t.hasPixels()) return true;
    if (t.trimRect().empty() && t.pixelsRect().empty()) return false;
    std::optional<DecodedImage> image;
    if (!t.sourceBytes().empty())
        image = decodeImage(t.sourceBytes().data(), t.sourceBytes().size());
    else if (!t.sourceFile().empty())
        image = decodeImageFile(t.sourceFile());
    if (!image) return false;
    if (image->width != t.pixelWidth() || image->height != t.pixelHeight()) {
        // The file changed under a running game: the layout was measured on
        // the old picture, so the new one is not used.
        return false;
    }
    t.restorePixels(premultiplied(std::move(*image)));
    return t.hasPixels();
}

void TextureCache::purgeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second && it->second.use_count() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

std::vector<std::shared_ptr<Texture>> TextureCache::loaded() const {
    std::vector<std::shared_ptr<Texture>> all;
    for (const auto& [name, tex] : textures_)
        if (tex) all.push_back(tex);
    return all;
}

size_t TextureCache::cpuBytes() const {
    size_t n = 0;
    for (const auto& [name, tex] : textures_)
        if (tex) n += tex->heldPixelBytes();
    return n;
}

std::shared_ptr<Texture> TextureCache::decode(const std::string& name, const uint8_t* bytes, size_t size) {
    auto tex = fromDecoded(name, decodeImage(bytes, size));
    if (tex) tex->setSourceBytes(std::vector<uint8_t>(bytes, bytes + size));
    return tex;
}

} // namespace qm
