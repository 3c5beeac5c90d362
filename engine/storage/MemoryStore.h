#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ValueMap.h"

#include <string>
#include <vector>

namespace qm {

// In-memory backend for scene tests. Keeps every write and flush as one
// ordered event list, so a test can assert that a flush follows each write.
class MemoryStore final : public KeyValueStore {
  public:
    struct Event {
        enum class Kind { Write, Flush };
        Kind kind = Kind::Write;
        std::string key; // empty for a flush
        bool isBool = false;
        int32_t value = 0; // 0/1 for booleans
        bool operator==(const Event&) const = default;
    };

    bool getBool(std::string_view key, bool defaultValue = false) const override;
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
    void setBool(std::string_view key, bool value) override;
    void setInt(std::string_view key, int32_t value) override;
    // Records the flush even when it is made to fail.
    bool flush() override;

    const std::vector<Event>& events() const { return events_; }
    int flushCount() const;
    // Forgets the recorded events (not the values), e.g. after seeding a test.
    void clearEvents() { events_.clear(); }
    // Simulates a disk that refuses every flush from now on.
    void setFlushFails(bool fails) { flushFails_ = fails; }
    bool contains(std::string_view key) const { return values_.contains(key); }

  private:
    void write(std::string_view key, bool isBool, int32_t value);

    ValueMap values_;
    std::vector<Event> events_;
    bool flushFails_ = false;
};

} // namespace qm
