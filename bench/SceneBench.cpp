// CPU per frame, draw calls and fill of each scene at its busiest, and the
// time to build each scene with a cold and a warm texture cache.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"
#include "Scenes.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "game/state/SceneFactories.h"

#include <functional>
#include <string>

#ifdef QM_BENCH_HAVE_PETCARE
#include "game/activities/petcare/PrincessPetCare_View.h"
#endif

namespace bench {

namespace {

// How a benchmark plays its scene: set-up after the scene runs (warm-up
// included), then what happens before each measured frame.
struct Play {
    SceneMaker make = nullptr;
    int warmupFrames = 60;
    std::function<void(Rig&)> setUp;
    std::function<void(Rig&, int frame)> beforeFrame;
};

Play play(SceneMaker make, int warmupFrames = 60) {
    Play p;
    p.make = make;
    p.warmupFrames = warmupFrames;
    return p;
}

constexpr int kMeasuredFrames = 360; // 6 s: a whole cycle of the title's animations

void runFrames(benchmark::State& state, Backend backend, const Play& play) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    rig.director().runWithScene(play.make());
    rig.frames(play.warmupFrames);
    if (play.setUp) play.setUp(rig);

    qm::Renderer& r = rig.renderer();
    FrameMeter meter(rig);
    armAllocationTrace(200);
    int i = 0;
    for (auto _ : state) {
        if (play.beforeFrame) {
            // Touch handlers may draw into render targets before the frame
            // begins; those draws are counted with the frame.
            int calls = r.stats().drawCalls;
            double px = r.stats().pixelsFilled;
            play.beforeFrame(rig, i);
            meter.addOffFrame(r.stats().drawCalls - calls, r.stats().pixelsFilled - px);
        }
        rig.frame();
        meter.addFrame();
        ++i;
    }
    disarmAllocationTrace();
    meter.report(state);
}

void registerFrames(const std::string& name, const Play& play, int frames = kMeasuredFrames) {
    for (Backend b : {Backend::Gl, Backend::Null}) {
        benchmark::RegisterBenchmark((name + "/" + backendName(b)).c_str(),
                                     [play, b](benchmark::State& s) { runFrames(s, b, play); })
            ->Iterations(frames)
            ->Unit(benchmark::kMicrosecond);
    }
}

#ifdef QM_BENCH_HAVE_PETCARE
PrincessPetCare_View* petCare(Rig& rig) {
    qm::Scene* s = rig.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<PrincessPetCare_View*>(s->children().front().get())
                                       : nullptr;
}

// A finger sweeping to and fro across the pet's middle, 250 points each way
// in 20 frames: about 12 points of travel, so one brush stamp, a frame.
void sweepPet(Rig& rig, int frame) {
    const int period = 20;
    const float cx = rig.director().winSize().width / 2;
    const int k = frame % (2 * period);
    const float t = float(k < period ? k : 2 * period - k) / period;
    rig.director().eventDispatcher().touchMoved(1, {cx + 50 + 250 * t, 400});
}

void registerPetCare() {
    // Soap, a body tool: tapped once the first button is in, held on the pet
    // while it flies in, then rubbed.
    Play drag = play(PrincessPetCare_View::createScene, 90);
    drag.setUp = [](Rig& rig) {
        if (PrincessPetCare_View* v = petCare(rig)) v->Soap_clicked(nullptr);
        rig.director().eventDispatcher().touchBegan(1, {rig.director().winSize().width / 2 + 50, 400});
        rig.frames(60);
    };
    drag.beforeFrame = sweepPet;
    registerFrames("Scene/PetCare/bodyDrag", drag);
    // The first 20 frames of that drag alone: what the renderer meets for the
    // first time (the erasing blend into a render target) shows here, not
    // averaged away over six seconds.
    registerFrames("Scene/PetCare/firstDrag", drag, 20);

    // The completion view at its busiest: every balloon stream in the air.
    Play complete = play(PrincessPetCare_View::createScene, 60);
    complete.setUp = [](Rig& rig) {
        if (PrincessPetCare_View* v = petCare(rig)) v->ComleteView(0);
        rig.frames(180);
    };
    registerFrames("Scene/PetCare/complete", complete);

    // Each celebration burst over the pet, fired again every 2 s at the
    // window centre where a step's praise goes: the fill a child's reward
    // adds to the scene, burst by burst.
    for (const char* plist : {"attrection_star.plist", "dress.plist", "ExplodingRing.plist", "like.plist",
                              "Tool_Completion.plist", "ToolCompleteParticle.plist"}) {
        Play burst = play(PrincessPetCare_View::createScene, 60);
        burst.beforeFrame = [plist](Rig& rig, int frame) {
            if (frame % 120 != 0) return;
            PrincessPetCare_View* v = petCare(rig);
            auto p = v ? qm::ParticleSystem::create(plist) : nullptr;
            if (!p) return;
            const qm::Size win = rig.director().winSize();
            p->setPosition(win.width / 2, win.height / 2);
            p->setScale(win.width / 1024, win.height / 768);
            p->setAutoRemoveOnFinish(true);
            v->addChild(std::move(p), 100);
        };
        registerFrames(std::string("Scene/PetCare/burst/") + plist, burst);
    }
}
#endif

} // namespace

void registerSceneBenchmarks() {
    registerFrames("Scene/Title", play(makeTitleScene));
    registerFrames("Scene/Picker", play(makeLevelScreenScene));
#ifdef QM_BENCH_HAVE_PETCARE
    registerPetCare();
#endif
    registerFrames("Scene/Synthetic", play(bench::makeSyntheticScene));
    // The balloons take a few seconds to fill the screen.
    registerFrames("Scene/SyntheticComplete", play(makeSyntheticCompletionScene, 180));

    registerBuild("Title", makeTitleScene);
    registerBuild("Picker", makeLevelScreenScene);
#ifdef QM_BENCH_HAVE_PETCARE
    registerBuild("PetCare", PrincessPetCare_View::createScene);
#endif
    registerBuild("Synthetic", makeSyntheticScene);
}

} // namespace bench
