#pragma once

#include "engine/storage/ValueMap.h"

#include <string>
#include <vector>

namespace qm {

// In-memory backend for scene tests. Keeps every write and flush as one
// ordered event list, so a test can assert that a flush follows each write.
class MemoryStore final : public ValueMapStore {
  public:
    struct Event {
        enum class Kind { Write, Flush };
        Kind kind = Kind::Write;
        std::string key; // empty for a flush
        bool isBool = false;
        int32_t value = 0; // 0/1 for booleans
        bool operator==(const Event&) const = default;
    };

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
    void wrote(std::string_view key, bool isBool, int32_t value, bool changed) override;

    std::vector<Event> events_;
    bool flushFails_ = false;
};

} // namespace qm
