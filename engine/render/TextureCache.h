#pragma once
// Loads each image file once and shares it; a file that is missing or cannot
// be decoded yields nullptr, and sprites built from nullptr draw nothing. A
// texture stays cached while anything uses it; purgeUnused (the Director calls
// it once a replaced scene is gone) lets the others go.

#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class TextureCache {
public:
    explicit TextureCache(std::string assetsDir = {}) : assetsDir_(std::move(assetsDir)) {}

    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string pathFor(std::string_view name) const;

    std::shared_ptr<Texture> get(const std::string& name);
    // Decodes PNG/JPEG bytes held in memory (embedded particle images).
    // The texture keeps the encoded bytes to decode again after a release.
    static std::shared_ptr<Texture> decode(const std::string& name, const uint8_t* bytes, size_t size);
    // Decodes a texture's pixels again from its source after a backend
    // released them; false when the source is gone or no longer the same image.
    static bool reloadPixels(Texture& texture);

    // Told once per name that failed to load (missing or undecodable), so a
    // misspelled picture shows in a run's log instead of as nothing.
    void setMissingObserver(std::function<void(const std::string& name)> observer) {
        missingObserver_ = std::move(observer);
    }

    // Drops every texture that nothing but the cache holds. Misses stay, so a
    // missing file is still looked up (and reported) once.
    void purgeUnused();
    // Every texture it holds now (a caller may keep them alive across a purge).
    std::vector<std::shared_ptr<Texture>> loaded() const;

    size_t size() const { return textures_.size(); }
    // Bytes of decoded pixels still held on the CPU side by cached textures
    // (a picture still waiting to be decoded holds none).
    size_t cpuBytes() const;
    void clear() { textures_.clear(); }

private:
    std::string assetsDir_;
    // Misses are cached too, so a missing file is looked up once.
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::function<void(const std::string&)> missingObserver_;
};

} // namespace qm
