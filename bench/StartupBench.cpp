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

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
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

} // namespace

void registerStartupBenchmarks() {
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
