// The emitter file parser and its embedded image on any bytes. An input that
// starts with byte 1 is taken as the embedded image's payload instead (gzip,
// zlib or a bare picture), wrapped into an emitter file here, so the
// mutations reach the inflater and its bounds without passing through base64.
// Decoding the picture is the image loader's target.
#include "engine/particles/ParticleConfig.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

std::string base64(const uint8_t* in, size_t n) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < n; i += 3) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], abc[v & 63]};
    }
    if (i + 1 == n) {
        uint32_t v = uint32_t(in[i]) << 16;
        out += {abc[v >> 18], abc[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == n) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
    }
    return out;
}

} // namespace

// Each refused image is told on stderr: quiet here, or the telling is most of
// the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text;
    if (size > 0 && data[0] == 1) {
        text = "<plist><dict><key>maxParticles</key><integer>5</integer>"
               "<key>textureImageData</key><string>" +
               base64(data + 1, size - 1) + "</string></dict></plist>";
    } else {
        text.assign(reinterpret_cast<const char*>(data), size);
    }
    std::optional<qm::ParticleConfig> c = qm::ParticleConfig::parse(text);
    if (!c) return 0;
    if (c->maxParticles < 0 || c->maxParticles > qm::ParticleConfig::kMaxParticlesLimit) std::abort();
    if (c->embeddedImage) {
        const std::vector<uint8_t>& bytes = c->embeddedImage->bytes;
        if (bytes.empty() || bytes.size() > qm::ParticleConfig::kMaxEmbeddedBytes) std::abort();
    }
    return 0;
}
