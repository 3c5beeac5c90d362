// The plantation's busiest frames: the watering can swept across the beds
// with its water animating, the sprouts growing, the clouds and the sun
// travelling and the first bed's little suns flying out; and its build.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MenuItemImage.h"
#include "game/activities/plantation/Plantation_View.h"
#include "tests/game/plantation_access.h"

namespace bench {

namespace {

using Garden = Plantation_ViewTestAccess;

constexpr int kMeasuredFrames = 360;

Plantation_View* garden(Rig& rig) {
    qm::Scene* s = rig.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<Plantation_View*>(s->children().back().get()) : nullptr;
}

// The garden as the pit and seed steps leave it: beds made, grass dug, pits
// open, seeds sown; weeds cut. Set directly, so the bench does not replay a
// minute of play before it measures.
void readyForWatering(Garden& v) {
    for (int k = 1; k <= Garden::kWeedCount; ++k)
        v.Jadvu[size_t(k)]->setOpacity(0);
    for (int i = 1; i <= Garden::kBedCount; ++i) {
        v.Kyaro[size_t(i)]->setScale(1);
        v.Kyaro[size_t(i)]->setTag(3);
        v.Kyara_Grass[size_t(i)]->setScale(1);
        v.Kyara_Grass[size_t(i)]->setOpacity(0);
        v.Kyara_Grass[size_t(i)]->setTag(3);
        v.Kyara_Khado[size_t(i)]->setScale(1);
        v.Kyara_Khado[size_t(i)]->setTag(3);
        v.Kyara_Dana[size_t(i)]->setOpacity(255);
        v.Kyara_Dana[size_t(i)]->setTag(3);
        v.Bed_Dana[size_t(i)] = i;
    }
    v.view.Shower_clicked(v.Shower_Item);
}

// The finger such that the water falls on bed i's sprout.
qm::Vec2 canFinger(const Garden& v, int i) {
    return v.Plant_Leaf[size_t(i)]->position() + qm::Vec2{85, -45};
}

// To and fro between beds 1 and 3 in 90 frames each way (about 5 points a
// frame): the can and its water follow, the watered beds stay watered.
qm::Vec2 sweep(const Garden& v, int frame) {
    const int period = 90;
    const int k = frame % (2 * period);
    const float t = float(k < period ? k : 2 * period - k) / period;
    const qm::Vec2 a = canFinger(v, 1), b = canFinger(v, 3);
    return a + (b - a) * t;
}

void runWatering(benchmark::State& state, Backend backend) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    qm::Director& d = rig.director();
    d.runWithScene(Plantation_View::createScene());
    rig.frames(30);
    Plantation_View* v = garden(rig);
    if (!v) {
        state.SkipWithError("no plantation scene");
        return;
    }
    Garden inside(*v);
    readyForWatering(inside);
    rig.frames(70);
    // Water the four beds in turn (each next bed shows its hint 1 s later),
    // then keep the finger down for the sweep.
    auto& input = d.eventDispatcher();
    input.touchBegan(1, canFinger(inside, 1));
    for (int i = 1; i <= Garden::kBedCount; ++i) {
        for (int f = 0; f < 72; ++f) {
            input.touchMoved(1, canFinger(inside, i) + qm::Vec2{f % 2 ? 4.f : -4.f, 0});
            rig.frame();
        }
    }
    // The sky as the step's end shows it, with bed 1's suns on their way.
    inside.Cloud_1->setVisible(true);
    inside.Sun->setVisible(true);
    inside.Cloud_2->setVisible(true);
    v->Generate_SunLight(0);
    int watered = 0;
    for (int b = 1; b <= Garden::kBedCount; ++b)
        watered += inside.Plant_Leaf[size_t(b)]->numberOfRunningActions() > 0 ||
                   inside.Plant_Leaf[size_t(b)]->scaleX() > 0;

    qm::Renderer& r = rig.renderer();
    FrameMeter meter(rig);
    armAllocationTrace(200);
    int i = 0;
    for (auto _ : state) {
        const int calls = r.stats().drawCalls;
        const double px = r.stats().pixelsFilled;
        input.touchMoved(1, sweep(inside, i++));
        meter.addOffFrame(r.stats().drawCalls - calls, r.stats().pixelsFilled - px);
        rig.frame();
        meter.addFrame();
    }
    disarmAllocationTrace();
    meter.report(state);
    // Beds whose sprout was growing or grown when the measure began (4).
    state.counters["sprouts"] = watered;
    input.touchEnded(1, sweep(inside, i));
}

} // namespace

void registerPlantationBenchmarks() {
    for (Backend b : {Backend::Gl, Backend::Null})
        benchmark::RegisterBenchmark((std::string("Scene/Plantation/watering/") + backendName(b)).c_str(),
                                     [b](benchmark::State& s) { runWatering(s, b); })
            ->Iterations(kMeasuredFrames)
            ->Unit(benchmark::kMicrosecond);
    registerBuild("Plantation", Plantation_View::createScene);
}

} // namespace bench
