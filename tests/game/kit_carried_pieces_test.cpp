// The kit's carried pieces away from any scene: a probe picks one piece at a
// time, carries it, lays it at its place, or brings it back where it lay.

#include "frame_fixture.h"

#include "engine/core/Sprite.h"
#include "game/kit/CarriedPieces.h"
#include "game/kit/ToolGrip.h"

#include <array>
#include <memory>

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

// By the finger: two pieces lying over each other and one apart, a copy that
// stands in for the carried one, and the place they go to.
class CarriedPiecesByFinger : public FrameTest {
protected:
    CarriedPiecesByFinger() { lay(); }

    // Everything afresh, the pieces lying.
    void lay() {
        root = qm::Node::create();
        carried = CarriedPieces();
        pieces[0] = root->addChild(qm::Sprite::create("fire.png"));
        pieces[1] = root->addChild(qm::Sprite::create("Pimpal.png"));
        pieces[2] = root->addChild(qm::Sprite::create("fire.png"));
        pieces[0]->setPosition(100, 100);
        pieces[1]->setPosition(105, 100);
        pieces[2]->setPosition(400, 100);
        place = root->addChild(qm::Sprite::create("fire.png"));
        place->setPosition(700, 500);
        copy = root->addChild(qm::Sprite::create("fire.png"));
        copy->setVisible(false);
        carried.add(pieces);
    }

    // The copy, or the piece itself without one, meets the place.
    int follow(int finger, qm::Vec2 at, bool withCopy) {
        return carried.follow(finger, at, [&](int i) {
            const qm::Node* moving = withCopy ? copy : pieces[size_t(i)];
            return moving->boundingBox().intersectsRect(place->boundingBox());
        });
    }

    std::unique_ptr<qm::Node> root;
    std::array<qm::Sprite*, 3> pieces{};
    qm::Sprite* place = nullptr;
    qm::Sprite* copy = nullptr;
    CarriedPieces carried;
};

TEST_F(CarriedPiecesByFinger, TheTopmostIsTakenAndItsCopyCarriesItToItsPlace) {
    carried.followWith(copy);
    ASSERT_TRUE(pieces[0]->boundingBox().containsPoint({102, 100}));
    EXPECT_EQ(carried.take(1, {102, 100}), 1) << "the one added last lies on top";
    EXPECT_EQ(carried.finger(), 1);
    EXPECT_EQ(pieces[1]->tag(), kPieceCarried);
    EXPECT_FALSE(pieces[1]->isVisible());
    EXPECT_TRUE(pieces[0]->isVisible());
    EXPECT_EQ(pieces[0]->tag(), kPieceLying);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(copy->texture(), pieces[1]->texture());
    expectNear(copy->position(), {102, 100}, "the copy under the finger");

    EXPECT_EQ(follow(1, {400, 300}, true), -1);
    expectNear(copy->position(), {400, 300}, "the copy follows");
    expectNear(pieces[1]->position(), {105, 100}, "the piece stays where it lay");
    EXPECT_EQ(pieces[0]->opacity(), kPiecePickable) << "a finger blocks nothing by opacity";

    EXPECT_EQ(follow(1, {700, 500}, true), 1);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(pieces[1]->tag(), kPieceDelivered);
    EXPECT_TRUE(carried.isDelivered(1));
    EXPECT_EQ(carried.delivered(), 1);
    EXPECT_EQ(carried.finger(), CarriedPieces::kNoFinger);
    EXPECT_FALSE(carried.letGo(1)) << "nothing left to let go";

    // A delivered piece is never taken again; the one under it is.
    EXPECT_EQ(carried.take(2, {105, 100}), 0);
}

// While one finger carries, another takes, moves and lets go of nothing; the
// owner's lift (or cancel) puts the piece back where it lay, takeable by any
// finger again. With a copy or with the piece itself following.
TEST_F(CarriedPiecesByFinger, OnlyTheFingerThatTookAPieceMovesOrDropsIt) {
    for (const bool withCopy : {true, false}) {
        SCOPED_TRACE(withCopy ? "with a copy" : "the piece itself");
        lay();
        if (withCopy) carried.followWith(copy);
        qm::Sprite* const moving = withCopy ? copy : pieces[2];

        ASSERT_EQ(carried.take(1, {400, 100}), 2);
        follow(1, {450, 200}, withCopy);
        EXPECT_EQ(carried.take(2, {100, 100}), -1) << "a second finger takes nothing";
        EXPECT_EQ(pieces[0]->tag(), kPieceLying);
        EXPECT_EQ(follow(2, {700, 500}, withCopy), -1);
        expectNear(moving->position(), {450, 200}, "a second finger moves nothing");
        EXPECT_FALSE(carried.letGo(2));
        EXPECT_EQ(carried.carriedIndex(), 2) << "a second finger drops nothing";

        EXPECT_TRUE(carried.letGo(1));
        EXPECT_EQ(carried.finger(), CarriedPieces::kNoFinger);
        EXPECT_EQ(pieces[2]->tag(), kPieceLying);
        EXPECT_TRUE(pieces[2]->isVisible());
        expectNear(pieces[2]->position(), {400, 100}, "back where it lay");
        if (withCopy) {
            EXPECT_FALSE(copy->isVisible());
        }
        EXPECT_EQ(carried.take(2, {400, 100}), 2) << "any finger takes it again";
    }
}

} // namespace
