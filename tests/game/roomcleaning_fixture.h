#pragma once
// Room cleaning played like a child plays it: drags from where a thing lies
// or a tool has slid in, one move per frame, with the real artwork (its
// sizes are the hit areas).

#include "engine/core/Sprite.h"
#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"
#include "tests/game/activity_fixture.h"
#include "tests/game/roomcleaning_access.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

class RoomCleaningTest : public ActivityTest<PrincessRoomCleaning_View> {
protected:
    using Room = PrincessRoomCleaning_ViewTestAccess;

    View* open(int pixelW = 1024, int pixelH = 768) {
        ActivityTest::open(pixelW, pixelH);
        room.emplace(*view);
        return view;
    }

    // The running room's inside, bound at open().
    std::optional<Room> room;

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
        return room->Spider_Webs[size_t(i)]->position() - qm::Vec2{0, Room::kRemoverHeadY};
    }

    // Plays stage n (1-9) the ordinary way.
    void playStage(int stage) {
        switch (stage) {
        case 1:
            path({room->Table_Lamp->position(), room->Lamp_Place->position()});
            break;
        case 2:
            step(1.0f); // the basket rises
            for (qm::Sprite* c : room->Clothes)
                path({c->position(), room->Cloth_Basket->position()});
            break;
        case 3:
            takeTool(room->Mop);
            rub(room->Floor_Water->position(), 130);
            break;
        case 4:
            takeTool(room->Mirror_Spray);
            path({room->Mirror_Spray->position(), room->Mirror_Dust->position()});
            break;
        case 5:
            takeTool(room->Mirror_Wiper);
            rub(room->Mirror_Dust->position(), 130);
            break;
        case 6:
            // The topmost first, so each touch takes the one it aims at.
            for (int i = Room::kAccessoryCount - 1; i >= 0; --i)
                path({room->Accessories[size_t(i)]->position(),
                      room->Accessory_Places[size_t(i)]->position()});
            break;
        case 7:
            takeTool(room->Web_Remover);
            for (int i = 0; i < Room::kWebCount; ++i)
                rub(underWeb(i), 130);
            break;
        case 8:
            takeTool(room->Termite_Spray);
            path({room->Termite_Spray->position(), room->Termite_Dust->position()});
            break;
        case 9:
            takeTool(room->Dust_Remover);
            rub(room->Termite_Dust->position(), 130);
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
