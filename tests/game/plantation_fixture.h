#pragma once
// The plantation played like a child plays it: taps on the panel's buttons,
// short sweeps and taps over the garden, one move per frame, with the real
// artwork (its sizes are the hit areas).

#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/activities/plantation/Plantation_View.h"
#include "tests/game/activity_fixture.h"
#include "tests/game/plantation_access.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

class PlantationTest : public ActivityTest<Plantation_View> {
protected:
    using Vec2 = qm::Vec2;

    ~PlantationTest() override { director.eventDispatcher().setEnabled(true); }

    using Garden = Plantation_ViewTestAccess;

    View* open(int pixelW = 1024, int pixelH = 768, uint32_t seed = 1) {
        director.random().seed(seed);
        ActivityTest::open(pixelW, pixelH);
        garden.emplace(*view);
        return view;
    }

    // The running garden's inside, bound at open().
    std::optional<Garden> garden;

    // Where a panel button shows in the window.
    Vec2 buttonAt(const qm::Menu* menu) const { return windowPos(menu); }
    void tapButton(const qm::Menu* menu) {
        tap(buttonAt(menu));
        step(1.1f); // the tool flies in
    }

    // Finger down at the first point, one move per frame along the polyline,
    // finger up at the last point.
    void path(std::initializer_list<Vec2> points, float speed = 20) {
        auto& input = director.eventDispatcher();
        auto it = points.begin();
        Vec2 p = *it;
        input.touchBegan(1, p);
        director.step(kFrame);
        for (++it; it != points.end(); ++it) {
            const Vec2 from = p, to = *it;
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
    // `moves` move events of the finger held down, alternating around `at`.
    void rub(Vec2 at, int moves) {
        auto& input = director.eventDispatcher();
        input.touchBegan(1, at);
        director.step(kFrame);
        for (int k = 0; k < moves; ++k) {
            input.touchMoved(1, at + Vec2{k % 2 ? 6.f : -6.f, 0});
            director.step(kFrame);
        }
        input.touchEnded(1, at);
        director.step(kFrame);
    }

    Vec2 bedAt(int i) const { return garden->Kyaro[size_t(i)]->position(); }

    // ---- each step played the ordinary way
    void cutAllWeeds() {
        tapButton(garden->JadvaCutter_Menu);
        for (int k = 1; k <= Garden::kWeedCount; ++k) {
            const Vec2 finger = garden->Jadvu[size_t(k)]->position() + Vec2{70, 0};
            path({finger + Vec2{30, 0}, finger});
            tap(finger);
        }
        step(1.6f);
    }
    // A sweep onto the bed, then `strokes` taps with the pause after each.
    void strokeBed(int i, int strokes, float pauseSec) {
        path({bedAt(i) + Vec2{40, 0}, bedAt(i)});
        for (int k = 0; k < strokes; ++k) {
            tap(bedAt(i));
            step(pauseSec + 0.1f);
        }
    }
    void makeBeds() {
        tapButton(garden->Kuhadi_Menu);
        for (int i = 1; i <= Garden::kBedCount; ++i) {
            strokeBed(i, 5, 0.6f);
        }
        step(1.2f);
    }
    void digBeds() {
        tapButton(garden->Khodniyu_Menu);
        for (int i = 1; i <= Garden::kBedCount; ++i)
            rub(bedAt(i), 130);
        step(1.2f);
    }
    void makePits() {
        tapButton(garden->KhadoKarvanu_Menu);
        for (int i = 1; i <= Garden::kBedCount; ++i) {
            strokeBed(i, 5, 1.0f);
            step(0.5f);
        }
        step(1.2f);
    }
    void sowBed(int i, int packet) {
        tap(buttonAt(garden->Dana_Menu[size_t(packet)]));
        step(1.1f);
        const Vec2 at = garden->Kyara_Dana[size_t(i)]->position();
        path({at + Vec2{40, 0}, at});
        tap(at);
        step(1.2f);
    }
    void sowBeds(std::initializer_list<int> packets) {
        int i = 1;
        for (int d : packets)
            sowBed(i++, d);
        step(1.0f);
    }
    // The finger such that the water lands on bed i's sprout.
    Vec2 canFingerFor(int i) const { return garden->Plant_Leaf[size_t(i)]->position() + Vec2{85, -45}; }
    void waterBeds() {
        tapButton(garden->Shower_Menu);
        for (int i = 1; i <= Garden::kBedCount; ++i) {
            path({canFingerFor(i) + Vec2{20, 0}, canFingerFor(i)});
            step(1.2f);
        }
        step(1.2f);
        path({canFingerFor(4) + Vec2{10, 0}, canFingerFor(4)});
    }
    // Waits for the bed's little suns to land, then taps each one.
    void tapRaysOf(int bed) {
        step(4.1f);
        for (int j = 1; j <= Garden::kRaysPerBed; ++j)
            tap(garden->Sun_Ray[size_t(bed)][size_t(j)]->position());
    }
    void playToTheSunLight(std::initializer_list<int> packets = {1, 2, 3, 4}) {
        cutAllWeeds();
        makeBeds();
        digBeds();
        makePits();
        sowBeds(packets);
        waterBeds();
    }

    int loopsOf(const std::string& file) const {
        int n = 0;
        for (const auto& c : audio->callsOf(qm::RecordingAudio::Kind::PlayEffect))
            n += c.loop && c.file == file;
        return n;
    }
};
