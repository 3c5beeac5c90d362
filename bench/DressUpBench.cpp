// The dress-up scenes per frame after a long play: every item picture of the
// scene has been shown once (in make-up 90 button pictures and 90 applied
// ones, all on the atlas pages), category 1 is current with its lock icons
// on, and the lock poller reads its keys every frame. Measured still and
// with an item chosen every half second (flight, texture change, burst,
// praise); plus the lock poller alone, and the heap over 1,000 worn items.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/activities/dressup/PrincessDressUp.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/activities/dressup/Princess_BaggiDressUp_View.h"
#include "tests/game/dressup_access.h"

#include <malloc.h>
#include <string>

namespace bench {

namespace {

using SceneMaker = std::unique_ptr<qm::Scene> (*)();
constexpr int kMeasuredFrames = 360;
constexpr int kFramesPerTap = 30;

DressUpScene* dressUp(Rig& rig) {
    qm::Scene* s = rig.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<DressUpScene*>(s->children().back().get()) : nullptr;
}

void chooseCategory(DressUpScene& v, int c) {
    v.Main_Button_clicked(DressUpSceneTestAccess(v).Main_Button[size_t(c)], qm::TouchEventType::ENDED);
}
void chooseItem(DressUpScene& v, int j) {
    v.Sub_Button_clicked(DressUpSceneTestAccess(v).Sub_Button[size_t(j)], qm::TouchEventType::ENDED);
}

// Shows every picture of the scene once, so its textures are uploaded and
// packed, and leaves category 1 current with its items still locked.
void playEverything(Rig& rig) {
    DressUpScene* v = dressUp(rig);
    if (!v) return;
    const dressup::Family& fam = v->family();
    if (!fam.itemColumn) {
        for (int k = 0; k < fam.categories * fam.items; ++k) {
            chooseCategory(*v, 1 + k % fam.categories);
            rig.frames(2);
        }
        rig.frames(60);
        return;
    }
    qm::KeyValueStore& store = rig.director().store();
    for (int c = 2; c <= fam.categories; ++c)
        for (int j = 2; j <= fam.items; j += 2)
            store.setBool(fam.lockKey(c, j).view(), true);
    for (int c = fam.categories; c >= 1; --c) {
        chooseCategory(*v, c);
        rig.frame();
        for (int j = 1; j <= fam.items; ++j) {
            chooseItem(*v, j);
            rig.frame();
        }
    }
    rig.frames(90); // flights landed, bursts over
}

// One item a half second, round the current category's free items (or the
// carriage's categories).
void tapNow(Rig& rig, int frame) {
    if (frame % kFramesPerTap != 0) return;
    DressUpScene* v = dressUp(rig);
    if (!v) return;
    const int k = frame / kFramesPerTap;
    if (v->family().itemColumn)
        chooseItem(*v, 1 + 2 * (k % 5));
    else
        chooseCategory(*v, 1 + k % v->family().categories);
}

void runFrames(benchmark::State& state, Backend backend, SceneMaker make, bool tapping) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    rig.director().runWithScene(make());
    rig.frames(30);
    playEverything(rig);
    FrameMeter meter(rig);
    armAllocationTrace(200);
    int i = 0;
    for (auto _ : state) {
        if (tapping) tapNow(rig, i);
        rig.frame();
        meter.addFrame();
        ++i;
    }
    disarmAllocationTrace();
    meter.report(state);
}

void registerScene(const std::string& name, SceneMaker make) {
    for (bool tapping : {false, true})
        for (Backend b : {Backend::Gl, Backend::Null})
            benchmark::RegisterBenchmark(
                ("Scene/" + name + (tapping ? "/tapping/" : "/still/") + backendName(b)).c_str(),
                [make, b, tapping](benchmark::State& s) { runFrames(s, b, make, tapping); })
                ->Iterations(kMeasuredFrames)
                ->Unit(benchmark::kMicrosecond);
}

// The lock poller alone: 90 keys formatted and read from memory.
void runLockOpen(benchmark::State& state) {
    Rig rig(state, Backend::Null);
    rig.director().runWithScene(PrincessMakeUp::createScene());
    rig.frame();
    DressUpScene* v = dressUp(rig);
    if (!v) return;
    const uint64_t allocs = allocationCount();
    for (auto _ : state)
        v->Lock_Open(0);
    state.counters["keyReads"] = benchmark::Counter(90, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs"] = double(allocationCount() - allocs) / double(state.iterations());
}

// Dress-up has no end: 1,000 items worn one after another, each with its
// burst, must leave the heap where 100 left it.
void runLongWear(benchmark::State& state) {
    Rig rig(state, Backend::Null);
    rig.director().runWithScene(PrincessDressUp::createScene());
    rig.frames(30);
    DressUpScene* v = dressUp(rig);
    if (!v) return;
    chooseCategory(*v, 1);
    rig.frame();
    auto heap = [] { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); };
    auto bursts = [v] {
        int n = 0;
        for (const auto& c : v->children())
            n += dynamic_cast<const qm::ParticleSystem*>(c.get()) != nullptr;
        return n;
    };
    const int ambient = bursts(); // the scene's own, always on
    double at100 = 0;
    for (auto _ : state) {
        for (int k = 1; k <= 1000; ++k) {
            chooseItem(*v, 1 + 2 * (k % 5));
            rig.frames(kFramesPerTap);
            if (k == 100) at100 = heap();
        }
    }
    rig.frames(600); // the last bursts finish
    state.counters["heap_MiB_at_100"] = at100;
    state.counters["heap_MiB_at_1000"] = heap();
    state.counters["bursts_left"] = bursts() - ambient;
}

} // namespace

void registerDressUpBenchmarks() {
    registerScene("MakeUp", PrincessMakeUp::createScene);
    registerScene("DressUp", PrincessDressUp::createScene);
    registerScene("Carriage", Princess_BaggiDressUp_View::createScene);
    benchmark::RegisterBenchmark("Scene/MakeUp/Lock_Open", runLockOpen)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("Scene/DressUp/Wear1000Items/null", runLongWear)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
