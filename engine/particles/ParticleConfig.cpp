/*
 * Turns emitter property lists into ParticleConfig values and supplies their texture and blend.
 * load resolves the path, answers from a cache or checks and reads the file, and hands the text to
 * parse, which sends each number through a table of setters and an embedded image through base64
 * decoding, inflation and size checks. The image stays as file bytes until texture() needs it and
 * finds no named texture. A bad value costs its own field, while a file that cannot be read or has
 * no dict gives nullopt.
 */
#include "engine/particles/ParticleConfig.h"

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <unordered_map>

namespace qm {

namespace {

using Setter = void (*)(ParticleConfig&, double);

// GL names its factors with small numbers; a damaged file may hold any.
uint32_t blendFactor(double v) {
    // The clamp comes before the cast because converting a negative or too large double to an
    // unsigned integer is undefined; -1 becomes 0.
    return uint32_t(std::clamp(v, 0.0, double(UINT32_MAX)));
}

// One table row: a plist key and a captureless lambda, which converts to the plain function
// pointer Setter. A new numeric field needs only a new row, as parse goes through the whole table.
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
         // Clamped as a double first, so the cast to int cannot overflow; 12.7 then becomes 12.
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
    {"blendFuncSource", [](ParticleConfig& c, double v) { c.blend.src = blendFactor(v); }},
    {"blendFuncDestination", [](ParticleConfig& c, double v) { c.blend.dst = blendFactor(v); }},
};

// Returns a view into the caller's text, valid only as long as that text. For " 12\n" b is 1 and
// the last kept index is 2, so the length is 2 - 1 + 1 = 2; all-blank text gives an empty view.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Numbers as any plist type writes them; nullopt for text that is no number.
std::optional<double> numberOf(const pugi::xml_node& value) {
    std::string_view type = value.name();
    // Plist booleans are empty elements, so the value is in the element's name.
    if (type == "true") return 1.0;
    if (type == "false") return 0.0;
    if (type != "real" && type != "integer" && type != "string") return std::nullopt;
    std::string_view text = trim(value.child_value());
    // The first-character test below accepts a digit, '-' or '.', so a leading plus has to go
    // first. That test also turns away words such as "nan" and "inf", which strtod would read.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Not from_chars: some standard libraries (the browser build's) have it
    // for integers only. strtod reads the same decimal forms in the "C"
    // locale, which the game never leaves; cut at an 'x' it reads "0x10" as 0,
    // as from_chars did, and trailing text ("1.5f") is tolerated.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                          text.front() == '.'))
        return std::nullopt;
    // strtod needs a terminated string, which a view into the document does not promise, hence the
    // copy.
    const std::string digits(text.substr(0, text.find_first_of("xX")));
    char* end = nullptr;
    double v = std::strtod(digits.c_str(), &end);
    // An unmoved end means no digits were read, as for "-" alone. "1e999" overflows to infinity
    // and is refused here, while "1e300" is finite and goes on to the clamp.
    if (end == digits.c_str() || !std::isfinite(v)) return std::nullopt;
    // Every field is a float; past its range a number is taken as the largest.
    return std::clamp(v, -double(FLT_MAX), double(FLT_MAX));
}

// Collects six bits per character and emits a byte whenever eight are ready. "TWFu" gives 19, 22,
// 5, 46: after two characters 12 bits are held, 1238 >> 4 is 77 ('M') and 4 bits remain; the next
// two complete 'a' and 'n'. Both the standard and the URL-safe alphabet are read, and fewer than
// eight bits left at the end are dropped.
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
        // Bits already emitted are never cleared; they shift out at the top, and the cast to
        // uint8_t below hides the rest.
        acc = (acc << 6) | uint32_t(s);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

void skip(const std::string& what, const char* why) {
    std::cerr << "particles: skipping " << what << ": " << why << "\n";
}

// Needs four readable bytes. Each is widened before its shift, since an int could not hold a first
// byte of 0x80 or more shifted by 24. The bytes 0, 0, 1, 0 give 256.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// NeedMore means the bytes so far fit a picture but end before its size, so a caller with a
// growing buffer asks again; the other two are final.
enum class Header { NeedMore, Known, Refused };

struct Declared {
    Header state = Header::NeedMore;
    uint32_t width = 0, height = 0;
};

// The size an image says it has, from the first bytes of its file: the IHDR
// chunk of a PNG, the frame header of a JPEG. Anything else is refused, as is
// a picture larger than any particle texture.
Declared declaredSize(const uint8_t* b, size_t n) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Declared d;
    auto verdict = [&d](uint32_t w, uint32_t h) {
        d.width = w;
        d.height = h;
        const bool sane =
            w > 0 && h > 0 && w <= ParticleConfig::kMaxEmbeddedSide && h <= ParticleConfig::kMaxEmbeddedSide;
        d.state = sane ? Header::Known : Header::Refused;
        return d;
    };
    if (n == 0) return d;
    if (b[0] == 0x89) {
        // Below 24 bytes the height field is incomplete. The part of the signature that is there
        // must already match, so wrong data is refused early instead of waiting for more.
        if (n < 24) return std::memcmp(b, png, std::min<size_t>(n, 8)) == 0 ? d : Declared{Header::Refused};
        if (std::memcmp(b, png, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return {Header::Refused};
        return verdict(bigEndian32(b + 16), bigEndian32(b + 20));
    }
    if (b[0] == 0xFF) {
        if (n < 2) return d;
        if (b[1] != 0xD8) return {Header::Refused};
        // Walk the marker segments up to the first frame header.
        size_t at = 2;
        // Each step needs four bytes: 0xFF, the marker and a two-byte length. When they are not
        // all there, the loop ends and the answer is NeedMore.
        while (at + 4 <= n) {
            if (b[at] != 0xFF) return {Header::Refused};
            const uint8_t marker = b[at + 1];
            if (marker == 0xFF) { // fill byte
                ++at;
                continue;
            }
            const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
            // The length counts its own two bytes, so a smaller one is damage. It also explains
            // the step below: a segment at 2 with length 16 is followed by one at 2 + 2 + 16 = 20.
            if (length < 2) return {Header::Refused};
            // The markers 0xC4, 0xC8 and 0xCC lie inside the frame range but do not start a frame,
            // so their segments are stepped over like others.
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // The size fields reach up to at + 8, so nine bytes of the segment must be there.
                if (at + 9 > n) return d;
                // A JPEG frame stores the height before the width, so the later pair goes first
                // into verdict.
                return verdict(uint32_t(b[at + 7]) << 8 | b[at + 8], uint32_t(b[at + 5]) << 8 | b[at + 6]);
            }
            if (marker == 0xD9 || marker == 0xDA) return {Header::Refused}; // no frame before the data
            at += 2 + length;
        }
        return d;
    }
    return {Header::Refused};
}

// The most file bytes an honest encoder writes for a picture of this size:
// sixteen-bit RGBA left uncompressed, one filter byte a row, a block header
// every 64 KiB, and room for the chunks and tables around the pixels.
size_t fileBudget(const Declared& d) {
    // For 64 x 64 raw is 64 * 64 * 8 + 64 = 32832, and the budget is 32832 + 32 + 65536 = 98400
    // bytes. Widening the first factor makes the whole product 64-bit.
    const uint64_t raw = uint64_t(d.width) * d.height * 8 + d.height;
    const uint64_t budget = raw + raw / 1024 + 64 * 1024;
    return size_t(std::min<uint64_t>(budget, ParticleConfig::kMaxEmbeddedBytes));
}

// Gzip or zlib stream to bytes (window bits 15 + 32 detects either header).
// The output is read as it comes: once its header tells the picture's size,
// a stream that would inflate past what such a picture needs is refused
// before it is all held in memory. Empty on any error or refusal.
std::vector<uint8_t> inflateImage(const std::vector<uint8_t>& in, const char** why) {
    std::vector<uint8_t> out;
    *why = "the embedded image is damaged or not gzip or zlib data";
    // avail_in is a 32-bit count, so a longer input could not be passed in one piece.
    if (in.empty() || in.size() > UINT32_MAX) return out;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return out;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    // This also bounds the search for the size: a picture that has not shown it within 65536 bytes
    // is refused, for instance a JPEG with very long segments before its frame.
    size_t limit = 64 * 1024; // until the header is known
    bool known = false;
    // Starts with a guess of four times the input, held between 1024 and the limit: 100 bytes in
    // give 1024, 20000 bytes give 65536 rather than 80000.
    out.resize(std::min<size_t>(std::max<size_t>(in.size() * 4, 1024), limit));
    int rc = Z_OK;
    // Only Z_STREAM_END counts as success. A truncated stream ends the loop too, because inflate
    // returns Z_BUF_ERROR once it can make no progress.
    while (rc == Z_OK) {
        if (zs.total_out >= out.size()) {
            if (out.size() >= limit) {
                *why = "the embedded image inflates past what its declared size needs";
                rc = Z_BUF_ERROR;
                break;
            }
            out.resize(std::min(out.size() * 2, limit));
        }
        // Set anew in each round, since the resize above may have moved the buffer.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Checked after Z_STREAM_END as well, because a small picture can inflate completely in
        // the first call. The header is read from the start of the output each time until it is
        // known.
        if (!known && (rc == Z_OK || rc == Z_STREAM_END)) {
            Declared d = declaredSize(out.data(), zs.total_out);
            if (d.state == Header::Refused) {
                *why = "the embedded image is no PNG or JPEG of a sane size";
                rc = Z_DATA_ERROR;
            } else if (d.state == Header::Known) {
                known = true;
                // From here the buffer may grow to what this picture can need instead of the first
                // 64 KiB.
                limit = fileBudget(d);
                if (zs.total_out > limit) {
                    *why = "the embedded image inflates past what its declared size needs";
                    rc = Z_BUF_ERROR;
                }
            } else if (rc == Z_STREAM_END) {
                *why = "the embedded image ends inside its header";
                rc = Z_DATA_ERROR;
            }
        }
    }
    size_t produced = zs.total_out;
    // The errors set inside the loop leave through its condition or a break, not a return, so the
    // zlib state is released here for them too.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    // The buffer is grown ahead of the data, so the unused tail is cut off.
    out.resize(produced);
    return out;
}

// Null means no usable image. Text without any base64 data gives null silently; other failures are
// reported through skip, and parse keeps the rest of the emitter.
std::shared_ptr<ParticleConfig::EmbeddedImage> embeddedImageOf(std::string_view base64) {
    std::vector<uint8_t> raw = base64Decode(base64);
    if (raw.empty()) return nullptr;
    // The tools gzip the image; an uncompressed one is taken as it is.
    const char* why = "the embedded image is damaged";
    std::vector<uint8_t> bytes;
    if (Declared d = declaredSize(raw.data(), raw.size()); d.state == Header::Known) {
        // An oversized file leaves bytes empty, which the check below takes as the failure; the
        // reason set next is shown only then.
        if (raw.size() <= fileBudget(d)) bytes = std::move(raw);
        why = "the embedded image is larger than its declared size needs";
    } else {
        // Anything without a known size is tried as a compressed stream. A bare picture with too
        // large a side also comes here and is refused, as its first bytes are no gzip or zlib
        // header.
        bytes = inflateImage(raw, &why);
    }
    if (bytes.empty()) {
        skip("textureImageData", why);
        return nullptr;
    }
    auto img = std::make_shared<ParticleConfig::EmbeddedImage>();
    img->bytes = std::move(bytes);
    return img;
}

// Game thread only, like every other cache of the engine.
std::unordered_map<std::string, ParticleConfig>& configCache() {
    // load adds entries and nothing removes them, so a file changed on disk keeps its first parsed
    // form until the process ends.
    static std::unordered_map<std::string, ParticleConfig> cache;
    return cache;
}

} // namespace

BlendFunc ParticleConfig::drawBlend() const {
    // The files name factors for straight-alpha colours; ours are premultiplied.
    return BlendFunc::fromStraightAlpha(blend.src, blend.dst);
}

// The named texture wins and the embedded image is the fallback, also when there is no Director.
// The result is null when neither source exists.
std::shared_ptr<Texture> ParticleConfig::texture() const {
    Director* d = Director::current();
    if (!textureFileName.empty() && d) {
        if (auto t = d->textures().get(textureFileName)) return t;
    }
    if (!embeddedImage) return nullptr;
    // decoded is a weak reference inside the image that copies of a config share. Emitters made
    // from one cached config thus use one texture while any of them holds it; after the last lets
    // go, it is decoded again.
    if (auto t = embeddedImage->decoded.lock()) return t;
    auto t = TextureCache::decode(textureFileName, embeddedImage->bytes.data(), embeddedImage->bytes.size());
    embeddedImage->decoded = t;
    return t;
}

// Gives nullopt only when the XML does not load or has no dict at either place. Missing, unknown
// or unreadable values leave the fields at their defaults.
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
        // Keys and values are siblings, so a key followed by another key has no value. In "speed",
        // "angle", 90 the first is skipped and angle still gets its 90 in the next round.
        if (!value || std::string_view(value.name()) == "key") continue;
        if (key == "textureFileName") {
            c.textureFileName = std::string(trim(value.child_value()));
        } else if (key == "textureImageData") {
            c.embeddedImage = embeddedImageOf(value.child_value());
        } else if (auto v = numberOf(value)) {
            // A key that is in no row is ignored without a message, and when a key occurs twice in
            // the file the later value stays.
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
    // Looked up by the resolved path, before the disk is touched. The caller gets its own copy and
    // may change the fields without altering the cached one, but the embedded image is shared.
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    // Anything but a readable regular file of a sane size is skipped: a
    // stream over a folder throws from its first read.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        skip(path, ec ? "it cannot be found" : "it is not a regular file");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (ec || size > kMaxFileBytes) {
        skip(path, ec ? "its size cannot be read" : "it is too large for an emitter file");
        return std::nullopt;
    }
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            skip(path, "it cannot be opened");
            return std::nullopt;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw std::ios_base::failure("read error");
    } catch (const std::exception&) {
        skip(path, "it cannot be read");
        return std::nullopt;
    }
    std::optional<ParticleConfig> c = parse(text);
    if (!c) skip(path, "it is no emitter property list");
    // Only successes are cached; a file that failed is read again, and reported again, on the next
    // call.
    if (c) cache.emplace(path, *c);
    return c;
}

} // namespace qm
