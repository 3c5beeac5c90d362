// What the store does with a path that is not simply a file of its own: it
// refuses special files (and links to them) without touching them, uses a
// link to a regular file through its target, never replaces a file it could
// not read, and says when the place cannot take its file.
#include "engine/storage/FileStore.h"
#include "engine/storage/OutputFile.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

// What is at a path, links not followed: enough to tell that nothing
// replaced, moved or rewrote it.
struct Shape {
    mode_t type = 0;
    dev_t device = 0;
    ino_t inode = 0;
    dev_t rdev = 0;
    std::string linkTarget;
    bool operator==(const Shape&) const = default;
    friend void PrintTo(const Shape& s, std::ostream* os) {
        *os << "type " << std::oct << s.type << std::dec << ", inode " << s.inode << ", rdev " << s.rdev
            << ", link '" << s.linkTarget << "'";
    }
};

Shape shapeOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};
    Shape s{st.st_mode & S_IFMT, st.st_dev, st.st_ino, st.st_rdev, {}};
    if (S_ISLNK(st.st_mode)) s.linkTarget = fs::read_symlink(path).string();
    return s;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.insert(entry.path().lexically_relative(dir).string());
    return names;
}

std::string validStoreBytes(int32_t temp) {
    test::ScratchDir dir;
    auto store = FileStore::open(dir.file("store"));
    store->setInt("temp", temp);
    store->setBool("PrincessMakeUp_Item_lock[3][4]", true);
    store->flush();
    return readBytes(dir.file("store"));
}

void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

// Opens the FIFO's other end for as long as the test runs, so that a store
// that wrongly opens the FIFO gets an empty read instead of hanging the
// suite. Its own open never blocks and, finding no reader, does nothing.
class FifoWriter {
public:
    explicit FifoWriter(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              while (!done_) {
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~FifoWriter() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

struct Special {
    std::string name;
    // Makes the thing at `path` in the scratch folder; returns where a FIFO
    // that the path leads to lives, if any.
    std::function<std::string(const test::ScratchDir&, const std::string& path)> make;
};

const std::vector<Special> kSpecials = {
    {"folder", [](auto&, const std::string& p) { return fs::create_directory(p), std::string(); }},
    {"FIFO", [](auto&, const std::string& p) { return ::mkfifo(p.c_str(), 0644), p; }},
    {"socket", [](auto&, const std::string& p) { return makeSocket(p), std::string(); }},
    // The link is ours; the device it names is only ever looked at.
    {"link to a device",
     [](auto&, const std::string& p) { return fs::create_symlink("/dev/null", p), std::string(); }},
    {"link to a folder",
     [](const test::ScratchDir& d, const std::string& p) {
         fs::create_directory(d.file("target"));
         return fs::create_symlink("target", p), std::string();
     }},
    {"link to a FIFO",
     [](const test::ScratchDir& d, const std::string& p) {
         ::mkfifo(d.file("target").c_str(), 0644);
         return fs::create_symlink("target", p), d.file("target");
     }},
    {"link to nothing",
     [](auto&, const std::string& p) { return fs::create_symlink("missing", p), std::string(); }},
    {"link to itself",
     [](auto&, const std::string& p) { return fs::create_symlink("store", p), std::string(); }},
};

TEST(FileStorePathTest, SpecialFilesAndLinksToThemAreRefusedAndLeftExactlyAsTheyWere) {
    const Shape devNull = shapeOf("/dev/null");
    ASSERT_EQ(devNull.type, S_IFCHR);
    for (const Special& special : kSpecials) {
        SCOPED_TRACE(special.name);
        test::ScratchDir dir;
        const std::string path = dir.file("store");
        const std::string fifo = special.make(dir, path);
        const Shape before = shapeOf(path);
        const Shape targetBefore = shapeOf(dir.file("target"));
        const std::set<std::string> namesBefore = namesIn(dir.path());
        {
            std::unique_ptr<FifoWriter> writer;
            if (!fifo.empty()) writer = std::make_unique<FifoWriter>(fifo);
            auto store = FileStore::open(path);
            EXPECT_TRUE(store->refused());
            EXPECT_NE(store->problem().find("'" + path + "'"), std::string::npos) << store->problem();
            EXPECT_EQ(store->problem().find('\n'), std::string::npos) << store->problem();
            store->setInt("temp", 1);
            EXPECT_FALSE(store->flush());
            EXPECT_EQ(store->getInt("temp"), 1) << "memory still answers";
        } // the destructor's flush must not write either
        EXPECT_EQ(shapeOf(path), before);
        EXPECT_EQ(shapeOf(dir.file("target")), targetBefore);
        EXPECT_EQ(namesIn(dir.path()), namesBefore);
    }
    EXPECT_EQ(shapeOf("/dev/null"), devNull);
}

TEST(FileStorePathTest, ALinkToARegularFileIsReadAndReplacedThroughItsTargetAndStaysALink) {
    test::ScratchDir dir;
    fs::create_directories(dir.path() / "home");
    fs::create_directories(dir.path() / "dotfiles");
    const std::string link = dir.file("home/store");
    const std::string target = dir.file("dotfiles/store");
    fs::create_symlink("../dotfiles/store", link);
    writeBytes(target, validStoreBytes(7));

    auto store = FileStore::open(link);
    EXPECT_FALSE(store->refused());
    EXPECT_EQ(store->problem(), "");
    EXPECT_EQ(store->getInt("temp"), 7);
    store->setInt("temp", 8);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(shapeOf(link).linkTarget, "../dotfiles/store");
    EXPECT_EQ(FileStore::open(target)->getInt("temp"), 8);
    EXPECT_EQ(namesIn(dir.path()),
              (std::set<std::string>{"home", "home/store", "dotfiles", "dotfiles/store"}));

    // A damaged target is set aside beside itself; the link then leads to the new file.
    writeBytes(target, "torn");
    auto reopened = FileStore::open(link);
    const std::string aside = reopened->damagedFileSetAside();
    EXPECT_EQ(fs::path(aside).parent_path(), dir.path() / "dotfiles");
    EXPECT_EQ(readBytes(aside), "torn");
    reopened->setInt("temp", 9);
    ASSERT_TRUE(reopened->flush());
    EXPECT_EQ(shapeOf(link).linkTarget, "../dotfiles/store");
    EXPECT_EQ(FileStore::open(link)->getInt("temp"), 9);
}

// Permission bits bind everyone but root. Runs body where they bind: in this
// process, or, as root, in a child that has become nobody (its failures come
// back through its exit status). body returns false if the bits do not bind
// even there; then, as when root cannot become nobody, the caller skips.
bool whereBitsBind(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    constexpr int kCannot = 77;
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kCannot);
        if (!body()) ::_exit(kCannot);
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannot) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed as nobody (see above)";
    return true;
}

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owner&) const = default;
    friend void PrintTo(const Owner& o, std::ostream* os) {
        *os << "uid " << o.uid << ", gid " << o.gid << ", mode " << std::oct << o.mode;
    }
};

Owner ownerOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

// The files beside the store that it did not make, its mode and owner, what
// it finds too large or damaged, and why an output file cannot be written:
// each case sets its files up, runs the store or the writer, and checks.
TEST(FileStorePathTest, FilesTheStoreDidNotMakeAreKeptAndEveryProblemIsSaidWithItsCause) {
    struct Case {
        std::string name;
        bool asNobody; // run where permission bits bind
        std::function<void(const test::ScratchDir&)> run;
    };
    const std::string bytes = validStoreBytes(1);
    const Case cases[] = {
        {"files at the old temporary name are someone else's", false,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("store");
             writeBytes(path, bytes);
             writeBytes(path + ".tmp", "the user's own notes");
             fs::create_symlink("elsewhere", path + ".tmp-link");
             const Shape before = shapeOf(path + ".tmp");
             auto store = FileStore::open(path);
             EXPECT_EQ(store->problem(), "");
             store->setInt("temp", 2);
             ASSERT_TRUE(store->flush());
             EXPECT_EQ(FileStore::open(path)->getInt("temp"), 2);
             EXPECT_EQ(readBytes(path + ".tmp"), "the user's own notes");
             EXPECT_EQ(shapeOf(path + ".tmp"), before);
             EXPECT_FALSE(fs::exists(dir.file("elsewhere")));
             EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"store", "store.tmp", "store.tmp-link"}));
         }},
        // No write bit binds even root, so this runs as whoever we are.
        {"a read-only store is read and never replaced", false,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("store");
             writeBytes(path, bytes);
             ::chmod(path.c_str(), 0444);
             const Shape before = shapeOf(path);
             const Owner owner = ownerOf(path);
             auto store = FileStore::open(path);
             EXPECT_EQ(store->getInt("temp"), 1);
             EXPECT_NE(store->problem().find("the store '" + path + "' is read-only"), std::string::npos)
                 << store->problem();
             store->setInt("temp", 2);
             EXPECT_FALSE(store->flush());
             EXPECT_EQ(store->getInt("temp"), 2) << "memory still answers";
             store.reset();
             EXPECT_EQ(readBytes(path), bytes);
             EXPECT_EQ(shapeOf(path), before);
             EXPECT_EQ(ownerOf(path), owner);
             EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"store"});
         }},
        {"someone else's store that we may not write is read and never replaced", true,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("store");
             if (::access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "the file is ours";
             auto store = FileStore::open(path);
             EXPECT_EQ(store->getInt("temp"), 1);
             EXPECT_NE(store->problem().find("is read-only"), std::string::npos) << store->problem();
             store->setInt("temp", 2);
             EXPECT_FALSE(store->flush());
             EXPECT_EQ(readBytes(path), bytes);
         }},
        {"a replaced store keeps its mode and owner", false,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("store");
             writeBytes(path, bytes);
             ::chmod(path.c_str(), 0640);
             // As root, a file of another user's: the new one must stay theirs.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(path.c_str(), 65534, 65534), 0);
             }
             const Owner owner = ownerOf(path);
             auto store = FileStore::open(path);
             EXPECT_EQ(store->problem(), "");
             store->setInt("temp", 2);
             ASSERT_TRUE(store->flush());
             EXPECT_EQ(ownerOf(path), owner);
             EXPECT_EQ(FileStore::open(path)->getInt("temp"), 2);
         }},
        {"a huge store is set aside unread", false,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("store");
             writeBytes(path, bytes);
             ::chmod(path.c_str(), 0600);
             // Sparse: a gigabyte that takes no room, and would take seconds to read.
             fs::resize_file(path, std::uintmax_t(1) << 30);
             auto store = FileStore::open(path);
             const std::string aside = store->damagedFileSetAside();
             ASSERT_NE(aside, "");
             EXPECT_EQ(fs::file_size(aside), std::uintmax_t(1) << 30);
             EXPECT_EQ(store->getInt("temp"), 0) << "nothing of it was taken";
             EXPECT_NE(store->damageReport().find("larger than"), std::string::npos) << store->damageReport();
             store->setInt("temp", 2);
             EXPECT_TRUE(store->flush());
             EXPECT_EQ(ownerOf(path).mode, 0600u) << "the new store keeps what the user chose";
         }},
        {"a damaged store is said once, naming where it went", false,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("store");
             writeBytes(path, bytes.substr(0, bytes.size() / 2));
             auto store = FileStore::open(path);
             const std::string report = store->damageReport();
             ASSERT_NE(store->damagedFileSetAside(), "");
             EXPECT_NE(report.find("'" + path + "'"), std::string::npos) << report;
             EXPECT_NE(report.find("'" + store->damagedFileSetAside() + "'"), std::string::npos) << report;
             EXPECT_EQ(report.find('\n'), std::string::npos) << report;
             EXPECT_EQ(store->problem(), "");
             EXPECT_EQ(FileStore::open(path)->damageReport(), "") << "said by the start that found it only";
         }},
        {"an output file's missing folders are made", false,
         [&](const test::ScratchDir& dir) {
             const std::string path = dir.file("new/deeper/run.jsonl");
             EXPECT_EQ(prepareOutputFile(path, "log file"), "");
             EXPECT_TRUE(fs::is_regular_file(path));
         }},
        {"an output file that cannot be written says why", false,
         [&](const test::ScratchDir& dir) {
             writeBytes(dir.file("plain"), "x");
             fs::create_symlink("loop", dir.file("loop"));
             const std::pair<std::string, int> causes[] = {
                 {dir.file("plain/run.jsonl"), ENOTDIR},
                 {dir.file(std::string(300, 'n')), ENAMETOOLONG},
                 {dir.file("loop"), ELOOP},
             };
             for (const auto& [path, err] : causes) {
                 const std::string why = prepareOutputFile(path, "log file");
                 EXPECT_NE(why.find("the log file '" + path + "'"), std::string::npos) << why;
                 EXPECT_NE(why.find(std::strerror(err)), std::string::npos) << why;
             }
         }},
        {"an output file in a folder we may not write says why", true,
         [&](const test::ScratchDir& dir) {
             for (const std::string& path :
                  {dir.file("locked/run.jsonl"), dir.file("locked/sub/run.jsonl")}) {
                 const std::string why = prepareOutputFile(path, "screenshot");
                 EXPECT_NE(why.find(std::strerror(EACCES)), std::string::npos) << why;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        if (!c.asNobody) {
            c.run(dir);
            continue;
        }
        // Made by us, then opened to the child only as far as the case needs.
        writeBytes(dir.file("store"), bytes);
        fs::create_directory(dir.file("locked"));
        ::chmod(dir.file("locked").c_str(), 0555);
        ::chmod(dir.path().c_str(), 0777);
        const bool ran = whereBitsBind([&] {
            if (::access(dir.file("locked").c_str(), W_OK) == 0) return false;
            c.run(dir);
            return true;
        });
        ::chmod(dir.file("locked").c_str(), 0755);
        if (!ran) std::printf("skipped '%s': root cannot become nobody\n", c.name.c_str());
    }
}

TEST(FileStorePathTest, AFileThatCannotBeReadIsNeverReplacedAndTheValuesStayInMemory) {
    struct Case {
        std::string name;
        std::string store;
        std::string locked; // given no permissions at all
    };
    const Case cases[] = {
        {"file without read permission", "store", "store"},
        // Whether the file is there cannot even be told.
        {"folder that may not be searched", "sub/store", "sub"},
    };
    const std::string bytes = validStoreBytes(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        const std::string path = dir.file(c.store);
        fs::create_directories(fs::path(path).parent_path());
        writeBytes(path, bytes);
        const Shape before = shapeOf(path);
        const std::set<std::string> names = namesIn(dir.path());
        ::chmod(dir.file(c.locked).c_str(), 0);
        // Anyone may write the folder, so only the store's own rule keeps the file.
        ::chmod(dir.path().c_str(), 0777);
        const bool ran = whereBitsBind([&] {
            if (::access(path.c_str(), R_OK) == 0) return false;
            auto store = FileStore::open(path);
            EXPECT_FALSE(store->refused());
            EXPECT_NE(store->problem().find("cannot read the store '" + path + "'"), std::string::npos)
                << store->problem();
            EXPECT_EQ(store->getInt("temp"), 0) << "nothing was read";
            store->setInt("temp", 1);
            store->setInt("set_language", 3);
            EXPECT_FALSE(store->flush());
            EXPECT_EQ(store->getInt("set_language"), 3);
            return true;
        });
        ::chmod(dir.file(c.locked).c_str(), 0700);
        if (!ran) GTEST_SKIP() << "running as root, which reads any file, and cannot become nobody";
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(shapeOf(path), before) << "not replaced by a copy either";
        EXPECT_EQ(namesIn(dir.path()), names) << "no temp file, no aside copy";
    }
}

TEST(FileStorePathTest, AReadOnlyFolderIsSaidAtOpenAndTheValuesStayInMemory) {
    struct Case {
        std::string name;
        std::string store; // inside the read-only folder
        bool existing;
    };
    const Case cases[] = {
        {"existing file", "store", true},
        {"new file", "store", false},
        {"under a folder still to make", "sub/store", false},
    };
    const std::string bytes = validStoreBytes(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        const std::string path = dir.file(c.store);
        if (c.existing) {
            writeBytes(path, bytes);
            // Only the folder stops the save: the file itself is anyone's to change.
            ::chmod(path.c_str(), 0666);
        }
        ::chmod(dir.path().c_str(), 0555);
        const bool ran = whereBitsBind([&] {
            if (::access(dir.path().c_str(), W_OK) == 0) return false;
            auto store = FileStore::open(path);
            EXPECT_FALSE(store->refused());
            EXPECT_NE(store->problem().find("cannot save the store '" + path + "'"), std::string::npos)
                << store->problem();
            EXPECT_EQ(store->getInt("temp"), c.existing ? 1 : 0);
            EXPECT_EQ(store->getBool("PrincessMakeUp_Item_lock[3][4]"), c.existing);
            store->setInt("set_language", 4);
            EXPECT_FALSE(store->flush());
            EXPECT_EQ(store->getInt("set_language"), 4);
            return true;
        });
        ::chmod(dir.path().c_str(), 0755);
        if (!ran) GTEST_SKIP() << "running as root, which writes any folder, and cannot become nobody";
        EXPECT_EQ(namesIn(dir.path()), c.existing ? std::set<std::string>{"store"} : std::set<std::string>{});
        if (c.existing) {
            EXPECT_EQ(readBytes(path), bytes);
        }
    }
}

} // namespace
} // namespace qm
