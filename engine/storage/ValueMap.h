#pragma once

#include "engine/storage/KeyValueStore.h"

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

// A store whose values live in a ValueMap: reads answer from it, and both
// setters end in one write that the backend sees before the write observer.
class ValueMapStore : public KeyValueStore {
  public:
    bool getBool(std::string_view key, bool defaultValue = false) const final;
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const final;
    void setBool(std::string_view key, bool value) final;
    void setInt(std::string_view key, int32_t value) final;

  protected:
    // After the value is stored; changed tells whether key, value or type changed.
    virtual void wrote(std::string_view key, bool isBool, int32_t value, bool changed) = 0;

    ValueMap values_;

  private:
    void write(std::string_view key, bool isBool, int32_t value);
};

} // namespace qm
