#pragma once

#include "engine/storage/ValueMap.h"

#include <ctime>
#include <memory>
#include <string>

namespace qm {

// The durable backend: one text file, rewritten whole on each flush that has
// something new (temp file, fsync, rename over, fsync the directory), so the
// file on disk is always one complete earlier state and never a torn one.
//
// File format, version 1 (keys are length-prefixed, so any byte may occur):
//   quillmere-store 1\n
//   b <key length> <key> 0|1\n        one line per key, sorted by key
//   i <key length> <key> <decimal>\n
//   end <record count> <fnv-1a 32 of all bytes above, 8 hex digits>\n
// Anything else, including an empty file or bytes after the end line, is a
// damaged file: it is renamed aside and the store starts from defaults.
class FileStore final : public ValueMapStore {
  public:
    // Seconds since the epoch; names the aside copy of a damaged file.
    using Clock = std::time_t (*)();

    // Never fails: a missing, unreadable or damaged file gives an empty store.
    static std::unique_ptr<FileStore> open(const std::string& path, Clock clock = nullptr);

    // Flushes what is still pending; a failure there goes unreported.
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Skips the disk when nothing changed since the last successful flush; a
    // failed flush leaves the writes pending, so the next flush tries again.
    bool flush() override;

    // Whether the last flush that went to disk failed.
    bool flushFailed() const { return flushFailed_; }
    // Where the damaged file found at open went; empty if none was found, or if
    // it could not be moved (then the next flush replaces it).
    const std::string& damagedFileSetAside() const { return damagedAside_; }
    const std::string& path() const { return path_; }

  private:
    explicit FileStore(std::string path) : path_(std::move(path)) {}
    void load(Clock clock);
    void wrote(std::string_view key, bool isBool, int32_t value, bool changed) override;
    bool writeFile() const;

    std::string path_;
    std::string damagedAside_;
    bool dirty_ = false;
    bool flushFailed_ = false;
};

} // namespace qm
