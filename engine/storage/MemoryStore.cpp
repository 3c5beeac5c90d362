/*
 * Appends writes and flushes to one event list, which keeps their relative order; the flush count
 * is recounted from that list, so clearing the events resets it to zero.
 */
#include "engine/storage/MemoryStore.h"

#include <algorithm>

namespace qm {

void MemoryStore::wrote(std::string_view key, bool isBool, int32_t value, bool) {
    events_.push_back({Event::Kind::Write, std::string(key), isBool, value});
}

bool MemoryStore::flush() {
    events_.push_back({Event::Kind::Flush, {}, false, 0});
    return !flushFails_;
}

int MemoryStore::flushCount() const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [](const Event& e) { return e.kind == Event::Kind::Flush; }));
}

} // namespace qm
