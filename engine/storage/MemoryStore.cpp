#include "engine/storage/MemoryStore.h"

#include <algorithm>

namespace qm {

bool MemoryStore::getBool(std::string_view key, bool defaultValue) const {
    return values_.getBool(key, defaultValue);
}

int32_t MemoryStore::getInt(std::string_view key, int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

void MemoryStore::setBool(std::string_view key, bool value) {
    write(key, true, value ? 1 : 0);
}

void MemoryStore::setInt(std::string_view key, int32_t value) {
    write(key, false, value);
}

void MemoryStore::write(std::string_view key, bool isBool, int32_t value) {
    values_.set(key, {isBool, value});
    events_.push_back({Event::Kind::Write, std::string(key), isBool, value});
    notifyWrite(key, isBool, value);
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
