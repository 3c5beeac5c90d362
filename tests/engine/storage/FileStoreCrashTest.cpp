// Kills a process in the middle of the first-run write pattern, at many
// points, and checks that every flush it completed survived and that the file
// was never left damaged.
#include "engine/storage/FileStore.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {
namespace {

struct Step {
    std::string key;
    bool isBool;
    int32_t value;
};

// The first-run block, with alternating values so that a lost write reads
// differently from the value it should have.
std::vector<Step> firstRunSteps() {
    std::vector<Step> steps = {{"temp", false, 1}, {"Is_App_Rated", true, 0}};
    char key[64];
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 10; ++j) {
            std::snprintf(key, sizeof key, "PrincessMakeUp_Item_lock[%d][%d]", i, j);
            steps.push_back({key, true, (i + j) % 2});
        }
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 10; ++j) {
            std::snprintf(key, sizeof key, "PrincessDressUp_Item_lock[%d][%d]", i, j);
            steps.push_back({key, true, (i + j + 1) % 2});
        }
    return steps;
}

// Child side: never returns. Reports the index of each completed flush.
[[noreturn]] void runSteps(const std::string& path, const std::vector<Step>& steps, int reportFd) {
    auto store = FileStore::open(path);
    for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
        const Step& s = steps[n];
        if (s.isBool)
            store->setBool(s.key, s.value != 0);
        else
            store->setInt(s.key, s.value);
        if (!store->flush()) _exit(2);
        if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
    _exit(0);
}

bool readIndex(int fd, int& index) {
    for (;;) {
        const ssize_t got = ::read(fd, &index, sizeof index);
        if (got == sizeof index) return true;
        if (got < 0 && errno == EINTR) continue;
        return false; // EOF: the child is gone
    }
}

TEST(FileStoreCrashTest, KilledWriterLosesNoCompletedFlushAndNeverDamagesTheFile) {
    const std::vector<Step> steps = firstRunSteps();
    ASSERT_EQ(steps.size(), 162u);
    std::mt19937 random(20240611);
    const int runs = 40;
    for (int run = 0; run < runs; ++run) {
        // Wait for a random number of reports, then a random few microseconds,
        // so the kills spread over the whole sequence and land inside flushes.
        const int killAfter =
            std::uniform_int_distribution<int>(-1, static_cast<int>(steps.size()) - 1)(random);
        const int delayUs = std::uniform_int_distribution<int>(0, 3000)(random);
        SCOPED_TRACE(testing::Message()
                     << "run " << run << ": kill " << delayUs << " us after report " << killAfter);
        test::ScratchDir dir;
        const std::string path = dir.file("store.txt");

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runSteps(path, steps, fds[1]);
        }
        ::close(fds[1]);

        int last = -1;
        int index = 0;
        bool ordered = true;
        while (last < killAfter && readIndex(fds[0], index)) {
            ordered = ordered && index == last + 1;
            last = index;
        }
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a flush failed in the child";
        }
        while (readIndex(fds[0], index)) {
            ordered = ordered && index == last + 1;
            last = index;
        }
        ::close(fds[0]);
        EXPECT_TRUE(ordered);

        auto store = FileStore::open(path);
        EXPECT_TRUE(store->damagedFileSetAside().empty());
        // Steps up to the last report were flushed; the one after may have been
        // flushed without being reported; none later was even written.
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            const Step& s = steps[n];
            const bool present = store->getInt(s.key, -1) != -1;
            if (n <= last) {
                EXPECT_EQ(store->getInt(s.key, -1), s.value) << s.key;
            } else if (n == last + 1) {
                if (present) {
                    EXPECT_EQ(store->getInt(s.key), s.value) << s.key;
                }
            } else {
                EXPECT_FALSE(present) << s.key;
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        if (HasFailure()) break; // one failing run tells the story
    }
}

} // namespace
} // namespace qm
