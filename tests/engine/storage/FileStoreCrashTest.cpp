// Kills a process in the middle of the first-run block (all of its writes,
// then one flush) and of the later writes that change those values (each
// flushed), at many points, and checks that the file read back holds exactly
// the state of the last completed flush (or of the one in flight) and was
// never left damaged: after a kill inside the block it holds none of it.
//
// 40 kill points by default; QM_STORE_KILL_POINTS=500 for the long run.
#include "engine/storage/FileStore.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
    bool flushAfter = true;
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
    for (Step& step : steps)
        step.flushAfter = false;
    steps.back().flushAfter = true;
    return steps;
}

// What a game writes after the first run: unlocks, counters, settings
// toggled back and forth, over keys the first run made and new ones.
std::vector<Step> laterSteps(const std::vector<Step>& firstRun) {
    std::vector<Step> steps;
    std::mt19937 random(7);
    for (int n = 0; n < 120; ++n) {
        const Step& old = firstRun[random() % firstRun.size()];
        if (n % 3 == 0)
            steps.push_back({"Stars_" + std::to_string(n % 7), false, int32_t(random() % 100000) - 50000});
        else
            steps.push_back({old.key, old.isBool, old.isBool ? 1 - old.value : old.value + n});
    }
    return steps;
}

using State = std::map<std::string, int32_t>;

// The values after the first count steps.
State stateAfter(const std::vector<Step>& steps, int count) {
    State s;
    for (int n = 0; n < count; ++n)
        s[steps[n].key] = steps[n].value;
    return s;
}

// Keys of want whose value the store does not hold, plus keys it holds that
// want lacks.
int differences(const FileStore& store, const State& want, const std::vector<Step>& steps) {
    int lost = 0;
    for (const Step& st : steps) {
        auto it = want.find(st.key);
        const bool present = store.getInt(st.key, -99999999) != -99999999;
        if (it == want.end() ? present : store.getInt(st.key, -99999999) != it->second) ++lost;
    }
    return lost;
}

int killPoints() {
    const char* env = std::getenv("QM_STORE_KILL_POINTS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 40;
}

// Child side: never returns. Reports the index of the step each completed
// flush ended.
[[noreturn]] void runSteps(const std::string& path, const std::vector<Step>& steps, int reportFd) {
    auto store = FileStore::open(path);
    for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
        const Step& s = steps[n];
        if (s.isBool)
            store->setBool(s.key, s.value != 0);
        else
            store->setInt(s.key, s.value);
        if (!s.flushAfter) continue;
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
    std::vector<Step> steps = firstRunSteps();
    ASSERT_EQ(steps.size(), 162u);
    const std::vector<Step> later = laterSteps(steps);
    steps.insert(steps.end(), later.begin(), later.end());
    std::vector<int> flushPoints;
    for (int n = 0; n < static_cast<int>(steps.size()); ++n)
        if (steps[n].flushAfter) flushPoints.push_back(n);
    std::mt19937 random(20240611);
    const int runs = killPoints();
    int lostValues = 0, inFlightKept = 0, blockKills = 0, blockUndone = 0;
    for (int run = 0; run < runs; ++run) {
        // Wait for a random number of reports, then a random few microseconds,
        // so the kills spread over the whole sequence and land inside flushes.
        // A quarter of the kills aim at the first-run block (from the child's
        // start), the rest at any later flush.
        const int killAfter =
            run % 4 == 0
                ? -1
                : flushPoints[std::uniform_int_distribution<size_t>(0, flushPoints.size() - 1)(random)];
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
        // Each report names the step the next flush point after the last one.
        auto nextFlushEnd = [&](int after) {
            int n = after + 1;
            while (n < static_cast<int>(steps.size()) && !steps[n].flushAfter)
                ++n;
            return n;
        };
        while (last < killAfter && readIndex(fds[0], index)) {
            ordered = ordered && index == nextFlushEnd(last);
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
            ordered = ordered && index == nextFlushEnd(last);
            last = index;
        }
        ::close(fds[0]);
        EXPECT_TRUE(ordered);

        auto store = FileStore::open(path);
        EXPECT_TRUE(store->damagedFileSetAside().empty());
        // Every step up to the last report was flushed; those up to the next
        // flush point may have been flushed without being reported; none later
        // was even written. So the file is one of two whole states, never a mix.
        const int reported = differences(*store, stateAfter(steps, last + 1), steps);
        const int next = nextFlushEnd(last);
        const int inFlight = next < static_cast<int>(steps.size())
                                 ? differences(*store, stateAfter(steps, next + 1), steps)
                                 : reported;
        EXPECT_TRUE(reported == 0 || inFlight == 0)
            << reported << " values differ from the last reported flush, " << inFlight << " from the next";
        if (last == -1) {
            ++blockKills;
            blockUndone += reported == 0;
        }
        lostValues += std::min(reported, inFlight);
        inFlightKept += reported != 0 && inFlight == 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        if (HasFailure()) break; // one failing run tells the story
    }
    std::printf(
        "store kill test: %d kill points over %zu writes, %d values lost, %d unreported flushes kept; "
        "%d kills before the first-run block was reported, %d of them left none of it\n",
        runs, steps.size(), lostValues, inFlightKept, blockKills, blockUndone);
}

} // namespace
} // namespace qm
