#include "engine/render/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// Working buffers kept between decodes stay only up to this size: a picture
// shown for the first time in play is small (a tool, an item), and the big
// ones, decoded while their scene opens, should not hold their size after.
constexpr size_t kKeptBytes = 1u << 20;

bool sane(long w, long h) {
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide;
}

// libpng's working memory (its structs, zlib's window, the row buffers) out
// of one block kept between decodes, so a picture decoded in play costs
// libpng nothing from the heap. Pieces are handed out one after the other and
// all taken back when the read ends; what does not fit comes from the heap,
// and the block then grows so the next read of that size fits.
class PngArena {
public:
    void* take(size_t n) {
        n = (n + kAlign - 1) / kAlign * kAlign;
        if (n <= block_.size() - used_) {
            void* p = block_.data() + used_;
            used_ += n;
            return p;
        }
        wanted_ = std::max(wanted_, used_) + n;
        return std::malloc(n);
    }
    void give(void* p) {
        if (!inBlock(p)) std::free(p);
    }
    // Once libpng's structs are gone.
    void reset() {
        // With room to spare: the next file's compressed chunks, and so
        // libpng's buffers for them, are sized a little differently.
        if (wanted_ > block_.size()) block_.resize(std::min(kKeptBytes, wanted_ + wanted_ / 4 + (8u << 10)));
        used_ = wanted_ = 0;
    }

private:
    static constexpr size_t kAlign = alignof(std::max_align_t);
    bool inBlock(const void* p) const {
        const auto* b = static_cast<const uint8_t*>(p);
        return b >= block_.data() && b < block_.data() + block_.size();
    }
    struct alignas(kAlign) Unit {
        uint8_t bytes[kAlign];
    };
    // In units, so every piece is aligned for anything.
    struct Block {
        std::vector<Unit> units;
        uint8_t* data() { return reinterpret_cast<uint8_t*>(units.data()); }
        const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(units.data()); }
        size_t size() const { return units.size() * kAlign; }
        void resize(size_t n) {
            units = {};
            units.resize((n + kAlign - 1) / kAlign);
        }
    } block_;
    size_t used_ = 0, wanted_ = 0;
};

// What one thread keeps between decodes.
struct Kept {
    PngArena png;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> fileBytes;
    std::vector<uint8_t> pixels; // a whole image handed back, for the next one
    tjhandle jpeg = nullptr;
    ~Kept() {
        if (jpeg) tjDestroy(jpeg);
    }
};

Kept& kept() {
    thread_local Kept k;
    return k;
}

// Hands back a buffer, emptied, keeping its memory only if it is small.
void letGo(std::vector<uint8_t>& v) {
    if (v.capacity() > kKeptBytes)
        v = {};
    else
        v.clear();
}

png_voidp pngTake(png_structp png, png_alloc_size_t n) {
    return static_cast<PngArena*>(png_get_mem_ptr(png))->take(n);
}

void pngGive(png_structp png, png_voidp p) {
    static_cast<PngArena*>(png_get_mem_ptr(png))->give(p);
}

// An image file opened for reading, read into the thread's kept bytes as
// far as they are asked for. Plain system calls: a stdio stream would cost
// two allocations a file.
class ImageFile {
public:
    explicit ImageFile(const std::string& path) : bytes_(kept().fileBytes) {
        bytes_.clear();
        // Opened first and asked what it is afterwards, so the answer is about
        // the file actually read.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 &&
            (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > kMaxImageFileBytes)) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0) size_ = size_t(st.st_size);
    }
    ~ImageFile() {
        if (fd_ >= 0) ::close(fd_);
        letGo(bytes_);
    }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    size_t size() const { return size_; }
    // The first n bytes (at least a few KiB, at most the file) read; false
    // when the file ends before n.
    bool readTo(size_t n) {
        if (n > size_) return false;
        if (n <= bytes_.size()) return true;
        const size_t had = bytes_.size(), want = std::min(size_, std::max(n, had + kReadAhead));
        // Rounded up, so the next file, a little longer, fits as well.
        if (want > bytes_.capacity()) bytes_.reserve((want + kRoundUp - 1) / kRoundUp * kRoundUp);
        bytes_.resize(want);
        size_t at = had;
        while (at < want) {
            const ssize_t got = ::read(fd_, bytes_.data() + at, want - at);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            at += size_t(got);
        }
        bytes_.resize(at);
        return at >= n;
    }
    const uint8_t* data() const { return bytes_.data(); }
    size_t read() const { return bytes_.size(); }

private:
    static constexpr size_t kReadAhead = 4096, kRoundUp = 64u << 10;
    int fd_ = -1;
    size_t size_ = 0;
    std::vector<uint8_t>& bytes_;
};

// Where a PNG's bytes come from: memory, or a file read only as far as
// libpng asks (for the header alone).
struct PngSource {
    const uint8_t* bytes = nullptr;
    ImageFile* file = nullptr;
    size_t size = 0, at = 0;
};

void readPng(png_structp png, png_bytep out, size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "cut short");
    if (src->file) {
        if (!src->file->readTo(src->at + n)) png_error(png, "cut short");
        std::memcpy(out, src->file->data() + src->at, n);
    } else {
        std::memcpy(out, src->bytes + src->at, n);
    }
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
// and have them inflated into gigabytes before the first row. With
// `pixels` null only the header is read, for the size.
std::optional<DecodedImage> readPngFrom(PngSource& src, std::vector<uint8_t>* pixels) {
    Kept& k = kept();
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning, &k.png,
                                               pngTake, pngGive);
    if (!png) {
        k.png.reset();
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    // Made before the jump point, so a failure deep in libpng leaves it whole.
    DecodedImage out;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        k.png.reset();
        return std::nullopt;
    }
    png_set_read_fn(png, &src, readPng);
    // A file's signature is checked before libpng is set up.
    if (src.at > 0) png_set_sig_bytes(png, int(src.at));
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, 1u << 20);
    png_set_chunk_cache_max(png, 64);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!sane(long(w), long(h))) png_error(png, "size");
    out.width = int(w);
    out.height = int(h);
    if (pixels) {
        const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
        if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (depth == 16) png_set_strip_16(png);
        if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "layout");
        pixels->resize(size_t(w) * h * 4);
        k.rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y)
            k.rows[y] = pixels->data() + size_t(y) * w * 4;
        png_read_image(png, k.rows.data());
        png_read_end(png, nullptr);
        if (k.rows.capacity() * sizeof(png_bytep) > kKeptBytes) k.rows = {};
    }
    png_destroy_read_struct(&png, &info, nullptr);
    k.png.reset();
    return out;
}

// A whole image's pixels: the buffer last handed back when there is one.
std::vector<uint8_t> pixelBuffer() {
    return std::move(kept().pixels);
}

std::optional<DecodedImage> decodePng(const uint8_t* bytes, size_t size) {
    if (!chunksFit(bytes, size)) return std::nullopt;
    PngSource src;
    src.bytes = bytes;
    src.size = size;
    std::vector<uint8_t> pixels = pixelBuffer();
    std::optional<DecodedImage> out = readPngFrom(src, &pixels);
    if (!out) {
        recycleImagePixels(std::move(pixels));
        return std::nullopt;
    }
    out->rgba = std::move(pixels);
    return out;
}

// The thread's decompressor, made once. After a failure it is made anew, so
// no state of a damaged file reaches the next one.
tjhandle jpegHandle() {
    Kept& k = kept();
    if (!k.jpeg) k.jpeg = tjInitDecompress();
    return k.jpeg;
}

void dropJpegHandle() {
    Kept& k = kept();
    if (k.jpeg) tjDestroy(k.jpeg);
    k.jpeg = nullptr;
}

std::optional<DecodedImage> jpegHeader(const uint8_t* bytes, size_t size) {
    if (size > ULONG_MAX) return std::nullopt;
    tjhandle tj = jpegHandle();
    if (!tj) return std::nullopt;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj, bytes, (unsigned long)size, &w, &h, &subsampling, &colourspace) != 0 ||
        !sane(w, h)) {
        dropJpegHandle();
        return std::nullopt;
    }
    DecodedImage out;
    out.width = w;
    out.height = h;
    return out;
}

std::optional<DecodedImage> decodeJpeg(const uint8_t* bytes, size_t size) {
    std::optional<DecodedImage> out = jpegHeader(bytes, size);
    if (!out) return std::nullopt;
    std::vector<uint8_t> pixels = pixelBuffer();
    pixels.resize(size_t(out->width) * size_t(out->height) * 4);
    // A warning means damaged data that libjpeg papered over: refused like
    // an error, so no half-made picture is ever shown.
    if (tjDecompress2(jpegHandle(), bytes, (unsigned long)size, pixels.data(), out->width, 0, out->height,
                      TJPF_RGBA, 0) != 0) {
        dropJpegHandle();
        recycleImagePixels(std::move(pixels));
        return std::nullopt;
    }
    out->rgba = std::move(pixels);
    return out;
}

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool isPng(const uint8_t* b, size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(b, kPngSignature, sizeof kPngSignature) == 0;
}

bool isJpeg(const uint8_t* b, size_t size) {
    return size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// How much of a JPEG is read first for its size: the header with the usual
// metadata segments before it; a file whose header lies further is read whole.
constexpr size_t kJpegHeadBytes = 64u << 10;

} // namespace

void recycleImagePixels(std::vector<uint8_t>&& pixels) {
    std::vector<uint8_t>& keep = kept().pixels;
    if (pixels.capacity() <= keep.capacity() || pixels.capacity() > kKeptBytes) return;
    keep = std::move(pixels);
    keep.clear();
}

std::optional<DecodedImage> decodeImage(const uint8_t* bytes, size_t size) {
    if (!bytes) return std::nullopt;
    if (isPng(bytes, size)) return decodePng(bytes, size);
    if (isJpeg(bytes, size)) return decodeJpeg(bytes, size);
    return std::nullopt;
}

std::optional<DecodedImage> decodeImageFile(const std::string& path) {
    ImageFile f(path);
    if (!f.isOpen() || !f.readTo(f.size())) return std::nullopt;
    return decodeImage(f.data(), f.read());
}

std::optional<DecodedImage> readImageFileSize(const std::string& path) {
    ImageFile f(path);
    if (!f.isOpen() || !f.readTo(std::min(f.size(), sizeof kPngSignature))) return std::nullopt;
    if (isPng(f.data(), f.read())) {
        // libpng reads on from the file only as far as the header goes.
        PngSource src;
        src.file = &f;
        src.size = f.size();
        src.at = sizeof kPngSignature;
        return readPngFrom(src, nullptr);
    }
    if (!isJpeg(f.data(), f.read())) return std::nullopt;
    const size_t head = std::min(f.size(), kJpegHeadBytes);
    std::optional<DecodedImage> out;
    if (f.readTo(head)) out = jpegHeader(f.data(), head);
    if (!out && head < f.size() && f.readTo(f.size())) out = jpegHeader(f.data(), f.read());
    return out;
}

} // namespace qm
