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
// Anything else, including an empty file, bytes after the end line or more
// than 1 MiB, is a damaged file: it is renamed aside and the store starts from
// defaults.
//
// The temporary file has a name of its own for each flush, so no file the
// store did not make is ever opened or removed. The new file keeps the old
// one's mode and, where the process may, its owner. A file without write
// permission for us is the user's to keep: it is read, never replaced.
//
// The store only ever reads, sets aside, replaces or creates a regular file.
// A link to a regular file is followed: the new file is written beside the
// link's target and renamed over it, so the link keeps working. Anything else
// at the path (folder, FIFO, device, socket, a link to one of those or to
// nothing) is refused without being opened for writing, moved or replaced.
class FileStore final : public ValueMapStore {
public:
    // Seconds since the epoch; names the aside copy of a damaged file.
    using Clock = std::time_t (*)();

    // Always gives a store; what it found at the path is in refused() and
    // problem(). A missing or damaged file gives an empty store.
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

    // The path is not a regular file nor a link to one: nothing was read and
    // nothing will ever be written.
    bool refused() const { return refused_; }
    // One line on what is wrong at the path, empty when all is well: why it is
    // refused; or that the values stay in memory because the existing file
    // cannot be read (then it is never written either) or because the place
    // cannot take a new file (then every flush still tries).
    const std::string& problem() const { return problem_; }
    // Where the damaged file found at open went; empty if none was found, or if
    // it could not be moved (then it stays, is never replaced, and problem() says so).
    const std::string& damagedFileSetAside() const { return damagedAside_; }
    // One line saying why the file found at open was damaged and where it
    // went; empty when damagedFileSetAside() is.
    const std::string& damageReport() const { return damageReport_; }
    const std::string& path() const { return path_; }

private:
    explicit FileStore(std::string path) : path_(std::move(path)) {}
    void load(Clock clock);
    void wrote(std::string_view key, bool isBool, int32_t value, bool changed) override;
    bool writeFile() const;

    std::string path_;
    std::string file_; // the regular file behind path_: path_ itself or a link's target
    std::string damagedAside_;
    std::string damageReport_;
    std::string problem_;
    bool refused_ = false;
    bool mayWrite_ = true; // false once replacing the file would lose bytes we could not keep
    bool dirty_ = false;
    bool flushFailed_ = false;
};

} // namespace qm
