#pragma once
// Numbers as people write them on a command line or in a script.

#include <cctype>
#include <charconv>
#include <string_view>

namespace qm::platform {

// Whole-string integer parse; no sign, no spaces, no trailing junk.
template <class T> bool parseUnsigned(std::string_view s, T& out) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A screen size in pixels, "1366x768", each side 1 to 16384: the --size
// flag and the script's resize read it alike. False leaves w and h
// unspecified.
bool parseSize(std::string_view s, int& w, int& h);

} // namespace qm::platform
