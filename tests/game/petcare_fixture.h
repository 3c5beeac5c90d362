#pragma once
// Pet care played like a child plays it: taps on the tool buttons and
// ordinary drags over the pet, one move per frame, with the real artwork (its
// sizes are the working areas).

#include "engine/core/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Menu.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "tests/game/activity_fixture.h"
#include "tests/game/petcare_access.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

class PetCareTest : public ActivityTest<PrincessPetCare_View> {
protected:
    // The scene's private state and nodes.
    PrincessPetCare_ViewTestAccess pet() const { return PrincessPetCare_ViewTestAccess(*view); }
    qm::Vec2 slot() const { return {W / 2 - 307, 175}; }
    // A point given as (dx, y) from the window centre.
    qm::Vec2 at(float dx, float y) const { return {W / 2 + dx, y}; }

    // Waits for the tool's button to settle in the slot, then taps it.
    void takeTool(int tool) {
        qm::Menu* menu = pet().Tool_Menus[size_t(tool)];
        for (int i = 0; i < 6 * 60 && !(menu->position() == slot() && menu->numberOfRunningActions() == 0);
             ++i)
            director.step(kFrame);
        ASSERT_EQ(menu->position(), slot()) << "button of tool " << tool << " never arrived";
        tap(slot());
        ASSERT_EQ(pet().Active_Tool, tool);
        step(1.0f); // the tool flies in
    }

    // Finger down at the first point, one move per frame along the polyline
    // at about `speed` points per move, finger up at the last point.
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

    // Six back-and-forth passes over the fur, the finger offset by `grip`
    // (the shower is held below and left of where its water lands).
    void sweepFur(qm::Vec2 grip = {}) {
        const float ys[] = {650, 560, 460, 360, 260, 160};
        bool right = true;
        for (float y : ys) {
            const qm::Vec2 a = at(-20, y) + grip, b = at(410, y) + grip;
            path(right ? std::initializer_list<qm::Vec2>{a, b} : std::initializer_list<qm::Vec2>{b, a});
            right = !right;
        }
    }
    // One sweep along the claws with the working point `lift` above the finger.
    void sweepClaws(float lift) { path({at(0, 245 - lift), at(380, 245 - lift)}); }

    // Each splinter from the pet to the plate with the tweezers' tips.
    void pickAllSplinters() {
        const qm::Vec2 toTips{80, -70}; // finger = tips + this
        for (qm::Sprite* glass : pet().Body_Glass) {
            const qm::Vec2 g = glass->position() + toTips;
            path({g + qm::Vec2{40, 40}, g, slot() + toTips});
        }
    }
    void patchAllWounds() {
        for (qm::Sprite* wound : pet().Injuries)
            path({wound->position() + qm::Vec2{60, 0}, wound->position()});
    }

    // Plays tool n's step the ordinary way.
    void playStep(int tool) {
        takeTool(tool);
        switch (tool) {
        case View::kTweezers:
            pickAllSplinters();
            break;
        case View::kShower:
            sweepFur({-125, -100});
            break;
        case View::kBandAid:
            patchAllWounds();
            break;
        case View::kNailScissors:
            sweepClaws(100);
            break;
        case View::kNailRubber:
        case View::kNailShaper:
            sweepClaws(0);
            break;
        default:
            sweepFur();
            break;
        }
    }

    qm::NullRenderer& nullRenderer() { return static_cast<qm::NullRenderer&>(director.renderer()); }
};
