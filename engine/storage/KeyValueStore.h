#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace qm {

// Booleans and 32-bit integers by string key. Reads answer from memory; only
// flush() touches the disk. Single-threaded: host callbacks from other threads
// reach it through Director::post.
//
// A key holds one type, the one last written. Reading it as the other type
// converts instead of failing: a bool key reads as int 0 or 1, an int key reads
// as bool (value != 0). The default is only for absent keys.
class KeyValueStore {
  public:
    // isBool tells which setter ran; value is 0/1 for booleans.
    using WriteObserver = std::function<void(std::string_view key, bool isBool, int32_t value)>;

    virtual ~KeyValueStore() = default;
    virtual bool getBool(std::string_view key, bool defaultValue = false) const = 0;
    virtual int32_t getInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    // Makes every earlier write durable; false when the disk refused it.
    virtual bool flush() = 0;

    // Lets a logging layer see every write, including ones that change nothing.
    void setWriteObserver(WriteObserver observer) { writeObserver_ = std::move(observer); }

  protected:
    void notifyWrite(std::string_view key, bool isBool, int32_t value) const {
        if (writeObserver_) writeObserver_(key, isBool, value);
    }

  private:
    WriteObserver writeObserver_;
};

} // namespace qm
