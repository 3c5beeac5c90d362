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

std::vector<uint8_t> premultiplied(unsigned char* data, int w, int h) {
    std::vector<uint8_t> px(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    for (size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a != 255) {
            px[i] = uint8_t((px[i] * a + 127) / 255);
            px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
            px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
        }
    }
    return px;
}

std::shared_ptr<Texture> fromStb(const std::string& name, unsigned char* data, int w, int h) {
    if (!data) return nullptr;
    auto tex = std::make_shared<Texture>(name, w, h, premultiplied(data, w, h));
    // Exported art sits on canvases padded so layers line up; drawing only the
    // painted part saves fill and atlas space.
    tex->trimTransparentMargins();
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
    int w = 0, h = 0, n = 0;
    const std::string path = pathFor(name);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    auto tex = fromStb(name, data, w, h);
    if (tex) tex->setSourceFile(path);
    textures_.emplace(name, tex);
    if (!tex && missingObserver_ && !name.empty()) missingObserver_(name);
    return tex;
}

bool TextureCache::reloadPixels(Texture& t) {
    if (t.hasPixels()) return true;
    int w = 0, h = 0, n = 0;
    unsigned char* data = nullptr;
    if (!t.sourceBytes().empty())
        data = stbi_load_from_memory(t.sourceBytes().data(), int(t.sourceBytes().size()), &w, &h, &n, 4);
    else if (!t.sourceFile().empty())
        data = stbi_load(t.sourceFile().c_str(), &w, &h, &n, 4);
    if (!data) return false;
    if (w != t.pixelWidth() || h != t.pixelHeight()) {
        // The file changed under a running game: the layout was measured on
        // the old picture, so the new one is not used.
        stbi_image_free(data);
        return false;
    }
    t.restorePixels(premultiplied(data, w, h));
    return true;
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
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    auto tex = fromStb(name, data, w, h);
    if (tex) tex->setSourceBytes(std::vector<uint8_t>(bytes, bytes + size));
    return tex;
}

} // namespace qm
