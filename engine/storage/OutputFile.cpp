/*
 * Checks what lies at a path, then creates or empties the file there. Preparing runs in a fixed
 * order: refuse by file type, make the folders, open with truncation, close. Results come back as
 * text in which an empty string means success, so a caller tests for emptiness and can show the
 * rest as it is.
 */
#include "engine/storage/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

const char* fileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

std::string outputFileProblem(const std::string& path, const std::string& what) {
    struct stat st;
    // stat() follows links and never opens the file, so a FIFO cannot block it.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return {};
        return "the " + what + " '" + path + "' is " + fileKindName(st.st_mode) + ", not a regular file";
    }
    if (errno != ENOENT) return {}; // the writer reports what stops it
    // stat() gives ENOENT both when nothing is there and when a link's target is missing; lstat()
    // looks at the link itself and tells the two apart.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return "the " + what + " '" + path + "' is a link that leads to no file";
    return {};
}

std::string cannotWrite(const std::string& path, const std::string& what, int err) {
    return "cannot write the " + what + " '" + path + "' (" + std::strerror(err) + ")";
}

std::string makeParentFolders(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "game.log" has an empty parent, so there is no folder to make.
    if (parent.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    return ec ? ec.message() : std::string();
}

std::string prepareOutputFile(const std::string& path, const std::string& what) {
    if (std::string why = outputFileProblem(path, what); !why.empty()) return why;
    // A failure here does not stop the work: the open below decides, and this reason is used only
    // if that fails with ENOENT.
    const std::string folderWhy = makeParentFolders(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int err = errno;
        // The folder that could not be made says more than the missing entry.
        if (err == ENOENT && !folderWhy.empty())
            return "cannot write the " + what + " '" + path + "': cannot make its folder (" + folderWhy + ")";
        return cannotWrite(path, what, err);
    }
    ::close(fd);
    return {};
}

} // namespace qm
