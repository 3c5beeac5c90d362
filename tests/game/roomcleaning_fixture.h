#pragma once
// Room cleaning played like a child plays it: drags from where a thing lies
// or a tool has slid in, one move per frame, with the real artwork (its
// sizes are the hit areas).

#include "engine/core/Sprite.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"
#include "tests/game/activity_fixture.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

class RoomCleaningTest : public ActivityTest<PrincessRoomCleaning_View> {
protected:
    // A point given as (dx, y) from the window centre.
    qm::Vec2 at(float dx, float y) const { return {W / 2 + dx, y}; }

    // Touches of finger 1 unless another is named.
    void down(qm::Vec2 p, int finger = 1) {
        director.eventDispatcher().touchBegan(finger, p);
        director.step(kFrame);
    }
    void move(qm::Vec2 p, int finger = 1) {
        director.eventDispatcher().touchMoved(finger, p);
        director.step(kFrame);
    }
    void up(qm::Vec2 p, int finger = 1) {
        director.eventDispatcher().touchEnded(finger, p);
        director.step(kFrame);
    }

    // Finger down at the first point, one move per frame along the polyline
    // at about `speed` points per move, finger up at the last point.
    void path(std::initializer_list<qm::Vec2> points, float speed = 24, int finger = 1) {
        auto it = points.begin();
        qm::Vec2 p = *it;
        down(p, finger);
        for (++it; it != points.end(); ++it) {
            const qm::Vec2 from = p, to = *it;
            const int n = std::max(1, int(std::ceil(from.distance(to) / speed)));
            for (int k = 1; k <= n; ++k) {
                p = from + (to - from) * (float(k) / n);
                move(p, finger);
            }
        }
        up(p, finger);
    }

    // A fresh touch at `p` and `moves` small moves around it, then up.
    void rub(qm::Vec2 p, int moves) {
        down(p);
        for (int k = 0; k < moves; ++k)
            move(p + qm::Vec2{k % 2 ? 4.0f : -4.0f, 0});
        up(p);
    }

    // Waits until the tool has stopped sliding in, then taps it (it stays in
    // hand after the finger lifts).
    void takeTool(qm::Sprite* tool) {
        for (int i = 0; i < 6 * 60 && tool->numberOfRunningActions() > 0; ++i)
            director.step(kFrame);
        ASSERT_EQ(tool->numberOfRunningActions(), 0) << "tool never settled";
        ASSERT_LT(tool->position().x, W) << "tool not on screen";
        tap(tool->position());
    }

    // The web remover works with its head, 175 above the finger.
    qm::Vec2 underWeb(int i) const {
        return view->Spider_Webs[size_t(i)]->position() - qm::Vec2{0, View::kRemoverHeadY};
    }

    // Plays stage n (1-9) the ordinary way.
    void playStage(int stage) {
        switch (stage) {
        case 1:
            path({view->Table_Lamp->position(), view->Lamp_Place->position()});
            break;
        case 2:
            step(1.0f); // the basket rises
            for (qm::Sprite* c : view->Clothes)
                path({c->position(), view->Cloth_Basket->position()});
            break;
        case 3:
            takeTool(view->Mop);
            rub(view->Floor_Water->position(), 130);
            break;
        case 4:
            takeTool(view->Mirror_Spray);
            path({view->Mirror_Spray->position(), view->Mirror_Dust->position()});
            break;
        case 5:
            takeTool(view->Mirror_Wiper);
            rub(view->Mirror_Dust->position(), 130);
            break;
        case 6:
            // The topmost first, so each touch takes the one it aims at.
            for (int i = View::kAccessoryCount - 1; i >= 0; --i)
                path({view->Accessories[size_t(i)]->position(),
                      view->Accessory_Places[size_t(i)]->position()});
            break;
        case 7:
            takeTool(view->Web_Remover);
            for (int i = 0; i < View::kWebCount; ++i)
                rub(underWeb(i), 130);
            break;
        case 8:
            takeTool(view->Termite_Spray);
            path({view->Termite_Spray->position(), view->Termite_Dust->position()});
            break;
        case 9:
            takeTool(view->Dust_Remover);
            rub(view->Termite_Dust->position(), 130);
            break;
        default:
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
