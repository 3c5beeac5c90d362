// The store file parser on any bytes. Whatever it accepts must come back
// unchanged through the writer. The checksum turns away nearly every mutated
// file at its last line, so each input is also tried with a correct end line
// put after it, which lets the mutations reach the records' own rules.
#include "engine/storage/StoreFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

uint32_t fnv1a(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void check(const std::string& file) {
    std::optional<qm::ValueMap> v = qm::storefile::decode(file);
    if (!v) return;
    std::optional<qm::ValueMap> again = qm::storefile::decode(qm::storefile::encode(*v));
    if (!again || again->entries() != v->entries()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file(reinterpret_cast<const char*>(data), size);
    check(file);
    size_t records = 0;
    for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
        ++records;
    char end[48];
    std::snprintf(end, sizeof end, "end %zu %08x\n", records > 0 ? records - 1 : 0, fnv1a(file));
    check(file + end);
    return 0;
}
