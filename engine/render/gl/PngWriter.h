#pragma once
// Screenshots: RGBA8 rows top-down, as Renderer::readPixels gives them.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// False when the file cannot be written or the buffer is smaller than w x h.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace qm
