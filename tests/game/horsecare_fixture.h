#pragma once
// Horse care played like a child plays it: a touch on the tool waiting in
// the slot picks it up, ordinary drags work with it, one move per frame, with
// the real artwork (its sizes are the working areas).

#include "engine/core/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "game/activities/horsecare/PrincessHourseCare_View.h"
#include "tests/game/activity_fixture.h"
#include "tests/game/horsecare_access.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

class HorseCareTest : public ActivityTest<PrincessHourseCare_View> {
protected:
    // The scene's private state and nodes.
    PrincessHourseCare_ViewTestAccess horse() const { return PrincessHourseCare_ViewTestAccess(*view); }
    qm::Vec2 centre() const { return {W / 2, 384}; }
    qm::Vec2 slot() const { return horse().toolSlot(); }
    // A point given as (dx, y) from the window centre and the bottom edge.
    qm::Vec2 at(float dx, float y) const { return {W / 2 + dx, y}; }

    void down(qm::Vec2 p) {
        director.eventDispatcher().touchBegan(1, p);
        director.step(kFrame);
    }
    void move(qm::Vec2 p) {
        director.eventDispatcher().touchMoved(1, p);
        director.step(kFrame);
    }
    void up(qm::Vec2 p) {
        director.eventDispatcher().touchEnded(1, p);
        director.step(kFrame);
    }
    // Moves from `from` to `to` at about `speed` points per move; the
    // finger is already down. Returns where it ended. A child stops rubbing
    // once the step is done: with `untilDone` so does the slide.
    qm::Vec2 slide(qm::Vec2 from, qm::Vec2 to, float speed = 24, bool untilDone = false) {
        const int n = std::max(1, int(std::ceil(from.distance(to) / speed)));
        qm::Vec2 p = from;
        for (int k = 1; k <= n; ++k) {
            if (untilDone && horse().Active_Tool == View::kBetweenSteps) break;
            p = from + (to - from) * (float(k) / n);
            move(p);
        }
        return p;
    }
    // Finger down, one move per frame along the polyline, finger up.
    void path(std::initializer_list<qm::Vec2> points, float speed = 24) {
        auto it = points.begin();
        qm::Vec2 p = *it;
        down(p);
        for (++it; it != points.end(); ++it)
            p = slide(p, *it, speed);
        up(p);
    }
    // `moves` moves back and forth by a few points round p (finger down).
    void wiggle(qm::Vec2 p, int moves) {
        for (int k = 0; k < moves; ++k)
            move(p + qm::Vec2{k % 2 ? 6.f : -6.f, k % 3 ? 3.f : -3.f});
    }

    // Waits until tool n has settled in the slot.
    void waitForTool(int n) {
        qm::Sprite* t = horse().Tools[size_t(n)];
        for (int i = 0; i < 8 * 60 && !(t->position() == slot() && t->numberOfRunningActions() == 0); ++i)
            director.step(kFrame);
        ASSERT_EQ(t->position(), slot()) << "tool " << n << " never arrived";
    }
    // Picks tool n up from the slot; the finger stays down there.
    void pickUp(int n) {
        waitForTool(n);
        down(slot());
        ASSERT_EQ(horse().Active_Tool, n);
    }

    // The finger point that puts the working area of the held tool on p.
    qm::Vec2 fingerFor(int tool, qm::Vec2 p) const {
        static constexpr qm::Vec2 kProbe[] = {{}, {-30, -250}, {-180, -110}, {0, 110}, {}, {-100, -100},
                                              {}, {},          {},           {},       {}, {}};
        return p - kProbe[tool];
    }

    // The dung, piece by piece, from the floor to its place on the cart.
    void carryDung() {
        for (int i = 0; i < View::kDungCount; ++i) {
            const qm::Vec2 piece = horse().Dung[size_t(i)]->position();
            const qm::Vec2 place = horse().Cart_Slots[size_t(i)]->position();
            // From straight above the piece, so the scoop meets no other.
            path({fingerFor(1, piece + qm::Vec2{0, 120}), fingerFor(1, piece), fingerFor(1, place)});
        }
    }
    // Rubs the working area of the held tool over `target` for `moves` moves.
    void rubOver(int tool, qm::Sprite& target, int moves) {
        const qm::Vec2 p = fingerFor(tool, target.position());
        down(p);
        wiggle(p, moves);
        up(p);
    }
    // Up to five passes over the horse, top to bottom, until the step is done.
    void sweepHorse() {
        const float ys[] = {640, 500, 360, 220, 90};
        bool right = true;
        for (float y : ys) {
            if (horse().Active_Tool == View::kBetweenSteps) break;
            const qm::Vec2 a = at(-345, y), b = at(250, y);
            down(right ? a : b);
            up(slide(right ? a : b, right ? b : a, 24, true));
            right = !right;
        }
    }

    // Plays tool n's step the ordinary way.
    void playStep(int n) {
        pickUp(n);
        up(slot());
        switch (n) {
        case View::kDungPicker:
            carryDung();
            break;
        case View::kFloorCleaner:
            rubOver(n, *horse().Floor_Dust, 130);
            break;
        case View::kWebCleaner:
            for (qm::Sprite* w : horse().Spider_Webs)
                rubOver(n, *w, 130);
            break;
        case View::kWallCleaner:
            rubOver(n, *horse().Wall_Dust, 130);
            break;
        case View::kGrassSack:
            for (qm::Sprite* g : horse().Grass_Tufts)
                rubOver(n, *g, 130);
            break;
        default:
            sweepHorse();
            break;
        }
    }

    int loopsOf(const std::string& file) const {
        int n = 0;
        for (const auto& c : audio->callsOf(qm::RecordingAudio::Kind::PlayEffect))
            n += c.loop && c.file == file;
        return n;
    }
};
