// Room cleaning per frame: while the wiper rubs the mirror (a fading step:
// the dust's opacity drops by 2 every move and its loop plays) and with the
// completion view's balloons in the air; and the time to build the room.

#include "AllocCounter.h"
#include "Register.h"
#include "Rig.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"
#include "tests/game/roomcleaning_access.h"

#include <functional>
#include <string>

namespace bench {

namespace {

using View = PrincessRoomCleaning_View;
using Room = PrincessRoomCleaning_ViewTestAccess;

constexpr int kMeasuredFrames = 360;

View* room(Rig& rig) {
    qm::Scene* s = rig.director().runningScene();
    return s && !s->children().empty() ? dynamic_cast<View*>(s->children().front().get()) : nullptr;
}

// The room as the fifth task finds it, without playing the first four: the
// lamp on the nightstand, the clothes in the basket (gone below), the puddle
// mopped, the mirror sprayed, the wiper in hand over the mirror.
void openMirrorWipe(Room& v, qm::Size win) {
    v.Table_Lamp->stopAllActions();
    v.Table_Lamp->setScale(1);
    v.Table_Lamp->setRotation(0);
    v.Table_Lamp->setPosition(v.Lamp_Place->position());
    v.Lamp_Place->setVisible(true);
    for (qm::Sprite* c : v.Clothes)
        c->setVisible(false);
    v.Floor_Water->setOpacity(0);
    v.Mirror_Dust->setOpacity(254);
    v.Mirror_Wiper->setPosition(v.Mirror_Dust->position());
    v.Mirror_Spray->setPosition(win.width + 500, 457);
    v.Room_Stage = 5;
    v.Active_Tool = Room::kMirrorWiper;
}

// Side to side across the mirror, 160 points each way in 16 frames; the dust
// is put back before it would clear, so every measured frame is a fading one.
void wipe(Rig& rig, Room& v, int frame) {
    const int period = 16;
    const int k = frame % (2 * period);
    const float t = float(k < period ? k : 2 * period - k) / period;
    if (v.Mirror_Dust->opacity() < 20) v.Mirror_Dust->setOpacity(254);
    const qm::Vec2 m = v.Mirror_Dust->position();
    rig.director().eventDispatcher().touchMoved(1, {m.x - 80 + 160 * t, m.y});
}

void runFrames(benchmark::State& state, Backend backend, bool completion) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    rig.director().runWithScene(View::createScene());
    rig.frames(60);
    View* v = room(rig);
    if (!v) {
        state.SkipWithError("no room");
        return;
    }
    Room inside(*v);
    if (completion) {
        v->ComleteView(0);
        rig.frames(180); // every balloon stream in the air
    } else {
        openMirrorWipe(inside, rig.director().winSize());
        rig.director().eventDispatcher().touchBegan(1, inside.Mirror_Dust->position());
        rig.frames(30);
    }

    qm::Renderer& r = rig.renderer();
    FrameMeter meter(rig);
    armAllocationTrace(200);
    int i = 0;
    for (auto _ : state) {
        if (!completion) {
            const int calls = r.stats().drawCalls;
            const double px = r.stats().pixelsFilled;
            wipe(rig, inside, i);
            meter.addOffFrame(r.stats().drawCalls - calls, r.stats().pixelsFilled - px);
        }
        rig.frame();
        meter.addFrame();
        ++i;
    }
    disarmAllocationTrace();
    meter.report(state);
}

} // namespace

void registerRoomCleaningBenchmarks() {
    for (Backend b : {Backend::Gl, Backend::Null}) {
        for (bool completion : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("Scene/RoomCleaning/") + (completion ? "complete/" : "mirrorWipe/") +
                 backendName(b))
                    .c_str(),
                [b, completion](benchmark::State& s) { runFrames(s, b, completion); })
                ->Iterations(kMeasuredFrames)
                ->Unit(benchmark::kMicrosecond);
    }
    registerBuild("RoomCleaning", View::createScene);
}

} // namespace bench
