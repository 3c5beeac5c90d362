#pragma once
// PNG and JPEG files to straight-alpha RGBA, through libpng and libjpeg-turbo,
// which are built and fuzzed for bytes from anywhere. The kind is told by the
// file's signature, not its name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, rows top first, straight alpha
};

// Larger pictures, or files, are taken as damaged rather than allocated.
constexpr int kMaxImageSide = 8192;
constexpr size_t kMaxImageFileBytes = 64u << 20;

// nullopt for anything that is not a whole, sound PNG or JPEG within the limits.
// A thread's decodes share their working memory (libpng's, the file's bytes,
// a pixel buffer handed back): decoding a picture no larger than the ones
// before it allocates only for the pixels it returns, if at all.
std::optional<DecodedImage> decodeImage(const uint8_t* bytes, size_t size);
// The same for a file; nullopt too when it is missing or not a regular file.
std::optional<DecodedImage> decodeImageFile(const std::string& path);

// Gives a decoded image's pixels back once they are copied elsewhere, for
// the thread's next decode to fill (a small one is kept, a large one freed).
void recycleImagePixels(std::vector<uint8_t>&& pixels);

// The size a file's header gives (DecodedImage without pixels), reading only
// the header: nullopt for what decodeImageFile refuses before decoding (no
// such file, not a PNG or JPEG, a header that does not read, too large). A
// file whose pixels are damaged past its header still answers here.
std::optional<DecodedImage> readImageFileSize(const std::string& path);

} // namespace qm
