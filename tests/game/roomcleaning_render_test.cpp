// Room cleaning on real GL (Mesa's software rasterizer headless): the dirt
// shows over what it dirties and only there, and the outlines of the places
// are hidden once the lamp and the accessories stand on them.

#include "game/activities/roomcleaning/PrincessRoomCleaning_View.h"
#include "tests/game/roomcleaning_access.h"
#include "tests/game/scene_render_fixture.h"

#include <algorithm>
#include <vector>

namespace {

using qm::Vec2;
using qm::test::Box;
using qm::test::changed;
using View = PrincessRoomCleaning_View;

class RoomCleaningRender : public qm::test::SceneRenderTest<View> {
protected:
    qm::test::Pixels shot() {
        director->step(kFrame);
        return frame();
    }
    // A box of the given half size around a node's position.
    static Box around(const qm::Node* n, int half) {
        const int x = int(n->position().x), y = int(n->position().y);
        return {x - half, y - half, x + half, y + half};
    }
};

} // namespace

TEST_F(RoomCleaningRender, DirtShowsWhereItLiesAndGoesWithItsOpacity) {
    QM_REQUIRE_GL();
    PrincessRoomCleaning_ViewTestAccess room(*view);
    const qm::test::Pixels dirty = shot();
    room.Mirror_Dust->setOpacity(0);
    room.Floor_Water->setOpacity(0);
    const qm::test::Pixels clean = shot();
    EXPECT_GT(changed(dirty, clean, around(room.Mirror_Dust, 50)), 0.5) << "dust over the mirror's glass";
    EXPECT_GT(changed(dirty, clean, around(room.Floor_Water, 25)), 0.5) << "the puddle on the floor";
    // Nothing else in the room changes (the termites crawl, so they are not
    // looked at).
    EXPECT_LT(changed(dirty, clean, Box{600, 80, 1000, 300}), 0.01) << "the bed";
    EXPECT_LT(changed(dirty, clean, Box{300, 690, 600, 768}), 0.01) << "the ceiling and chandelier";
}

TEST_F(RoomCleaningRender, ThingsInTheirPlacesCoverTheirOutlines) {
    QM_REQUIRE_GL();
    PrincessRoomCleaning_ViewTestAccess room(*view);
    // The room shows the white outline of every accessory and of the lamp
    // where it belongs; with all of them standing there, not one pixel of
    // those outlines may be left.
    // By then the clothes are in the basket and nothing lies on the floor.
    for (qm::Sprite* c : room.Clothes)
        c->setVisible(false);
    for (qm::Sprite* a : room.Accessories)
        a->setVisible(false);
    const qm::test::Pixels outlines = shot();
    room.Table_Lamp->stopAllActions();
    room.Table_Lamp->setScale(1);
    room.Table_Lamp->setRotation(0);
    room.Table_Lamp->setPosition(room.Lamp_Place->position());
    std::vector<qm::Node*> places{room.Table_Lamp};
    for (qm::Sprite* place : room.Accessory_Places) {
        place->setOpacity(255);
        place->setVisible(true);
        places.push_back(place);
    }
    const qm::test::Pixels placed = shot();
    for (const qm::Node* place : places) {
        SCOPED_TRACE(place->textureName());
        EXPECT_GT(changed(outlines, placed, around(place, 16)), 0.3) << "the thing shows";
        const qm::Rect r = place->boundingBox();
        int left = 0;
        for (int y = std::max(0, int(r.minY())); y < std::min(768, int(r.maxY())); ++y)
            for (int x = std::max(0, int(r.minX())); x < std::min(1024, int(r.maxX())); ++x) {
                const qm::Color4B p = placed.at(x, y), q = outlines.at(x, y);
                // The outline is near-white; left uncovered it reads the same.
                left += q.r > 248 && q.g > 248 && q.b > 248 && p.r == q.r && p.g == q.g && p.b == q.b;
            }
        EXPECT_EQ(left, 0) << "outline pixels left uncovered";
    }
}
