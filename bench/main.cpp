// The bench binary: registers every benchmark in a fixed order, runs them,
// then prints the ratios that compare runs with each other.

#include "Register.h"

#include "platform/MemoryPolicy.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// The report the standard flags ask for (--benchmark_format, --benchmark_color
// ...), plus a note of each run's times for the ratios.
class Reporter : public benchmark::BenchmarkReporter {
public:
    struct Times {
        double real = 0, cpu = 0;
    };
    std::map<std::string, Times> times;

    Reporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            Times& t = times[r.benchmark_name()];
            t.real += r.GetAdjustedRealTime();
            t.cpu += r.GetAdjustedCPUTime();
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    // On the console table's stream; beside a machine-read report, on stderr.
    void printRatio(const char* what, const std::string& a, const std::string& b) const {
        auto ia = times.find(a), ib = times.find(b);
        if (ia == times.end() || ib == times.end() || ib->second.real <= 0 || ib->second.cpu <= 0) return;
        const bool console = dynamic_cast<benchmark::ConsoleReporter*>(shown_.get()) != nullptr;
        std::fprintf(console ? stdout : stderr, "%-44s wall %.2f x   cpu %.2f x\n", what,
                     ia->second.real / ib->second.real, ia->second.cpu / ib->second.cpu);
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

} // namespace

int main(int argc, char** argv) {
    // Headless by default; a caller's explicit choice still wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // The program's allocation policy, so the memory figures are the program's.
    qm::platform::returnLargeBlocksPromptly();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Memory first: its peak is the process's, and later benchmarks only raise it.
    bench::registerMemoryBenchmarks();
    bench::registerSceneBenchmarks();
    bench::registerRoomCleaningBenchmarks();
    bench::registerDressUpBenchmarks();
    bench::registerPlantationBenchmarks();
    bench::registerHorseCareBenchmarks();
    bench::registerEraseBenchmarks();
    bench::registerStartupBenchmarks();
    bench::registerPeerBenchmarks();

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.printRatio("ours / SDL's renderer, same 200 quads:", "Peer/Quads200/ours/min_time:2.000",
                        "Peer/Quads200/sdl/min_time:2.000");
    benchmark::Shutdown();
    return 0;
}
