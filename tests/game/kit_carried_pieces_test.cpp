// The kit's carried pieces away from any scene: a probe picks one piece at a
// time, carries it, lays it at its place, or brings it back where it lay.

#include "frame_fixture.h"

#include "engine/core/Sprite.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/ToolGrip.h"

#include <array>

namespace {

class CarriedPiecesTest : public FrameTest {
protected:
    CarriedPiecesTest() {
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i] = root.addChild(qm::Sprite::create("fire.png"));
        pieces[0]->setPosition(100, 100);
        pieces[1]->setPosition(400, 100);
        probe = root.addChild(qm::Sprite::create("Pimpal.png"));
        place = root.addChild(qm::Sprite::create("fire.png"));
        place->setPosition(700, 500);
        carried.add(pieces);
    }

    // One move with the finger at `finger`; the probe sits 30 points above it.
    void moveTo(qm::Vec2 finger) {
        holdTool(*tool, *probe, finger, {{10, 0}, {0, 30}});
        carried.move(
            *probe, [&](int) { return probe->boundingBox().intersectsRect(place->boundingBox()); },
            [&](int i) { picked.push_back(i); }, [&](int i) { delivered.push_back(i); });
    }

    qm::Node root;
    std::array<qm::Sprite*, 2> pieces{};
    qm::Sprite* probe = nullptr;
    qm::Sprite* place = nullptr;
    qm::Node* tool = root.addChild(qm::Node::create());
    CarriedPieces carried;
    std::vector<int> picked, delivered;
};

TEST_F(CarriedPiecesTest, OneAtATimeToItsPlace) {
    ASSERT_GT(probe->boundingBox().size.width, 0) << "the probe needs its picture";
    for (qm::Sprite* p : pieces) {
        EXPECT_EQ(p->tag(), kPieceLying);
        EXPECT_EQ(p->opacity(), kPiecePickable);
    }

    moveTo({100, 70});
    EXPECT_EQ(picked, std::vector<int>{0});
    EXPECT_EQ(carried.carriedIndex(), 0);
    EXPECT_EQ(pieces[0]->tag(), kPieceCarried);
    expectNear(pieces[0]->position(), {100, 100}, "at the probe");
    expectNear(tool->position(), {110, 70}, "the tool at its own offset");
    for (qm::Sprite* p : pieces)
        EXPECT_EQ(p->opacity(), kPieceBlocked);

    // Over the second piece with the first one carried: it stays.
    moveTo({400, 70});
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(pieces[1]->tag(), kPieceLying);
    expectNear(pieces[0]->position(), {400, 100}, "carried along");

    moveTo({700, 470});
    EXPECT_EQ(delivered, std::vector<int>{0});
    EXPECT_EQ(carried.delivered(), 1);
    EXPECT_EQ(carried.carriedIndex(), -1);
    EXPECT_EQ(pieces[0]->tag(), kPieceDelivered);
    for (qm::Sprite* p : pieces)
        EXPECT_EQ(p->opacity(), kPiecePickable);

    // Delivered pieces are never picked again, even where they lie.
    moveTo({700, 470});
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(CarriedPiecesTest, PutBackReturnsTheCarriedPieceWhereItLay) {
    carried.putBack();
    EXPECT_EQ(pieces[1]->tag(), kPieceLying) << "nothing carried: nothing changes";

    moveTo({400, 70});
    moveTo({600, 300});
    ASSERT_EQ(carried.carriedIndex(), 1);
    carried.putBack();
    expectNear(pieces[1]->position(), {400, 100}, "back where it lay");
    EXPECT_EQ(pieces[1]->tag(), kPieceLying);
    EXPECT_EQ(carried.carriedIndex(), -1);
    for (qm::Sprite* p : pieces)
        EXPECT_EQ(p->opacity(), kPiecePickable);

    // And it can be taken again.
    moveTo({400, 70});
    EXPECT_EQ(picked, (std::vector<int>{1, 1}));
}

} // namespace
