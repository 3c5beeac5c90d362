#include "engine/particles/ParticleConfig.h"

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace qm {

namespace {

using Setter = void (*)(ParticleConfig&, double);

struct KeySetter {
    const char* key;
    Setter set;
};

// Several tools spell a few variance keys differently; both spellings land
// in the same field.
const KeySetter kNumberKeys[] = {
    {"emitterType",
     [](ParticleConfig& c, double v) { c.mode = v >= 0.5 ? EmitterMode::Radial : EmitterMode::Gravity; }},
    {"maxParticles",
     [](ParticleConfig& c, double v) {
         c.maxParticles = int(std::clamp(v, 0.0, double(ParticleConfig::kMaxParticlesLimit)));
     }},
    {"duration", [](ParticleConfig& c, double v) { c.durationSec = float(v); }},
    {"particleLifespan", [](ParticleConfig& c, double v) { c.lifespanSec = float(v); }},
    {"particleLifespanVariance", [](ParticleConfig& c, double v) { c.lifespanVarianceSec = float(v); }},
    {"angle", [](ParticleConfig& c, double v) { c.angleDeg = float(v); }},
    {"angleVariance", [](ParticleConfig& c, double v) { c.angleVarianceDeg = float(v); }},
    {"sourcePositionVariancex", [](ParticleConfig& c, double v) { c.sourcePositionVariance.x = float(v); }},
    {"sourcePositionVariancey", [](ParticleConfig& c, double v) { c.sourcePositionVariance.y = float(v); }},
    {"speed", [](ParticleConfig& c, double v) { c.speed = float(v); }},
    {"speedVariance", [](ParticleConfig& c, double v) { c.speedVariance = float(v); }},
    {"gravityx", [](ParticleConfig& c, double v) { c.gravity.x = float(v); }},
    {"gravityy", [](ParticleConfig& c, double v) { c.gravity.y = float(v); }},
    {"radialAcceleration", [](ParticleConfig& c, double v) { c.radialAccel = float(v); }},
    {"radialAccelVariance", [](ParticleConfig& c, double v) { c.radialAccelVariance = float(v); }},
    {"radialAccelerationVariance", [](ParticleConfig& c, double v) { c.radialAccelVariance = float(v); }},
    {"tangentialAcceleration", [](ParticleConfig& c, double v) { c.tangentialAccel = float(v); }},
    {"tangentialAccelVariance", [](ParticleConfig& c, double v) { c.tangentialAccelVariance = float(v); }},
    {"tangentialAccelerationVariance",
     [](ParticleConfig& c, double v) { c.tangentialAccelVariance = float(v); }},
    {"maxRadius", [](ParticleConfig& c, double v) { c.maxRadius = float(v); }},
    {"maxRadiusVariance", [](ParticleConfig& c, double v) { c.maxRadiusVariance = float(v); }},
    {"minRadius", [](ParticleConfig& c, double v) { c.minRadius = float(v); }},
    {"minRadiusVariance", [](ParticleConfig& c, double v) { c.minRadiusVariance = float(v); }},
    {"rotatePerSecond", [](ParticleConfig& c, double v) { c.rotatePerSecondDeg = float(v); }},
    {"rotatePerSecondVariance", [](ParticleConfig& c, double v) { c.rotatePerSecondVarianceDeg = float(v); }},
    {"startColorRed", [](ParticleConfig& c, double v) { c.startColor.r = float(v); }},
    {"startColorGreen", [](ParticleConfig& c, double v) { c.startColor.g = float(v); }},
    {"startColorBlue", [](ParticleConfig& c, double v) { c.startColor.b = float(v); }},
    {"startColorAlpha", [](ParticleConfig& c, double v) { c.startColor.a = float(v); }},
    {"startColorVarianceRed", [](ParticleConfig& c, double v) { c.startColorVariance.r = float(v); }},
    {"startColorVarianceGreen", [](ParticleConfig& c, double v) { c.startColorVariance.g = float(v); }},
    {"startColorVarianceBlue", [](ParticleConfig& c, double v) { c.startColorVariance.b = float(v); }},
    {"startColorVarianceAlpha", [](ParticleConfig& c, double v) { c.startColorVariance.a = float(v); }},
    {"startColorRedVariance", [](ParticleConfig& c, double v) { c.startColorVariance.r = float(v); }},
    {"startColorGreenVariance", [](ParticleConfig& c, double v) { c.startColorVariance.g = float(v); }},
    {"startColorBlueVariance", [](ParticleConfig& c, double v) { c.startColorVariance.b = float(v); }},
    {"startColorAlphaVariance", [](ParticleConfig& c, double v) { c.startColorVariance.a = float(v); }},
    {"finishColorRed", [](ParticleConfig& c, double v) { c.finishColor.r = float(v); }},
    {"finishColorGreen", [](ParticleConfig& c, double v) { c.finishColor.g = float(v); }},
    {"finishColorBlue", [](ParticleConfig& c, double v) { c.finishColor.b = float(v); }},
    {"finishColorAlpha", [](ParticleConfig& c, double v) { c.finishColor.a = float(v); }},
    {"finishColorVarianceRed", [](ParticleConfig& c, double v) { c.finishColorVariance.r = float(v); }},
    {"finishColorVarianceGreen", [](ParticleConfig& c, double v) { c.finishColorVariance.g = float(v); }},
    {"finishColorVarianceBlue", [](ParticleConfig& c, double v) { c.finishColorVariance.b = float(v); }},
    {"finishColorVarianceAlpha", [](ParticleConfig& c, double v) { c.finishColorVariance.a = float(v); }},
    {"finishColorRedVariance", [](ParticleConfig& c, double v) { c.finishColorVariance.r = float(v); }},
    {"finishColorGreenVariance", [](ParticleConfig& c, double v) { c.finishColorVariance.g = float(v); }},
    {"finishColorBlueVariance", [](ParticleConfig& c, double v) { c.finishColorVariance.b = float(v); }},
    {"finishColorAlphaVariance", [](ParticleConfig& c, double v) { c.finishColorVariance.a = float(v); }},
    {"startParticleSize", [](ParticleConfig& c, double v) { c.startSize = float(v); }},
    {"startParticleSizeVariance", [](ParticleConfig& c, double v) { c.startSizeVariance = float(v); }},
    {"finishParticleSize", [](ParticleConfig& c, double v) { c.finishSize = float(v); }},
    {"finishParticleSizeVariance", [](ParticleConfig& c, double v) { c.finishSizeVariance = float(v); }},
    {"rotationStart", [](ParticleConfig& c, double v) { c.rotationStartDeg = float(v); }},
    {"rotationStartVariance", [](ParticleConfig& c, double v) { c.rotationStartVarianceDeg = float(v); }},
    {"rotationEnd", [](ParticleConfig& c, double v) { c.rotationEndDeg = float(v); }},
    {"rotationEndVariance", [](ParticleConfig& c, double v) { c.rotationEndVarianceDeg = float(v); }},
    {"blendFuncSource", [](ParticleConfig& c, double v) { c.blend.src = uint32_t(std::max(0.0, v)); }},
    {"blendFuncDestination", [](ParticleConfig& c, double v) { c.blend.dst = uint32_t(std::max(0.0, v)); }},
};

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Numbers as any plist type writes them; nullopt for text that is no number.
std::optional<double> numberOf(const pugi::xml_node& value) {
    std::string_view type = value.name();
    if (type == "true") return 1.0;
    if (type == "false") return 0.0;
    if (type != "real" && type != "integer" && type != "string") return std::nullopt;
    std::string_view text = trim(value.child_value());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || text.empty()) return std::nullopt;
    (void)end; // trailing text ("1.5f") is tolerated
    return v;
}

std::vector<uint8_t> base64Decode(std::string_view in) {
    auto sextet = [](char ch) -> int {
        if (ch >= 'A' && ch <= 'Z') return ch - 'A';
        if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
        if (ch >= '0' && ch <= '9') return ch - '0' + 52;
        if (ch == '+' || ch == '-') return 62;
        if (ch == '/' || ch == '_') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(in.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : in) {
        if (ch == '=') break;
        int s = sextet(ch);
        if (s < 0) continue; // line breaks and indentation of the plist
        acc = (acc << 6) | uint32_t(s);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

// Gzip or zlib stream to bytes (window bits 15 + 32 detects either header);
// empty on any error.
std::vector<uint8_t> inflateAny(const std::vector<uint8_t>& in) {
    std::vector<uint8_t> out;
    if (in.empty()) return out;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return out;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    out.resize(std::max<size_t>(in.size() * 4, 1024));
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.total_out >= out.size()) out.resize(out.size() * 2);
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
    }
    size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    out.resize(produced);
    return out;
}

bool looksLikeImage(const std::vector<uint8_t>& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G'};
    if (b.size() >= 4 && std::memcmp(b.data(), png, 4) == 0) return true;
    return b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8; // JPEG
}

std::shared_ptr<ParticleConfig::EmbeddedImage> embeddedImageOf(std::string_view base64) {
    std::vector<uint8_t> raw = base64Decode(base64);
    // The tools gzip the image; an uncompressed one is taken as it is.
    std::vector<uint8_t> bytes = looksLikeImage(raw) ? std::move(raw) : inflateAny(raw);
    if (bytes.empty()) return nullptr;
    auto img = std::make_shared<ParticleConfig::EmbeddedImage>();
    img->bytes = std::move(bytes);
    return img;
}

// Game thread only, like every other cache of the engine.
std::unordered_map<std::string, ParticleConfig>& configCache() {
    static std::unordered_map<std::string, ParticleConfig> cache;
    return cache;
}

} // namespace

BlendFunc ParticleConfig::drawBlend() const {
    // The files name factors for straight-alpha colours; ours are premultiplied.
    return BlendFunc::fromStraightAlpha(blend.src, blend.dst);
}

std::shared_ptr<Texture> ParticleConfig::texture() const {
    Director* d = Director::current();
    if (!textureFileName.empty() && d) {
        if (auto t = d->textures().get(textureFileName)) return t;
    }
    if (!embeddedImage) return nullptr;
    if (auto t = embeddedImage->decoded.lock()) return t;
    auto t = TextureCache::decode(textureFileName, embeddedImage->bytes.data(), embeddedImage->bytes.size());
    embeddedImage->decoded = t;
    return t;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view plistXml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plistXml.data(), plistXml.size())) return std::nullopt;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return std::nullopt;

    ParticleConfig c;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        std::string_view key = trim(k.child_value());
        pugi::xml_node value = k.next_sibling();
        if (!value || std::string_view(value.name()) == "key") continue;
        if (key == "textureFileName") {
            c.textureFileName = std::string(trim(value.child_value()));
        } else if (key == "textureImageData") {
            c.embeddedImage = embeddedImageOf(value.child_value());
        } else if (auto v = numberOf(value)) {
            for (const KeySetter& ks : kNumberKeys) {
                if (key == ks.key) ks.set(c, *v);
            }
        }
    }
    return c;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& file) {
    Director* d = Director::current();
    std::string path = d ? d->textures().pathFor(file) : file;
    auto& cache = configCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<ParticleConfig> c = parse(text);
    if (c) cache.emplace(path, *c);
    return c;
}

} // namespace qm
