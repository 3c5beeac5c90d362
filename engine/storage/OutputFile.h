#pragma once
// The files the game writes besides its store (its log, its screenshots, its
// scene dumps) follow the store's rule: only a regular file is written, or
// one made new, with the folders it lies in. A folder, FIFO, device or socket
// at the path, or a link to one or to nothing, is refused before anything
// opens it: a FIFO would block the game, a device would take the bytes.

#include <string>
#include <sys/types.h>

namespace qm {

// Empty when `path` may be written (nothing there, a regular file, or a link
// to one); else one line on why not, naming the file as `what` (say "log file").
std::string outputFileProblem(const std::string& path, const std::string& what);

// Refuses what outputFileProblem refuses, makes the missing folders and
// creates (or empties) the file, so that whoever writes it next finds it
// there. Empty on success, else one line naming the file and the cause.
std::string prepareOutputFile(const std::string& path, const std::string& what);

// "cannot write the <what> '<path>' (<the cause err names>)".
std::string cannotWrite(const std::string& path, const std::string& what, int err);

// Makes the missing folders `path` lies in; empty on success, else the cause.
std::string makeParentFolders(const std::string& path);

// "a folder", "a FIFO", "a socket", "a device" or "a special file".
const char* fileKindName(mode_t mode);

} // namespace qm
