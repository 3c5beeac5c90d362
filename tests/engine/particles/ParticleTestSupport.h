/*
 * Turns plain values into the pieces of an emitter plist, each helper's output fitting the next
 * one's input: makePng's bytes can go through deflateBytes, then base64, then text, and end up as
 * an Entry for makePlist. The helpers keep no state between calls. TempDir is the only part that
 * touches the disk, and its files last only as long as the object. Zlib failures are reported as
 * gtest expectations, so deflateBytes belongs inside a running test.
 */
#pragma once
// Builds emitter files in memory and on disk for the particle tests.

#include <gtest/gtest.h>
#include <zlib.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qm::test {

// Key and its value as plist XML ("<real>1</real>").
using Entry = std::pair<std::string, std::string>;

// Default stream precision keeps six significant digits: 1234567 becomes 1.23457e+06.
inline std::string real(double v) {
    std::ostringstream s;
    s << "<real>" << v << "</real>";
    return s.str();
}
inline std::string integer(long v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}
// The text goes in unescaped, so it must already be valid XML content.
inline std::string text(const std::string& v) {
    return "<string>" + v + "</string>";
}

// Values are pasted in as raw XML, and entries keep their order, duplicates included.
inline std::string makePlist(const std::vector<Entry>& entries) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : entries)
        s += "\t<key>" + k + "</key>\n\t" + v + "\n";
    s += "</dict>\n</plist>\n";
    return s;
}

// A w x h PNG of one straight-alpha colour.
inline std::vector<uint8_t> makePng(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        px.insert(px.end(), {r, g, b, a});
    std::vector<uint8_t> out;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the output
    // vector through ctx.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
}

// windowBits 15 + 16 writes a gzip header, plain 15 a zlib one.
inline std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& in, int windowBits) {
    // Zeroed allocator fields make zlib use its default ones.
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The single Z_FINISH call below must find room for everything; deflateBound needs the
    // initialised stream.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Wrapped at 64 columns as the tools write it.
inline std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // Three bytes make four 6-bit indices: "Man" gives 19, 22, 5, 46, so "TWFu".
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], abc[v & 63]};
        // A full line is 64 characters plus its newline, so breaks fall at sizes 64, 129 and so
        // on.
        if (out.size() % 65 == 64) out += '\n';
    }
    // One byte left over: "M" becomes "TQ==".
    if (i + 1 == in.size()) {
        uint32_t v = uint32_t(in[i]) << 16;
        out += {abc[v >> 18], abc[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        // Two bytes left over: "Ma" becomes "TWE=".
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
    }
    return out;
}

// A fresh folder per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        // The counter separates folders within a process, the pid those of test processes running
        // at once.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("qm_particles_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so a test can read the file
        // right after.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        write(name, std::string(bytes.begin(), bytes.end()));
    }

  private:
    std::filesystem::path path_;
};

} // namespace qm::test
