// Start-up: launch to first drawn frame, the first-run block of store
// writes, and the store reads a scene makes while it builds.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/Director.h"
#include "engine/render/gl/GlContext.h"
#include "engine/storage/FileStore.h"
#include "game/app/GameApplication.h"
#include "game/state/GameState.h"
#include "platform/Runtime.h"

#include <GLES2/gl2.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace {

qm::platform::Options launchOptions(const std::string& storePath) {
    qm::platform::Options o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.storePath = storePath;
    o.language = "en";
    o.seed = 1;
    o.host = qm::platform::HostKind::Script;
    o.assetsDir = QM_SOURCE_ASSETS;
    return o;
}

// From nothing to the first frame's pixels: services, GL context, music,
// first-run defaults (when firstRun), the title scene and its first frame.
void BM_FirstFrame(benchmark::State& state, bool firstRun) {
    const std::string relaunchStore = tempDir("relaunch") + "/store";
    if (!firstRun) {
        // A store the first run has already filled.
        auto s = qm::FileStore::open(relaunchStore);
        GameApplication::writeFirstRunDefaults(*s);
    }
    bool gl = false;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string store = firstRun ? tempDir("first") + "/store" : relaunchStore;
        state.ResumeTiming();
        {
            qm::platform::Runtime runtime(launchOptions(store));
            auto makeView = [&runtime](const std::string&, const qm::GLContextAttrs&) {
                runtime.useGl(qm::GlContext::createHeadless(kWidth, kHeight));
                return true;
            };
            std::string error;
            if (!runtime.launch(makeView, &error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            runtime.stepIfAnimating(kFrameSec);
            gl = runtime.glContext() != nullptr;
            if (gl) glFinish();
            state.PauseTiming(); // tear-down is not start-up
        }
        state.ResumeTiming();
    }
    state.SetLabel(gl ? "gl" : "null (no GL context)");
}

// 162 writes, each flushed to disk at once (temp file, fsync, rename, fsync
// of the folder), into a store in a temporary folder.
void BM_FirstRunBlock(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = qm::FileStore::open(tempDir("block") + "/store");
        state.ResumeTiming();
        GameApplication::writeFirstRunDefaults(*store);
        benchmark::DoNotOptimize(store->flushFailed());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

std::unique_ptr<qm::FileStore> filledStore() {
    auto s = qm::FileStore::open(tempDir("reads") + "/store");
    GameApplication::writeFirstRunDefaults(*s);
    return s;
}

// 90 lock keys read the way a scene does: through the game's key helper,
// which formats into a buffer of its own (no heap, no printf).
void BM_KeyReads90(benchmark::State& state) {
    auto store = filledStore();
    uint64_t allocs = allocationCount();
    for (auto _ : state) {
        int unlocked = 0;
        for (int i = 1; i <= keys::MakeUpCategories; ++i)
            for (int j = 1; j <= keys::ItemsPerCategory; ++j)
                unlocked += store->getBool(keys::makeUpItemLockKey(i, j).view(), false);
        benchmark::DoNotOptimize(unlocked);
    }
    state.counters["allocs"] = double(allocationCount() - allocs) / double(state.iterations());
}

// The lookups alone, keys formatted beforehand: what the store itself costs.
void BM_KeyLookups90(benchmark::State& state) {
    auto store = filledStore();
    std::vector<std::string> keyList;
    for (int i = 1; i <= keys::MakeUpCategories; ++i)
        for (int j = 1; j <= keys::ItemsPerCategory; ++j)
            keyList.push_back(keys::makeUpItemLock(i, j));
    for (auto _ : state) {
        int unlocked = 0;
        for (const std::string& k : keyList)
            unlocked += store->getBool(k, false);
        benchmark::DoNotOptimize(unlocked);
    }
}

#ifdef QM_BENCH_PROGRAM
// From exec of the program to its first frame's pixels, as a user sees it:
// the loader, the libraries' own start-up and the driver's included, which
// the in-process rows leave out. The child notes when its first frame ended
// on the monotonic clock every process shares; its tear-down is not timed.
void BM_ExecFirstFrame(benchmark::State& state, const char* scene, bool firstRun) {
    const std::string dir = tempDir("exec");
    const std::string relaunchStore = dir + "/relaunch-store";
    if (!firstRun) GameApplication::writeFirstRunDefaults(*qm::FileStore::open(relaunchStore));
    const std::string script = dir + "/one-frame.txt", frames = dir + "/frames.json";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("wait 0.01\n", f); // one frame
        std::fclose(f);
    }
    int run = 0;
    for (auto _ : state) {
        const std::string store = firstRun ? dir + "/first-" + std::to_string(run++) : relaunchStore;
        std::vector<std::string> args = {
            QM_BENCH_PROGRAM, "--headless", "--size",   "1024x768", "--seed",   "1",   "--lang", "en",
            "--store",        store,        "--script", script,     "--frames", frames};
        if (*scene) args.insert(args.end(), {"--scene", scene});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&io);
        int status = 0;
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not play its one frame");
            return;
        }
        std::ifstream in(frames);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        const int64_t endNs = j.is_object() ? j.value("firstFrameEnd_ns", int64_t(-1)) : -1;
        if (endNs < 0) {
            state.SkipWithError("no first frame in the frames file");
            return;
        }
        const int64_t startNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
        state.SetIterationTime(double(endNs - startNs) * 1e-9);
    }
}
#endif

} // namespace

void registerStartupBenchmarks() {
#ifdef QM_BENCH_PROGRAM
    for (bool firstRun : {true, false})
        for (const char* scene : {"", "LevelScreen"})
            benchmark::RegisterBenchmark(("Startup/Exec/" + std::string(*scene ? "picker" : "title") +
                                          (firstRun ? "/firstRun" : "/relaunch"))
                                             .c_str(),
                                         BM_ExecFirstFrame, scene, firstRun)
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
#endif
    benchmark::RegisterBenchmark("Startup/FirstFrame/firstRun", BM_FirstFrame, true)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/FirstFrame/relaunch", BM_FirstFrame, false)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Store/FirstRunBlock162", BM_FirstRunBlock)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Store/KeyReads90", BM_KeyReads90)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Store/KeyReads90/lookupsOnly", BM_KeyLookups90)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace bench
