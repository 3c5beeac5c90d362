// One erase stroke: 100 points of finger travel stamped with the brush into a
// window-sized mask (7 stamps, at most 16 points apart), as the care
// activities do on each finger move.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/render/Renderer.h"
#include "game/kit/EraseReveal.h"

namespace bench {

namespace {

// A picture, at pictureScale, under a window-sized mask and its brush, running.
struct MaskScene {
    qm::Node* picture = nullptr;
    EraseMask* mask = nullptr;
    qm::Sprite* brush = nullptr;
};
MaskScene runMaskScene(Rig& rig, float pictureScale) {
    MaskScene m;
    auto scene = std::make_unique<qm::Scene>();
    auto* layer = scene->addChild(std::make_unique<qm::Layer>());
    m.picture = layer->addChild(qm::Sprite::create("PrincessPetCare_View_BG.jpg"));
    m.picture->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    m.picture->setScale(pictureScale);
    m.mask = addEraseMask(*layer, {float(kWidth), float(kHeight)}, 3);
    m.brush = addEraserBrush(*layer);
    rig.director().runWithScene(std::move(scene));
    rig.frame();
    return m;
}

void BM_EraseStroke(benchmark::State& state, Backend backend) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    const MaskScene m = runMaskScene(rig, 1);
    EraseMask* mask = m.mask;
    qm::Sprite* brush = m.brush;
    qm::Node* snapshot[] = {m.picture};
    snapshotIntoMask(*mask, snapshot);
    rig.finishGl();

    bool right = true;
    auto stroke = [&] {
        qm::Touch t;
        t.id = 1;
        t.previousLocation = {right ? 462.0f : 562.0f, 384};
        t.location = {right ? 562.0f : 462.0f, 384};
        right = !right;
        eraseStroke(*mask, *brush, t, {0, 0}, 5);
        rig.finishGl();
    };
    // The first stroke uploads the brush and has the driver build its
    // erase pipeline: not the steady state.
    stroke();

    qm::Renderer& r = rig.renderer();
    // Strokes happen between frames, so the renderer's running statistics
    // (reset only when a frame begins) hold every stroke's draws.
    const int calls0 = r.stats().drawCalls;
    const double px0 = r.stats().pixelsFilled;
    const uint64_t allocs0 = allocationCount();
    armAllocationTrace(10);
    for (auto _ : state)
        stroke();
    disarmAllocationTrace();
    const double n = double(state.iterations());
    state.counters["drawCalls"] = (r.stats().drawCalls - calls0) / n;
    state.counters["fill"] = (r.stats().pixelsFilled - px0) / n / rig.windowArea();
    state.counters["allocs"] = double(allocationCount() - allocs0) / n;
}

// The snapshot at a tool's tap, with the copy of its painted part read back
// so that it can come back after a lost context: once a step.
void BM_Snapshot(benchmark::State& state, Backend backend) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    // About the share of the window a pet covers.
    const MaskScene m = runMaskScene(rig, 0.6f);
    qm::Node* snapshot[] = {m.picture};
    for (auto _ : state) {
        snapshotIntoMask(*m.mask, snapshot);
        rig.finishGl();
    }
}

} // namespace

void registerEraseBenchmarks() {
    for (Backend b : {Backend::Gl, Backend::Null})
        benchmark::RegisterBenchmark((std::string("Erase/Stroke100/") + backendName(b)).c_str(),
                                     BM_EraseStroke, b)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Erase/Snapshot/gl", BM_Snapshot, Backend::Gl)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace bench
