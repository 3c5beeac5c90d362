#include "engine/storage/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return "the " + what + " '" + path + "' is a link that leads to no file";
    return {};
}

} // namespace qm
