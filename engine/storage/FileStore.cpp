#include "engine/storage/FileStore.h"

#include "engine/storage/OutputFile.h"
#include "engine/storage/StoreFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr std::string_view kHeader = "quillmere-store 1\n";

// Catches torn or edited bytes, not tampering.
uint32_t fnv1a(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

} // namespace

std::string storefile::encode(const ValueMap& values) {
    std::string out(kHeader);
    for (const auto& [key, v] : values.entries()) {
        out += v.isBool ? "b " : "i ";
        out += std::to_string(key.size());
        out += ' ';
        out += key;
        out += ' ';
        out += std::to_string(v.value);
        out += '\n';
    }
    char end[48];
    std::snprintf(end, sizeof end, "end %zu %08x\n", values.entries().size(), fnv1a(out));
    return out + end;
}

namespace {

bool takeLiteral(std::string_view& s, std::string_view literal) {
    if (!s.starts_with(literal)) return false;
    s.remove_prefix(literal.size());
    return true;
}

template <class T> bool takeNumber(std::string_view& s, T& out, int base = 10) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    if (ec != std::errc() || end == s.data()) return false;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

} // namespace

std::optional<ValueMap> storefile::decode(std::string_view file) {
    std::string_view s = file;
    if (!takeLiteral(s, kHeader)) return std::nullopt;
    ValueMap values;
    size_t count = 0;
    while (!s.starts_with("end ")) {
        if (s.size() < 2 || (s[0] != 'b' && s[0] != 'i') || s[1] != ' ') return std::nullopt;
        const bool isBool = s[0] == 'b';
        s.remove_prefix(2);
        size_t keyLength = 0;
        if (!takeNumber(s, keyLength) || !takeLiteral(s, " ") || s.size() < keyLength) return std::nullopt;
        const std::string_view key = s.substr(0, keyLength);
        s.remove_prefix(keyLength);
        int32_t value = 0;
        if (!takeLiteral(s, " ") || !takeNumber(s, value) || !takeLiteral(s, "\n")) return std::nullopt;
        // The writer never produces these, so they mean the bytes were changed.
        if ((isBool && value != 0 && value != 1) || values.contains(key)) return std::nullopt;
        values.set(key, {isBool, value});
        ++count;
    }
    const std::string_view body = file.substr(0, static_cast<size_t>(s.data() - file.data()));
    s.remove_prefix(4);
    size_t storedCount = 0;
    uint32_t storedSum = 0;
    if (!takeNumber(s, storedCount) || !takeLiteral(s, " ")) return std::nullopt;
    std::string_view sum = s.substr(0, 8);
    if (sum.size() != 8 || !takeNumber(sum, storedSum, 16) || !sum.empty()) return std::nullopt;
    s.remove_prefix(8);
    if (s != "\n" || storedCount != count || storedSum != fnv1a(body)) return std::nullopt;
    return values;
}

namespace {

std::string directoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool fsyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // EINVAL: the filesystem cannot sync a directory; nothing more can be done.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// What a store path names, found without opening it: opening a FIFO blocks,
// and opening some devices has effects of its own.
struct Found {
    enum Kind { Missing, Regular, Refused, Unknown } kind = Missing;
    std::string file; // the regular file to use: the path, or the end of its links
    std::string why;  // Refused and Unknown: what to tell the user
};

Found look(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {Found::Missing, path, {}};
        // It may well exist (say, in a folder we may not search), so it is
        // not ours to replace.
        return {Found::Unknown, path, std::strerror(errno)};
    }
    if (S_ISREG(st.st_mode)) return {Found::Regular, path, {}};
    if (!S_ISLNK(st.st_mode))
        return {Found::Refused, path,
                "the store '" + path + "' is " + fileKindName(st.st_mode) + ", not a regular file"};
    // A link that ends in a regular file is used through its target, which
    // realpath() spells without any link left in it.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {Found::Refused, path,
                "the store '" + path + "' is a link that leads to no file (" + std::strerror(errno) + ")"};
    const std::string target = resolved;
    std::free(resolved);
    if (::lstat(target.c_str(), &st) != 0)
        return {Found::Refused, path, "the store '" + path + "' is a link that leads to no file"};
    if (!S_ISREG(st.st_mode))
        return {Found::Refused, path,
                "the store '" + path + "' links to '" + target + "', " + fileKindName(st.st_mode) +
                    ", not a regular file"};
    return {Found::Regular, target, {}};
}

bool isRegularOrMissing(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    return errno == ENOENT;
}

// About 170 short keys take some 8 KB; far beyond that the file is not one
// the game wrote, and reading it whole would stall the start.
constexpr size_t kMaxStoreBytes = size_t(1) << 20;

enum class ReadResult { Missing, Unreadable, NotRegular, TooLarge, Read };

ReadResult readFile(const std::string& path, std::string& out) {
    // O_NOFOLLOW and the fstat() catch a FIFO or link put in the file's place
    // since it was looked at; O_NONBLOCK keeps that FIFO from blocking us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        return errno == ELOOP ? ReadResult::NotRegular : ReadResult::Unreadable;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    if (st.st_size > off_t(kMaxStoreBytes)) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    char buffer[16384];
    ReadResult result = ReadResult::Read;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result = ReadResult::Unreadable;
            break;
        }
        // It may have grown since the fstat().
        if (out.size() + size_t(n) > kMaxStoreBytes) {
            result = ReadResult::TooLarge;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    const int readErrno = errno;
    ::close(fd);
    errno = readErrno;
    return result;
}

// Whether the user has taken the right to change the file away: no write
// bit at all (which binds even root), or none that lets us write it.
bool isReadOnly(const std::string& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

// A new temporary file beside `file`, under a name no one else uses: a file
// already at any name we try is someone else's, so it is never opened or
// removed, only passed by.
int createTemp(const std::string& file, std::string& tmp) {
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
        tmp = file + suffix;
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new file takes the old one's owner (where we may) and mode, so that
// saving never widens or narrows who may read the child's settings. False
// when there is no old file.
bool keepOwnerAndMode(int fd, const std::string& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return false;
    // Before the mode: a change of owner may clear set-id bits.
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Not ours to give away: the new file stays ours, with the old mode.
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        // The mode stays as made; the file is still whole.
    }
    return true;
}

// Whether a flush could create its file beside `file`: the folder is made if
// missing, as the flush would, and a trial file created and removed.
bool canCreateBeside(const std::string& file, std::string& why) {
    why = makeParentFolders(file);
    if (!why.empty()) return false;
    std::string tmp;
    const int fd = createTemp(file, tmp);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(tmp.c_str());
    return true;
}

// Moves the file to "<path>.damaged-<local YYYYmmdd-HHMMSS>[-N]" without ever
// replacing an earlier aside copy. Returns the new name, empty on failure.
std::string setAside(const std::string& path, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        // link() fails on an existing name where rename() would replace it.
        if (::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
        } else if (errno == EEXIST) {
            continue;
        } else {
            // No hard links here: check the name, then rename (racy only
            // against another process opening the same store).
            struct stat st;
            if (::lstat(name.c_str(), &st) == 0) continue;
            if (::rename(path.c_str(), name.c_str()) != 0) return {};
        }
        fsyncDirectory(directoryOf(path));
        return name;
    }
    return {};
}

} // namespace

std::unique_ptr<FileStore> FileStore::open(const std::string& path, Clock clock) {
    std::unique_ptr<FileStore> store(new FileStore(path));
    store->load(clock);
    return store;
}

FileStore::~FileStore() {
    flush();
}

void FileStore::load(Clock clock) {
    const std::string notSaving = "; playing without saving, the file is left as it is";
    const Found found = look(path_);
    file_ = found.file;
    if (found.kind == Found::Refused) {
        refused_ = true;
        mayWrite_ = false;
        problem_ = found.why;
        return;
    }
    if (found.kind == Found::Unknown) {
        mayWrite_ = false;
        problem_ = "cannot read the store '" + path_ + "' (" + found.why + ")" + notSaving;
        return;
    }
    if (found.kind == Found::Regular) {
        std::string bytes;
        const ReadResult read = readFile(file_, bytes);
        switch (read) {
        case ReadResult::Missing:
            break;
        case ReadResult::NotRegular:
            refused_ = true;
            mayWrite_ = false;
            problem_ = "the store '" + path_ + "' is no longer a regular file";
            return;
        case ReadResult::Unreadable:
            // Replacing it would lose the child's choices for good.
            mayWrite_ = false;
            problem_ = "cannot read the store '" + path_ + "' (" + std::strerror(errno) + ")" + notSaving;
            return;
        case ReadResult::TooLarge:
        case ReadResult::Read:
            std::optional<ValueMap> decoded;
            if (read == ReadResult::Read) decoded = storefile::decode(bytes);
            if (decoded) values_ = std::move(*decoded);
            if (isReadOnly(file_)) {
                mayWrite_ = false;
                problem_ = "the store '" + path_ + "' is read-only" +
                           (decoded ? "" : " and not a store this game can read") + notSaving;
                return;
            }
            if (decoded) break;
            damagedAside_ = setAside(file_, clock ? clock() : std::time(nullptr));
            if (damagedAside_.empty()) {
                mayWrite_ = false;
                problem_ = "cannot set the damaged store '" + path_ + "' aside" + notSaving;
                return;
            }
            damageReport_ = "the store '" + path_ + "' was damaged (" +
                            (read == ReadResult::TooLarge ? "larger than any store the game writes"
                                                          : "not a store this game can read") +
                            "); it is kept as '" + damagedAside_ + "' and the game starts afresh";
            break;
        }
    }
    // Told now rather than at some later flush; the flushes still try, and
    // succeed once the place takes files.
    std::string why;
    if (!canCreateBeside(file_, why))
        problem_ = "cannot save the store '" + path_ + "' (" + why + "); playing without saving";
}

void FileStore::wrote(std::string_view, bool, int32_t, bool changed) {
    if (changed) dirty_ = true;
}

bool FileStore::flush() {
    if (!dirty_) return true;
    flushFailed_ = !writeFile();
    dirty_ = flushFailed_;
    return !flushFailed_;
}

bool FileStore::writeFile() const {
    if (!mayWrite_) return false;
    const std::string dir = directoryOf(file_);
    makeParentFolders(file_); // a missing folder shows up as the open() failure below
    std::string tmp;
    const int fd = createTemp(file_, tmp);
    if (fd < 0) return false;
    // A store that replaces a damaged one takes over what the user chose for it.
    if (!keepOwnerAndMode(fd, file_) && !damagedAside_.empty()) keepOwnerAndMode(fd, damagedAside_);
    bool ok = writeAll(fd, storefile::encode(values_)) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // Whatever took the file's place since open is not ours to replace.
    ok = ok && isRegularOrMissing(file_) && ::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is only reachable after a crash once its directory entry is on disk.
    return fsyncDirectory(dir);
}

} // namespace qm
