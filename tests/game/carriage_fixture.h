#pragma once
// The carriage played like a child plays it: taps on the button column and
// ordinary drags, one move per frame, with the real artwork (its sizes are
// the working areas). Points are given as offsets from the window centre, so
// the same play works on any window width.

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/activities/carriage/Princess_Baggi_View.h"
#include "tests/game/activity_fixture.h"
#include "tests/game/carriage_access.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

class CarriageTest : public ActivityTest<Princess_Baggi_View> {
protected:
    // The scene's private state and nodes.
    Princess_Baggi_ViewTestAccess carriage() const { return Princess_Baggi_ViewTestAccess(*view); }
    // centre + d
    qm::Vec2 c(float dx, float dy) const { return {W / 2 + dx, 384 + dy}; }
    qm::Vec2 button(int tool) const { return {W / 2 + 400, 768 - 100 - 120 * float(tool - 1)}; }

    void takeTool(int tool) {
        tap(button(tool));
        ASSERT_EQ(carriage().Active_Tool, tool);
        step(1.1f); // the tool flies to its ready place
    }

    void path(std::initializer_list<qm::Vec2> points, float speed = 24) {
        auto& input = director.eventDispatcher();
        auto it = points.begin();
        qm::Vec2 p = *it;
        input.touchBegan(1, p);
        director.step(kFrame);
        for (++it; it != points.end(); ++it) {
            const qm::Vec2 from = p, to = *it;
            const int n = std::max(1, int(std::ceil(from.distance(to) / speed)));
            for (int k = 1; k <= n; ++k) {
                p = from + (to - from) * (float(k) / n);
                input.touchMoved(1, p);
                director.step(kFrame);
            }
        }
        input.touchEnded(1, p);
        director.step(kFrame);
    }

    // ---- the five steps, each the ordinary way
    void playJack() {
        takeTool(View::kJack);
        path({c(-380, 11), c(-1, -104)});
        step(2.5f);
    }
    // Two passes with the finger 170 left of and 50 below where it washes.
    void playHose() {
        takeTool(View::kHose);
        path({c(-482, 256), c(-102, 256)});
        path({c(-102, 116), c(-482, 116), c(-482, 16), c(-102, 16)});
        step(2);
    }
    // The finger for the tweezers' tips at p.
    static qm::Vec2 tipsAt(qm::Vec2 p) { return p + qm::Vec2{80, -7}; }
    void carryGrass(int i) {
        const qm::Vec2 piece = carriage().Grass_Proxies[size_t(i)]->position();
        path({tipsAt(piece) + qm::Vec2{30, 12}, tipsAt(piece), tipsAt(carriage().Plate->position())});
    }
    void playTweezers() {
        takeTool(View::kTweezers);
        for (int i = 0; i < View::kGrassCount; ++i)
            carryGrass(i);
        step(2.5f);
    }
    void playGlass() {
        takeTool(View::kGlassTool);
        const qm::Vec2 head{10, -50}; // finger = working head + this
        path({carriage().Glass_Hints[0]->position() + head, carriage().Glass_Hints[1]->position() + head,
              carriage().Glass_Hints[2]->position() + head, carriage().Glass_Hints[3]->position() + head});
        step(1);
    }
    // The wrench is held by its bottom right corner, its jaw 90 left of and
    // 36 above the finger: the finger where the jaw meets each wheel's hub as
    // it shows after the zoom. Wheel 1 is reached from above, clear of wheel
    // 2's jack.
    qm::Vec2 jawOnHub(int wheel) const {
        const qm::Vec2 hub = carriage().Front_Wheels[size_t(wheel)]->position();
        return c((hub.x - W / 2) * 0.95f + 110 + 90, (hub.y - 384) * 0.95f + 100 - 36);
    }
    void wrenchWheel1() { path({c(380, 11), c(380, 236), jawOnHub(0) + qm::Vec2{0, 382}, jawOnHub(0)}); }
    void wrenchWheel2() { path({jawOnHub(0), jawOnHub(1)}); }
    void playWrench(float gapSec) {
        takeTool(View::kWrench);
        wrenchWheel1();
        step(gapSec);
        wrenchWheel2();
    }
    // The curtain as it shows in the open door after the zoom.
    qm::Vec2 curtainOnScreen() const { return c(-231 * 0.95f + 110, 18 * 0.95f + 100); }
    void playAllSteps() {
        playJack();
        playHose();
        playTweezers();
        playGlass();
        playWrench(0.5f);
        step(3.5f);
    }

    int loopsOf(const std::string& file) const {
        int n = 0;
        for (const auto& call : audio->callsOf(qm::RecordingAudio::Kind::PlayEffect))
            n += call.loop && call.file == file;
        return n;
    }
};
