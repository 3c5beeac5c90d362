#include "platform/TextNumbers.h"

namespace qm::platform {

bool parseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    if (!parseUnsigned(s.substr(0, x), w) || !parseUnsigned(s.substr(x + 1), h)) return false;
    // A window larger than any screen is a typo, and GL framebuffers cap below it.
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

} // namespace qm::platform
