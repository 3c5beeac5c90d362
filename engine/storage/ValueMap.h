#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace qm {

// The in-memory contents shared by every store backend, with the type
// conversion rule of KeyValueStore. Lookups by string_view build no string.
class ValueMap {
  public:
    struct Value {
        bool isBool = false;
        int32_t value = 0; // 0/1 when isBool
        bool operator==(const Value&) const = default;
    };
    using Map = std::map<std::string, Value, std::less<>>;

    bool getBool(std::string_view key, bool defaultValue) const;
    int32_t getInt(std::string_view key, int32_t defaultValue) const;
    bool contains(std::string_view key) const { return map_.find(key) != map_.end(); }
    // Returns whether the stored key, value or type changed.
    bool set(std::string_view key, Value v);

    const Map& entries() const { return map_; }
    void clear() { map_.clear(); }

  private:
    Map map_;
};

} // namespace qm
