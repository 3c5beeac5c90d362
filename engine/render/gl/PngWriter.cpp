/*
 * Compiles stb_image_write with static linkage, private to this source, behind one size-checked
 * call.
 */
#include "engine/render/gl/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qm {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The cast comes first so the whole product is computed in size_t, not int; 2 x 2 pixels need
    // 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace qm
