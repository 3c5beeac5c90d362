#include "engine/render/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace qm {

namespace {

bool sane(long w, long h) {
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide;
}

struct PngSource {
    const uint8_t* bytes;
    size_t size, at;
};

void readPng(png_structp png, png_bytep out, size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "cut short");
    std::memcpy(out, src->bytes + src->at, n);
    src->at += n;
}

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    std::longjmp(png_jmpbuf(png), 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Whether every chunk's declared length fits in the file. libpng allocates a
// chunk's buffer from its declared length before reading it, so 300 bytes
// declaring a 1.6 GB text chunk would otherwise cost 1.6 GB.
bool chunksFit(const uint8_t* bytes, size_t size) {
    size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                                uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > size - at - 12) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return false; // no end chunk: cut short
}

// The full interface rather than the simplified one, for its limits: a tiny
// file may otherwise declare huge compressed text or colour-profile chunks
// and have them inflated into gigabytes before the first row.
std::optional<DecodedImage> decodePng(const uint8_t* bytes, size_t size) {
    if (!chunksFit(bytes, size)) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    PngSource src{bytes, size, 0};
    // Made before the jump point, so a failure deep in libpng leaves them whole.
    DecodedImage out;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &src, readPng);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, 1u << 20);
    png_set_chunk_cache_max(png, 64);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (!sane(long(w), long(h)) || png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "layout");
    out.width = int(w);
    out.height = int(h);
    out.rgba.resize(size_t(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = out.rgba.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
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

namespace {

// The whole file, or nullopt when it is missing, not a regular file or too large.
std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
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
    return bytes;
}

std::optional<DecodedImage> pngSize(const uint8_t* bytes, size_t size) {
    if (!chunksFit(bytes, size)) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    PngSource src{bytes, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &src, readPng);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, 1u << 20);
    png_set_chunk_cache_max(png, 64);
    png_read_info(png, info);
    DecodedImage out;
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    if (!sane(out.width, out.height)) return std::nullopt;
    return out;
}

std::optional<DecodedImage> jpegSize(const uint8_t* bytes, size_t size) {
    if (size > ULONG_MAX) return std::nullopt;
    tjhandle tj = tjInitDecompress();
    if (!tj) return std::nullopt;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    const bool ok =
        tjDecompressHeader3(tj, bytes, (unsigned long)size, &w, &h, &subsampling, &colourspace) == 0 &&
        sane(w, h);
    tjDestroy(tj);
    if (!ok) return std::nullopt;
    DecodedImage out;
    out.width = w;
    out.height = h;
    return out;
}

} // namespace

std::optional<DecodedImage> decodeImageFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = readFile(path);
    if (!bytes) return std::nullopt;
    return decodeImage(bytes->data(), bytes->size());
}

std::optional<DecodedImage> readImageFileSize(const std::string& path) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::optional<std::vector<uint8_t>> bytes = readFile(path);
    if (!bytes) return std::nullopt;
    const uint8_t* b = bytes->data();
    const size_t size = bytes->size();
    if (size >= sizeof png && std::memcmp(b, png, sizeof png) == 0) return pngSize(b, size);
    if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpegSize(b, size);
    return std::nullopt;
}

} // namespace qm
