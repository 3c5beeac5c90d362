// A picture shown for the first time in play is decoded in that frame. Once
// a picture of a size has been decoded, the next one of that size costs the
// heap only what it keeps: libpng's memory, the file's bytes and the whole
// image's buffer are the decoder's, used again.

#include "platform/HeapCounter.h"

#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/core/StbImageWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A painted disc on a transparent canvas (kept: its box), a painting that
// fills its canvas (kept whole), and a plain colour (kept: one pixel).
enum class Look { Disc, Full, Plain };

void writePicture(const std::string& path, int w, int h, Look look, int seed) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const int dx = x - w / 2, dy = y - h / 2;
            const bool inside = look != Look::Disc || dx * dx + dy * dy < w * h / 8;
            const bool plain = look == Look::Plain;
            p[0] = plain ? 40 : uint8_t(x * 3 + seed);
            p[1] = plain ? 90 : uint8_t(y * 5 + seed);
            p[2] = plain ? 200 : uint8_t((x ^ y) + seed);
            p[3] = inside ? (plain ? 255 : uint8_t(128 + (x + y + seed) % 128)) : 0;
        }
    ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4));
}

uint64_t allocations() {
    return qm::platform::heapCounts().other;
}

TEST(PictureDecode, ASecondPictureOfTheSameSizeAllocatesOnlyWhatItKeeps) {
    if (!qm::platform::heapCountsAvailable()) GTEST_SKIP() << "no heap counter under the sanitizers";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_decode_allocs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        int w, h;
        Look look;
    };
    const Case cases[] = {
        {"a tool on a transparent canvas", 300, 200, Look::Disc},
        {"a painting that fills its canvas", 160, 120, Look::Full},
        {"a plain colour", 64, 64, Look::Plain},
        {"a wide item", 480, 90, Look::Disc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm::TextureCache cache(dir.string());
        for (const char* which : {"first", "second"}) {
            const std::string file = std::string(c.name) + "-" + which + ".png";
            writePicture((dir / file).string(), c.w, c.h, c.look, which[0]);
            std::shared_ptr<qm::Texture> tex = cache.get(file);
            ASSERT_TRUE(tex);
            const uint64_t before = allocations();
            tex->decode();
            const uint64_t made = allocations() - before;
            ASSERT_TRUE(tex->hasPixels());
            // The second one: its kept pixels, nothing else.
            if (which[0] == 's') {
                EXPECT_EQ(made, 1u);
            }
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
