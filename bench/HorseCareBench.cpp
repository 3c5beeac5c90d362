// Horse care at its busiest: a grooming tool rubbed across the horse (each
// move stamps the erase brush into the snapshot and tests the 147 dirt
// points), and the completion view with its balloons in the air; and the
// time to build the scene.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "tests/game/horsecare_access.h"

#include <functional>
#include <string>

namespace bench {

namespace {

using View = PrincessHourseCare_View;

constexpr int kMeasuredFrames = 360;

View* horseCare(Rig& rig) {
    qm::Scene* s = rig.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<View*>(s->children().front().get()) : nullptr;
}

// The stable as its five steps leave it (dust and webs faded, the cart and
// the dung gone, the grass grown) and the horse in: what a grooming drag
// draws over.
void cleanStable(Rig& rig, View& v) {
    PrincessHourseCare_ViewTestAccess horse(v);
    horse.Active_Tool = View::kBetweenSteps;
    horse.Cart->setPosition(-500, 0);
    horse.Tools[View::kDungPicker]->setPosition(-500, 0);
    for (qm::Sprite* piece : horse.Dung)
        piece->setPosition(-500, 0);
    for (qm::Sprite* slot : horse.Cart_Slots)
        slot->setVisible(false);
    for (qm::Sprite* s : {horse.Floor_Dust, horse.Wall_Dust})
        s->setOpacity(0);
    for (qm::Sprite* w : horse.Spider_Webs)
        w->setOpacity(0);
    for (qm::Sprite* g : horse.Grass_Tufts)
        g->setOpacity(255);
    v.Create_Character(0);
    rig.frames(2);
}

// A finger sweeping to and fro across the horse's middle, 250 points each
// way in 20 frames: about 12 points of travel, so one brush stamp, a frame.
// The row holds fewer dirt points than the step needs, so it never ends.
void sweepHorse(Rig& rig, int frame) {
    const int period = 20;
    const float cx = rig.director().winSize().width / 2;
    const int k = frame % (2 * period);
    const float t = float(k < period ? k : 2 * period - k) / period;
    rig.director().eventDispatcher().touchMoved(1, {cx - 250 + 250 * t, 360});
}

void runFrames(benchmark::State& state, Backend backend, const std::function<void(Rig&, View&)>& setUp,
               bool drag) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    rig.director().runWithScene(View::createScene());
    rig.frames(60);
    View* v = horseCare(rig);
    if (!v) {
        state.SkipWithError("no horse care scene");
        return;
    }
    setUp(rig, *v);

    qm::Renderer& r = rig.renderer();
    FrameMeter meter(rig);
    armAllocationTrace(200);
    int i = 0, strokeCalls = 0;
    for (auto _ : state) {
        if (drag) {
            // The stroke draws into the mask inside the touch handler,
            // before the frame begins: counted with the frame.
            const int calls = r.stats().drawCalls;
            const double px = r.stats().pixelsFilled;
            sweepHorse(rig, i);
            strokeCalls += r.stats().drawCalls - calls;
            meter.addOffFrame(r.stats().drawCalls - calls, r.stats().pixelsFilled - px);
        }
        rig.frame();
        meter.addFrame();
        ++i;
    }
    disarmAllocationTrace();
    meter.report(state);
    if (drag) state.counters["strokeCalls"] = double(strokeCalls) / double(state.iterations());
}

void registerFrames(const std::string& name, std::function<void(Rig&, View&)> setUp, bool drag) {
    for (Backend b : {Backend::Gl, Backend::Null})
        benchmark::RegisterBenchmark(("Scene/HorseCare/" + name + "/" + backendName(b)).c_str(),
                                     [setUp, drag, b](benchmark::State& s) { runFrames(s, b, setUp, drag); })
            ->Iterations(kMeasuredFrames)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

void registerHorseCareBenchmarks() {
    // The leaf remover, picked up in the slot, then rubbed along the horse.
    registerFrames(
        "groomDrag",
        [](Rig& rig, View& v) {
            cleanStable(rig, v);
            v.Tool_Entry_Effect1(View::kLeafRemover);
            rig.frames(200);
            auto& in = rig.director().eventDispatcher();
            in.touchBegan(1, PrincessHourseCare_ViewTestAccess(v).toolSlot());
            rig.frame();
            rig.frames(30);
        },
        true);
    // The completion view at its busiest: every balloon stream in the air.
    registerFrames(
        "complete",
        [](Rig& rig, View& v) {
            cleanStable(rig, v);
            v.ComleteView(0);
            rig.frames(180);
        },
        false);
    registerBuild("HorseCare", View::createScene);
}

} // namespace bench
