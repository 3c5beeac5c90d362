// Pictures come in through libpng and libjpeg-turbo: every PNG colour type
// arrives as straight RGBA, and damaged or oversized files give nothing
// rather than a partial or made-up picture.
#include "engine/render/ImageDecoder.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/core/StbImageWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace qm {
namespace {

// Builds a picture file in memory for the tests, so they need no sample files on disk. Rows are
// tightly packed: px must hold w * h * channels bytes, and the PNG writer gets w * channels as its
// row stride. JPEG uses quality 95, which is still lossy, so its colours can only be compared
// within a tolerance.
std::vector<uint8_t> encode(bool jpeg, int w, int h, int channels, const std::vector<uint8_t>& px) {
    std::vector<uint8_t> out;
    // The writer may hand over its output in several pieces, so each one is appended to the vector
    // that arrives through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (jpeg)
        stbi_write_jpg_to_func(sink, &out, w, h, channels, px.data(), 95);
    else
        stbi_write_png_to_func(sink, &out, w, h, channels, px.data(), w * channels);
    return out;
}

TEST(ImageDecoder, EveryPngLayoutArrivesAsStraightRgba) {
    struct Case {
        const char* name;
        int channels;
        std::vector<uint8_t> pixel; // as written
        std::vector<uint8_t> rgba;  // as read
    };
    // Grey is copied into all three colour channels, and missing alpha reads as 255. The low
    // alphas prove that colour is not premultiplied: 90 under alpha 40 would otherwise come back
    // as about 14.
    const Case cases[] = {
        {"grey", 1, {90}, {90, 90, 90, 255}},
        {"grey and alpha", 2, {90, 40}, {90, 90, 90, 40}},
        {"rgb", 3, {10, 200, 30}, {10, 200, 30, 255}},
        {"rgba", 4, {10, 200, 30, 7}, {10, 200, 30, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> px;
        // The sides differ, 5 by 3, so swapped width and height would show.
        for (int i = 0; i < 5 * 3; ++i)
            px.insert(px.end(), c.pixel.begin(), c.pixel.end());
        // Both encoded temporaries live until the end of this statement, so the pointer stays
        // valid during the decode; the two calls must produce identical bytes.
        std::optional<DecodedImage> img = decodeImage(encode(false, 5, 3, c.channels, px).data(),
                                                      encode(false, 5, 3, c.channels, px).size());
        ASSERT_TRUE(img.has_value());
        EXPECT_EQ(img->width, 5);
        EXPECT_EQ(img->height, 3);
        ASSERT_EQ(img->rgba.size(), 5u * 3 * 4);
        for (size_t i = 0; i < img->rgba.size(); i += 4)
            ASSERT_EQ(std::vector<uint8_t>(img->rgba.begin() + i, img->rgba.begin() + i + 4), c.rgba) << i;
    }
}

TEST(ImageDecoder, JpegArrivesOpaqueWithItsColour) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 16 * 16; ++i)
        px.insert(px.end(), {200, 60, 20});
    const std::vector<uint8_t> file = encode(true, 16, 16, 3, px);
    std::optional<DecodedImage> img = decodeImage(file.data(), file.size());
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 16);
    EXPECT_NEAR(img->rgba[0], 200, 6);
    EXPECT_NEAR(img->rgba[1], 60, 6);
    EXPECT_NEAR(img->rgba[2], 20, 6);
    EXPECT_EQ(img->rgba[3], 255);
}

// A damaged file is a missing picture: never a half-decoded one, never a crash.
TEST(ImageDecoder, DamagedFilesGiveNothing) {
    // The fill value is overwritten at once by a pattern that wraps at 256: i = 37 gives 259,
    // stored as 3.
    std::vector<uint8_t> px(64 * 64 * 3, 128);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = uint8_t(i * 7);
    const std::vector<uint8_t> jpeg = encode(true, 64, 64, 3, px);
    const std::vector<uint8_t> png = encode(false, 64, 64, 3, px);
    std::vector<uint8_t> hugePng = encode(false, 2, 2, 3, std::vector<uint8_t>(12, 1));
    // The width follows the 8-byte signature and the chunk's length and type, high byte first, so
    // byte 16 is its most significant.
    hugePng[16] = 0x7F; // a width of two billion in the header
    // 300 bytes whose text chunk says it is 1.6 GB long (found by the fuzzer).
    std::vector<uint8_t> hugeChunk = encode(false, 2, 2, 3, std::vector<uint8_t>(12, 1));
    const uint8_t text[] = {0x61, 0x74, 0x00, 0x25, 't', 'E', 'X', 't', 'k', 'e', 'y', 0, 'v', 'a', 'l'};
    // Offset 33 is just past the signature (8) and the whole header chunk (4 + 4 + 13 + 4), where
    // a new chunk may begin.
    hugeChunk.insert(hugeChunk.begin() + 33, std::begin(text), std::end(text));
    std::vector<uint8_t> badCrc = png;
    // Byte 29 is the first of the stored checksum, so the header's own fields stay valid.
    badCrc[29] ^= 0xFF; // inside the header chunk, under its checksum
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"jpeg cut in half", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 33)},
        {"png of a huge size", hugePng},
        {"png with a bad checksum", badCrc},
        {"png with a chunk longer than the file", hugeChunk},
        {"no picture", std::vector<uint8_t>(100, 0x42)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeImage(c.bytes.data(), c.bytes.size()).has_value());
        // The cache's decoder must refuse the same bytes, with a null pointer.
        EXPECT_EQ(TextureCache::decode("x.png", c.bytes.data(), c.bytes.size()), nullptr);
    }
}

TEST(ImageDecoder, FilesThatAreNoPicturesGiveNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_decoder_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart. A directory with a picture's name exists but holds
    // no file data.
    std::filesystem::create_directories(dir / "folder.png");
    std::ofstream(dir / "text.png") << "not a picture";
    for (const char* name : {"folder.png", "text.png", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeImageFile((dir / name).string()).has_value());
        // A new cache for each name, so no earlier lookup can affect the result.
        TextureCache cache(dir.string());
        EXPECT_EQ(cache.get(name), nullptr);
    }
    // The checks above are EXPECTs, which do not leave the test on failure, so this cleanup is
    // still reached.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qm
