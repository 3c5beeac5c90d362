#pragma once
// Loads each image file once and shares it; a file that is missing or cannot
// be decoded yields nullptr, and sprites built from nullptr draw nothing.

#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm {

class TextureCache {
public:
    explicit TextureCache(std::string assetsDir = {}) : assetsDir_(std::move(assetsDir)) {}

    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string pathFor(std::string_view name) const;

    std::shared_ptr<Texture> get(const std::string& name);
    // Decodes PNG/JPEG bytes held in memory (embedded particle images).
    static std::shared_ptr<Texture> decode(const std::string& name, const uint8_t* bytes, size_t size);

    size_t size() const { return textures_.size(); }
    void clear() { textures_.clear(); }

private:
    std::string assetsDir_;
    // Misses are cached too, so a missing file is looked up once.
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

} // namespace qm
