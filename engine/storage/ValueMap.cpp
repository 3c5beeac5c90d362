/*
 * Reads and writes typed values by key. Reads convert between the types by using the stored number
 * and ignoring its type flag. A write goes first to the map, which tells whether anything changed,
 * then to the backend hook with that answer, then to the observer.
 */
#include "engine/storage/ValueMap.h"

namespace qm {

bool ValueMap::getBool(std::string_view key, bool defaultValue) const {
    auto it = map_.find(key);
    return it == map_.end() ? defaultValue : it->second.value != 0;
}

int32_t ValueMap::getInt(std::string_view key, int32_t defaultValue) const {
    auto it = map_.find(key);
    return it == map_.end() ? defaultValue : it->second.value;
}

bool ValueMap::set(std::string_view key, Value v) {
    // Normalised before the comparison below: a bool given as 5 is stored as 1, and setting it
    // again reports no change.
    if (v.isBool) v.value = v.value != 0;
    auto it = map_.find(key);
    if (it == map_.end()) {
        map_.emplace(std::string(key), v);
        return true;
    }
    // The type counts too: int 1 over a stored true is a change.
    if (it->second == v) return false;
    it->second = v;
    return true;
}

bool ValueMapStore::getBool(std::string_view key, bool defaultValue) const {
    return values_.getBool(key, defaultValue);
}

int32_t ValueMapStore::getInt(std::string_view key, int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

void ValueMapStore::setBool(std::string_view key, bool value) {
    write(key, true, value ? 1 : 0);
}

void ValueMapStore::setInt(std::string_view key, int32_t value) {
    write(key, false, value);
}

void ValueMapStore::write(std::string_view key, bool isBool, int32_t value) {
    const bool changed = values_.set(key, {isBool, value});
    wrote(key, isBool, value, changed);
    notifyWrite(key, isBool, value);
}

} // namespace qm
