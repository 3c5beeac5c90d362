#include "engine/render/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace qm {

namespace {

bool sane(long w, long h) {
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide;
}

std::optional<DecodedImage> decodePng(const uint8_t* bytes, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return std::nullopt;
    if (!sane(long(image.width), long(image.height))) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // Stride 0: rows packed, top first. On failure the image is freed for us.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return std::nullopt;
    return out;
}

std::optional<DecodedImage> decodeJpeg(const uint8_t* bytes, size_t size) {
    if (size > ULONG_MAX) return std::nullopt;
    tjhandle tj = tjInitDecompress();
    if (!tj) return std::nullopt;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    std::optional<DecodedImage> result;
    if (tjDecompressHeader3(tj, bytes, (unsigned long)size, &w, &h, &subsampling, &colourspace) == 0 &&
        sane(w, h)) {
        DecodedImage out;
        out.width = w;
        out.height = h;
        out.rgba.resize(size_t(w) * size_t(h) * 4);
        // A warning means damaged data that libjpeg papered over: refused like
        // an error, so no half-made picture is ever shown.
        if (tjDecompress2(tj, bytes, (unsigned long)size, out.rgba.data(), w, 0, h, TJPF_RGBA, 0) == 0)
            result = std::move(out);
    }
    tjDestroy(tj);
    return result;
}

} // namespace

std::optional<DecodedImage> decodeImage(const uint8_t* bytes, size_t size) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!bytes) return std::nullopt;
    if (size >= sizeof png && std::memcmp(bytes, png, sizeof png) == 0) return decodePng(bytes, size);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return decodeJpeg(bytes, size);
    return std::nullopt;
}

std::optional<DecodedImage> decodeImageFile(const std::string& path) {
    // Opened first and asked what it is afterwards, so the answer is about
    // the file actually read.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    struct stat st {};
    bool ok =
        ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= kMaxImageFileBytes;
    if (ok) {
        bytes.resize(size_t(st.st_size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    if (!ok) return std::nullopt;
    return decodeImage(bytes.data(), bytes.size());
}

} // namespace qm
