// Memory over a round of every registered scene, as a child plays it: the
// title, the picker, each activity (and the states it reaches later) with the
// picker after each, all in one Director at 1366 x 768 with the GL backend.
// Each step is its own benchmark so that the report has a line per scene:
// resident memory of the process, its peak so far, GPU texture bytes and the
// decoded pixels the texture cache still holds on the CPU side.
//
// Run it alone (--benchmark_filter=Memory/) for a peak that means the round:
// the peak is the process's, and other benchmarks raise it.

#include "Register.h"
#include "Rig.h"

#include "engine/core/Layer.h"
#include "engine/core/Transitions.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/state/SceneFactories.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#ifdef QM_BENCH_HAVE_PETCARE
#include "game/activities/petcare/PrincessPetCare_View.h"
#endif

namespace bench {

namespace {

constexpr int kRoundWidth = 1366;
constexpr int kRoundHeight = 768;
constexpr float kFadeSec = 0.5f;
constexpr int kSettleFrames = 180; // 3 s: the transition is over, the scene's openings have run

double mib(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double peakResidentBytes() {
    double kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atof(line + 6);
        std::fclose(f);
    }
    return kib * 1024.0;
}

// Later states of a scene worth a line of their own, by scene name: what to
// do once the scene runs. Scenes without an entry are measured as they open.
struct LaterState {
    const char* scene;
    const char* label;
    void (*reach)(qm::Director&);
};

#ifdef QM_BENCH_HAVE_PETCARE
void openPetCareCompletion(qm::Director& d) {
    qm::Scene* s = d.runningScene();
    auto* v = s && !s->children().empty() ? dynamic_cast<PrincessPetCare_View*>(s->children().front().get())
                                          : nullptr;
    if (v) v->ComleteView(0);
}
#endif

const LaterState kLaterStates[] = {
#ifdef QM_BENCH_HAVE_PETCARE
    {"PrincessPetCare_View", "complete", openPetCareCompletion},
#endif
    {nullptr, nullptr, nullptr},
};

struct Step {
    std::string label;
    const SceneEntry* scene = nullptr; // nullptr: stay in the running scene
    void (*reach)(qm::Director&) = nullptr;
    bool afterRound = false;
};

// The rig lives across the steps: memory is the history of the round.
struct Round {
    std::unique_ptr<Rig> rig;
    double firstPickerRss = 0, firstPickerTex = 0;
};
Round& round() {
    static Round r;
    return r;
}

void runStep(benchmark::State& state, const Step& step, bool first, bool last) {
    Round& rd = round();
    if (first || !rd.rig) {
        // The old round goes before the new one is made: a Director and its
        // GL context torn down after the next one exists would pull the
        // game's process-wide state and the current context from under it
        // (a repeated first step crashed in the next scene build).
        rd.rig.reset();
        rd.firstPickerRss = rd.firstPickerTex = 0;
        rd.rig = std::make_unique<Rig>(state, Backend::Gl, kRoundWidth, kRoundHeight);
    }
    if (!rd.rig->ok()) {
        rd.rig.reset();
        return;
    }
    Rig& rig = *rd.rig;
    qm::Director& d = rig.director();
    for (auto _ : state) {
        if (step.scene) {
            if (!d.runningScene())
                d.runWithScene(step.scene->make());
            else
                d.replaceScene(qm::TransitionFade::create(kFadeSec, step.scene->make()));
        }
        rig.frame();
        if (step.reach) step.reach(d);
        rig.frames(kSettleFrames);
    }
    const double rss = residentBytes(), tex = double(d.renderer().textureBytes());
    state.counters["rss_MiB"] = mib(rss);
    state.counters["peak_MiB"] = mib(peakResidentBytes());
    state.counters["tex_MiB"] = mib(tex);
    state.counters["cpuPx_MiB"] = mib(double(d.textures().cpuBytes()));
    state.counters["cached"] = double(d.textures().size());
    const bool picker = step.scene && std::string_view(step.scene->name) == "LevelScreen";
    if (picker && !step.afterRound && rd.firstPickerRss == 0) {
        rd.firstPickerRss = rss;
        rd.firstPickerTex = tex;
    }
    if (step.afterRound && rd.firstPickerRss > 0) {
        state.counters["rss_vs_first"] = rss / rd.firstPickerRss;
        state.counters["tex_vs_first"] = rd.firstPickerTex > 0 ? tex / rd.firstPickerTex : 0;
    }
    if (last) rd.rig.reset();
}

std::vector<Step> roundSteps() {
    const SceneEntry* picker = nullptr;
    for (const SceneEntry& e : registeredScenes())
        if (std::string_view(e.name) == "LevelScreen") picker = &e;
    std::vector<Step> steps;
    int activities = 0;
    for (const SceneEntry& e : registeredScenes()) {
        const std::string_view name = e.name;
        if (name == "LevelScreen" && activities == 0) {
            steps.push_back({"LevelScreen", &e});
            continue;
        }
        steps.push_back({e.name, &e});
        for (const LaterState& later : kLaterStates)
            if (later.scene && name == later.scene)
                steps.push_back({std::string(e.name) + "/" + later.label, nullptr, later.reach});
        if (name != "Mainscreen" && picker) {
            ++activities;
            steps.push_back({"LevelScreen/after_" + std::string(e.name), picker});
        }
    }
    if (!steps.empty() && picker) steps.back().afterRound = true;
    return steps;
}

} // namespace

void registerMemoryBenchmarks() {
    static const std::vector<Step> steps = roundSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string name = "Memory/" + std::to_string(i + 1) + "_" + steps[i].label;
        benchmark::RegisterBenchmark(
            name.c_str(), [i](benchmark::State& s) { runStep(s, steps[i], i == 0, i + 1 == steps.size()); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace bench
