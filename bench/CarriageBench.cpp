// The carriage at its two busiest moments: the hose washing (a scale-5
// brush stamped into the window-sized mask at most 16 points apart along the
// finger's travel, the 110 dirt points tested each move) and the sewing popup (the dim
// background over the whole window, the panel, cloth and hands moving, a tap
// every 0.75 s). CPU per frame, draw calls, fill and allocations, and the
// cost of building the scene.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/carriage/Princess_Baggi_View.h"
#include "tests/game/carriage_access.h"

#include <functional>
#include <memory>
#include <string>

namespace bench {

namespace {

using View = Princess_Baggi_View;
constexpr int kMeasuredFrames = 360;

View* carriage(Rig& rig) {
    qm::Scene* s = rig.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<View*>(s->children().front().get()) : nullptr;
}

qm::Vec2 fromCentre(Rig& rig, float dx, float dy) {
    const qm::Size w = rig.director().winSize();
    return {w.width / 2 + dx, w.height / 2 + dy};
}

void tapAt(Rig& rig, qm::Vec2 p) {
    auto& in = rig.director().eventDispatcher();
    in.touchBegan(2, p);
    in.touchEnded(2, p);
}

// The jack under front wheel 2 and the zoom, as a child plays it.
void jackUp(Rig& rig, View& v) {
    v.Tool_clicked(Princess_Baggi_ViewTestAccess(v).Tool_Buttons[View::kJack]);
    rig.frames(70);
    auto& in = rig.director().eventDispatcher();
    const qm::Vec2 wheel = fromCentre(rig, -1, -104);
    in.touchBegan(1, wheel + qm::Vec2{2, 0});
    in.touchMoved(1, wheel);
    in.touchEnded(1, wheel);
    rig.frames(150);
}

// setUp runs once the scene has warmed up; beforeFrame before each
// measured frame. Off-frame draws (the erase stroke happens in the touch
// handler, before the frame) are counted with the frame and on their own.
void runFrames(benchmark::State& state, Backend backend, const std::function<void(Rig&, View&)>& setUp,
               const std::function<void(Rig&, int)>& beforeFrame) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    rig.director().runWithScene(View::createScene());
    rig.frames(60);
    View* v = carriage(rig);
    if (!v) {
        state.SkipWithError("the carriage scene did not build");
        return;
    }
    setUp(rig, *v);

    qm::Renderer& r = rig.renderer();
    FrameMeter meter(rig);
    int offCalls = 0;
    armAllocationTrace(200);
    int i = 0;
    for (auto _ : state) {
        const int calls = r.stats().drawCalls;
        const double px = r.stats().pixelsFilled;
        beforeFrame(rig, i);
        meter.addOffFrame(r.stats().drawCalls - calls, r.stats().pixelsFilled - px);
        offCalls += r.stats().drawCalls - calls;
        rig.frame();
        meter.addFrame();
        ++i;
    }
    disarmAllocationTrace();
    meter.report(state);
    state.counters["offFrameCalls"] = double(offCalls) / double(state.iterations());
}

void registerFrames(const std::string& name, std::function<void(Rig&, View&)> setUp,
                    std::function<void(Rig&, int)> beforeFrame) {
    for (Backend b : {Backend::Gl, Backend::Null})
        benchmark::RegisterBenchmark(
            (name + "/" + backendName(b)).c_str(),
            [setUp, beforeFrame, b](benchmark::State& s) { runFrames(s, b, setUp, beforeFrame); })
            ->Iterations(kMeasuredFrames)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

void registerCarriageBenchmarks() {
    // The finger sweeps 250 points to and fro in 20 frames (about 12 points,
    // so one stamp, a frame) low over the wheels: the wash goes on without
    // reaching the dirt points that would finish it.
    registerFrames(
        "Scene/Carriage/hoseStroke",
        [](Rig& rig, View& v) {
            jackUp(rig, v);
            v.Tool_clicked(Princess_Baggi_ViewTestAccess(v).Tool_Buttons[View::kHose]);
            rig.frames(70);
            rig.director().eventDispatcher().touchBegan(1, fromCentre(rig, -400, -324));
            rig.frames(10);
        },
        [](Rig& rig, int frame) {
            const int period = 20, k = frame % (2 * period);
            const float t = float(k < period ? k : 2 * period - k) / period;
            rig.director().eventDispatcher().touchMoved(1, fromCentre(rig, -400 + 250 * t, -324));
        });

    // The popup open over the carriage; taps on its background sew.
    registerFrames(
        "Scene/Carriage/sewing",
        [](Rig& rig, View& v) {
            Princess_Baggi_ViewTestAccess(v).Stage = View::kStageRepaired;
            // The curtain as it shows with the carriage still at scale 0.6.
            tapAt(rig, fromCentre(rig, -231 * 0.6f, 18 * 0.6f));
            rig.frames(70);
        },
        [](Rig& rig, int frame) {
            if (frame % 45 == 0) tapAt(rig, fromCentre(rig, 200, 250));
        });

    registerBuild("Carriage", View::createScene);
}

} // namespace bench
