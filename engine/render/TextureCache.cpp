#include "engine/render/TextureCache.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qm {

namespace {

// The one place images are decoded: PNG or JPEG from a file or from encoded
// bytes in memory, to premultiplied RGBA8 rows top-down; empty when it fails.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

Decoded decodeImage(const std::string& path, const uint8_t* bytes, size_t size) {
    Decoded d;
    int n = 0;
    unsigned char* data = bytes ? stbi_load_from_memory(bytes, int(size), &d.width, &d.height, &n, 4)
                                : stbi_load(path.c_str(), &d.width, &d.height, &n, 4);
    if (!data) return {};
    d.rgba.assign(data, data + size_t(d.width) * d.height * 4);
    stbi_image_free(data);
    for (size_t i = 0; i < d.rgba.size(); i += 4) {
        const unsigned a = d.rgba[i + 3];
        if (a != 255) {
            d.rgba[i] = uint8_t((d.rgba[i] * a + 127) / 255);
            d.rgba[i + 1] = uint8_t((d.rgba[i + 1] * a + 127) / 255);
            d.rgba[i + 2] = uint8_t((d.rgba[i + 2] * a + 127) / 255);
        }
    }
    return d;
}

std::shared_ptr<Texture> fromDecoded(const std::string& name, Decoded d) {
    if (d.rgba.empty()) return nullptr;
    auto tex = std::make_shared<Texture>(name, d.width, d.height, std::move(d.rgba));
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
    auto tex = fromDecoded(name, decodeImage(path, nullptr, 0));
    if (tex) tex->setSourceFile(path);
    textures_.emplace(name, tex);
    if (!tex && missingObserver_ && !name.empty()) missingObserver_(name);
    return tex;
}

bool TextureCache::reloadPixels(Texture& t) {
    if (t.hasPixels()) return true;
    Decoded d;
    if (!t.sourceBytes().empty())
        d = decodeImage({}, t.sourceBytes().data(), t.sourceBytes().size());
    else if (!t.sourceFile().empty())
        d = decodeImage(t.sourceFile(), nullptr, 0);
    // A file changed under a running game is not used: the layout was
    // measured on the old picture.
    if (d.rgba.empty() || d.width != t.pixelWidth() || d.height != t.pixelHeight()) return false;
    t.restorePixels(d.rgba);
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
        if (tex) n += tex->pixels().capacity();
    return n;
}

std::shared_ptr<Texture> TextureCache::decode(const std::string& name, const uint8_t* bytes, size_t size) {
    auto tex = fromDecoded(name, decodeImage({}, bytes, size));
    if (tex) tex->setSourceBytes(std::vector<uint8_t>(bytes, bytes + size));
    return tex;
}

} // namespace qm
