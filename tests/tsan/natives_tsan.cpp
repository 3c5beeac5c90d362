// The game plays scripts while five host threads call the five natives the
// whole time, as a host activity may: under ThreadSanitizer any unsynchronised
// touch of game state from those calls is reported.
//
//   tsan_natives STORE_DIR SCRIPT...
//
// Each script runs in a fresh game on the null renderer. The host threads run
// from before the game is made until after it is gone: a host may call while
// the game starts or ends, and such a call must then do nothing.
#include "engine/core/Director.h"
#include "game/state/HostNatives.h"
#include "platform/Options.h"
#include "platform/Runtime.h"
#include "platform/ScriptRunner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace qm::platform;

namespace {

struct Native {
    const char* name;
    void (*call)();
    int everyMs; // KeybackCalled confirms dialogs: often enough, not every frame
};
const Native kNatives[] = {
    {"KeybackCalled", HostNatives::KeybackCalled, 40},
    {"callCppMethod", HostNatives::callCppMethod, 2},
    {"TimerStart", HostNatives::TimerStart, 1},
    {"LevelScreenCalled", HostNatives::LevelScreenCalled, 1},
    {"NextLevelCalled", HostNatives::NextLevelCalled, 1},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STORE_DIR SCRIPT...\n", argv[0]);
        return 2;
    }
    long calls = 0;
    for (int i = 2; i < argc; ++i) {
        Options options;
        options.headless = true;
        options.width = 1024;
        options.height = 768;
        options.storePath = std::string(argv[1]) + "/store" + std::to_string(i);
        options.language = "en";
        options.seed = uint32_t(i);
        options.assetsDir = QM_SOURCE_ASSETS;
        options.scriptPath = argv[i];
        std::string error;
        Script script;
        if (!loadScript(options.scriptPath, script, &error)) {
            std::fprintf(stderr, "tsan_natives: %s\n", error.c_str());
            return 2;
        }
        std::atomic<bool> stop{false};
        std::atomic<long> made{0};
        std::vector<std::thread> hosts;
        for (const Native& n : kNatives) {
            hosts.emplace_back([&stop, &made, n, i] {
                std::mt19937 rng(uint32_t(i * 31 + n.everyMs));
                while (!stop.load()) {
                    n.call();
                    made.fetch_add(1);
                    std::this_thread::sleep_for(std::chrono::microseconds(rng() % (n.everyMs * 1000 + 1)));
                }
            });
        }
        bool ok = false;
        {
            Runtime runtime(options);
            // No GL: the null renderer keeps the software driver out of the run.
            if (!runtime.launch([](const std::string&, const qm::GLContextAttrs&) { return true; }, &error)) {
                std::fprintf(stderr, "tsan_natives: %s\n", error.c_str());
                std::_Exit(2);
            }
            ScriptRunner runner(runtime.director(), runtime.application(),
                                [&runtime](float dtSec) { runtime.stepIfAnimating(dtSec); });
            runner.setBackKey(
                [&runtime](bool pressed) { pressed ? runtime.backPressed() : runtime.backReleased(); });
            runner.setStopWhen([&runtime] { return runtime.quitRequested(); });
            ok = runner.run(script, &error);
        }
        stop = true;
        for (std::thread& t : hosts)
            t.join();
        calls += made.load();
        if (!ok) {
            std::fprintf(stderr, "tsan_natives: %s\n", error.c_str());
            return 2;
        }
        std::printf("tsan_natives: %s played with %ld native calls from 5 threads\n", argv[i], made.load());
    }
    std::printf("tsan_natives: %ld native calls in all\n", calls);
    return 0;
}
