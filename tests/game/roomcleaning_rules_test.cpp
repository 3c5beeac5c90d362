// Room cleaning: the rules a child runs into — what a touch takes, what goes
// back where it lay, when dirt is gone, what works only once, and that the
// rubbing loop never outlives the finger or the scene.

#include "tests/game/roomcleaning_fixture.h"

#include "engine/particles/ParticleSystem.h"

#include <memory>
#include <random>

class RoomCleaningRules : public RoomCleaningTest {
protected:
    // Plays every stage before `stage`.
    void playUntil(int stage) {
        while (room->Room_Stage < stage)
            playStage(room->Room_Stage);
    }
};

// Let go anywhere but at its target, a carried thing lies again where it lay
// and the hand is empty; the next touch on it takes it again.
TEST_F(RoomCleaningRules, CarriedThingsLetGoOffTargetGoBack) {
    open();
    // The lamp, let go halfway to the nightstand.
    const qm::Vec2 lampAt = room->Table_Lamp->position();
    path({lampAt, at(150, 250)});
    EXPECT_EQ(room->Active_Tool, Room::kNothing);
    EXPECT_EQ(room->Room_Stage, 1);
    expectNear(room->Table_Lamp->position(), lampAt, "lamp back on the floor");
    EXPECT_FALSE(room->Lamp_Place->isVisible());
    EXPECT_GT(room->Table_Lamp->numberOfRunningActions(), 0) << "pulsing again";
    playStage(1);
    EXPECT_EQ(room->Room_Stage, 2);

    // A cloth, dropped on the floor beside the basket.
    step(1.0f);
    qm::Sprite* cloth = room->Clothes[0];
    const qm::Vec2 clothAt = cloth->position();
    down(clothAt);
    EXPECT_EQ(room->Active_Tool, Room::kCloth);
    EXPECT_FALSE(cloth->isVisible());
    EXPECT_EQ(cloth->tag(), 2);
    EXPECT_TRUE(room->Held_Cloth->isVisible());
    move(at(-300, 400));
    up(at(-300, 400));
    EXPECT_EQ(room->Active_Tool, Room::kNothing);
    EXPECT_TRUE(cloth->isVisible());
    EXPECT_EQ(cloth->tag(), 1);
    EXPECT_FALSE(room->Held_Cloth->isVisible());
    expectNear(cloth->position(), clothAt, "cloth where it lay");
    EXPECT_EQ(room->Clothes_In_Basket, 0);

    // An accessory dropped on another accessory's place: only its own place
    // takes it.
    playUntil(6);
    audio->clearCalls();
    qm::Sprite* clock = room->Accessories[3];
    const qm::Vec2 clockAt = clock->position();
    down(clockAt);
    EXPECT_EQ(room->Held_Accessory_Number, 4);
    EXPECT_TRUE(room->Accessory_Places[3]->isVisible()) << "its place shows where it belongs";
    EXPECT_FALSE(room->Accessory_Places[0]->isVisible());
    move(room->Accessory_Places[0]->position());
    move(room->Accessory_Places[6]->position());
    up(room->Accessory_Places[6]->position());
    EXPECT_EQ(room->Accessories_Placed, 0);
    EXPECT_EQ(room->Active_Tool, Room::kNothing);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->tag(), 1);
    expectNear(clock->position(), clockAt, "clock where it lay");
    EXPECT_FALSE(room->Accessory_Places[3]->isVisible());
    EXPECT_EQ(count("ToolComplete.mp3"), 0);

    path({clockAt, room->Accessory_Places[3]->position()});
    EXPECT_EQ(room->Accessories_Placed, 1);
    EXPECT_EQ(room->Accessory_Places[3]->opacity(), 255);
    expectNear(clock->position(), {12000, 12000}, "the floor clock is gone");
    // A placed accessory stands for good, whatever later drops do.
    path({room->Accessories[0]->position(), at(0, 600)});
    EXPECT_TRUE(room->Accessory_Places[3]->isVisible());
    EXPECT_FALSE(room->Accessory_Places[0]->isVisible());
}

// Where pieces overlap, the touch takes the upper one (the higher number),
// and only one.
TEST_F(RoomCleaningRules, TheTopmostOfOverlappingPiecesIsTaken) {
    open();
    playStage(1);
    step(1.0f);
    // Clothes 2 and 3 overlap between their centres.
    const qm::Rect two = room->Clothes[1]->boundingBox(), three = room->Clothes[2]->boundingBox();
    ASSERT_TRUE(two.intersectsRect(three));
    const qm::Vec2 both{(std::max(two.minX(), three.minX()) + std::min(two.maxX(), three.maxX())) / 2,
                        room->Clothes[1]->position().y};
    ASSERT_TRUE(two.containsPoint(both) && three.containsPoint(both));
    audio->clearCalls();
    down(both);
    EXPECT_EQ(room->Held_Cloth_Number, 3);
    EXPECT_TRUE(room->Clothes[1]->isVisible());
    EXPECT_FALSE(room->Clothes[2]->isVisible());
    EXPECT_EQ(room->Held_Cloth->texture(), room->Clothes[2]->texture());
    EXPECT_EQ(count("Button_Tap.mp3"), 1);
    up(both);

    // The same for any two accessories lying over each other.
    playUntil(6);
    int pairs = 0;
    for (int lo = 0; lo < Room::kAccessoryCount; ++lo)
        for (int hi = lo + 1; hi < Room::kAccessoryCount; ++hi) {
            const qm::Rect a = room->Accessories[size_t(lo)]->boundingBox();
            const qm::Rect b = room->Accessories[size_t(hi)]->boundingBox();
            if (!a.intersectsRect(b)) continue;
            const qm::Vec2 p{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                             (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
            down(p);
            EXPECT_GE(room->Held_Accessory_Number, hi + 1) << lo + 1 << " under " << hi + 1;
            up(p);
            ++pairs;
        }
    EXPECT_GT(pairs, 0) << "the mess has overlapping accessories";
}

// Each move over the dirt takes 2 off its opacity: the mop needs 123 lowering
// moves and a finishing one over the puddle, the wiper 122 and one over the
// sprayed mirror (254, so it meets 10 exactly: gone), while the termite dust
// at exactly 10 is not yet gone (only under 10).
TEST_F(RoomCleaningRules, DirtGoesAtItsOwnThreshold) {
    open();
    playUntil(3);
    takeTool(room->Mop);
    const qm::Vec2 water = room->Floor_Water->position();
    rub(water, 123);
    EXPECT_EQ(room->Floor_Water->opacity(), 9);
    EXPECT_EQ(room->Room_Stage, 3) << "not yet";
    EXPECT_EQ(room->Active_Tool, Room::kMop) << "the mop stays in hand between drags";
    rub(water, 1);
    EXPECT_EQ(room->Floor_Water->opacity(), 0);
    EXPECT_EQ(room->Room_Stage, 4);
    rub(water, 3);
    EXPECT_EQ(room->Room_Stage, 4) << "finished once";

    playUntil(5);
    takeTool(room->Mirror_Wiper);
    const qm::Vec2 mirror = room->Mirror_Dust->position();
    rub(mirror, 122);
    EXPECT_EQ(room->Mirror_Dust->opacity(), 10);
    EXPECT_EQ(room->Room_Stage, 5);
    rub(mirror, 1);
    EXPECT_EQ(room->Mirror_Dust->opacity(), 0);
    EXPECT_EQ(room->Room_Stage, 6);

    playUntil(9);
    takeTool(room->Dust_Remover);
    room->Termite_Dust->setOpacity(10);
    rub(room->Termite_Dust->position(), 1);
    EXPECT_EQ(room->Termite_Dust->opacity(), 8) << "below 10 only";
    EXPECT_EQ(room->Room_Stage, 9);
    rub(room->Termite_Dust->position(), 1);
    EXPECT_EQ(room->Room_Stage, 10);
}

// A spray acts on the first move that brings it onto its target, once.
TEST_F(RoomCleaningRules, EachSprayWorksOnce) {
    open();
    playUntil(4);
    takeTool(room->Mirror_Spray);
    audio->clearCalls();
    path({room->Mirror_Spray->position(), room->Mirror_Dust->position(), at(-98, 600), at(-98, 500)});
    EXPECT_EQ(count("Spray_particle.mp3"), 1);
    EXPECT_EQ(room->Mirror_Dust->opacity(), 254);
    EXPECT_EQ(room->Room_Stage, 5);
    expectNear(room->Mirror_Spray->position(), at(-18, 457), "the spray rests by the mirror");
    EXPECT_TRUE(room->Mirror_Spray_Particles->isVisible());
    step(1.6f);
    EXPECT_FALSE(room->Mirror_Spray_Particles->isVisible());
    // It cannot be taken again while it waits to leave.
    path({at(-18, 457), room->Mirror_Dust->position()});
    EXPECT_EQ(count("Spray_particle.mp3"), 1);
    EXPECT_EQ(count("Button_Tap.mp3"), 1) << "only the take at the start of the first drag";

    playUntil(8);
    takeTool(room->Termite_Spray);
    audio->clearCalls();
    path({room->Termite_Spray->position(), room->Termite_Dust->position(), at(-388, 650)});
    EXPECT_EQ(count("Spray_particle.mp3"), 1);
    EXPECT_EQ(room->Termite_Spray->opacity(), 254);
    EXPECT_EQ(room->Termite_Dust->opacity(), 255) << "the spray kills, the remover cleans";
    step(0.5f);
    EXPECT_EQ(room->Termites->scale(), 1) << "the termites wait a second";
    step(1.6f);
    EXPECT_EQ(room->Termites->scale(), 0);
}

// With nothing in hand — before the lamp, between tasks, with a tool not yet
// arrived — a drag changes nothing and makes no sound.
TEST_F(RoomCleaningRules, ADragWithNothingInHandDoesNothing) {
    open();
    const auto untouched = [&] {
        EXPECT_EQ(room->Floor_Water->opacity(), 255);
        EXPECT_EQ(room->Mirror_Dust->opacity(), 255);
        EXPECT_TRUE(effects().empty());
    };
    path({room->Clothes[0]->position(), at(197, 136)});
    path({at(-300, 165), at(-100, 165), at(-98, 550)});
    untouched();
    EXPECT_EQ(room->Active_Tool, Room::kNothing);
    EXPECT_EQ(room->Clothes[0]->tag(), 1) << "clothes wait for the lamp";

    playUntil(3);
    audio->clearCalls();
    // The mop is still on its way: the drag finds nothing to take.
    path({at(-300, 165), at(-100, 165)});
    untouched();
    EXPECT_EQ(room->Active_Tool, Room::kBetweenTasks);
}

// The loop plays while a tool rubs, stops when the finger lifts, starts again
// with the next rub, and ends with the scene when the child leaves mid-rub.
TEST_F(RoomCleaningRules, TheLoopStopsWhenTheFingerLiftsAndWithTheScene) {
    open();
    playUntil(3);
    takeTool(room->Mop);
    const qm::Vec2 water = room->Floor_Water->position();
    down(water);
    move(water + qm::Vec2{5, 0});
    EXPECT_TRUE(anyLoopPlaying());
    move(water);
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 1) << "kept going, not restarted";
    // Off the puddle the loop is not started, but one playing goes on.
    up(water);
    EXPECT_FALSE(anyLoopPlaying());
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    down(water);
    move(water + qm::Vec2{5, 0});
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 2);
    ASSERT_TRUE(anyLoopPlaying());

    director.replaceScene(View::createScene());
    step(0.2f);
    EXPECT_FALSE(anyLoopPlaying()) << "the old scene's loop ends with it";
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    view = static_cast<View*>(director.runningScene()->children().back().get());
    room.emplace(*view);
    EXPECT_EQ(room->Room_Stage, 1) << "entered again, the room is messy again";
    up(water);
}

// A tool whose task is done cannot be caught on its way out to finish its
// task a second time; the lamp once placed is never taken again.
TEST_F(RoomCleaningRules, DoneThingsCannotBeTakenAgain) {
    open();
    playStage(1);
    const qm::Vec2 placed = room->Table_Lamp->position();
    audio->clearCalls();
    path({placed, at(0, 137)});
    expectNear(room->Table_Lamp->position(), placed, "the lamp stays on the nightstand");
    // Even after a cloth was let go (the hand is empty again).
    step(1.0f);
    path({room->Clothes[0]->position(), at(-300, 500)});
    path({placed, at(0, 137)});
    expectNear(room->Table_Lamp->position(), placed, "still on the nightstand");

    playUntil(3);
    takeTool(room->Mop);
    rub(room->Floor_Water->position(), 124);
    ASSERT_EQ(room->Room_Stage, 4);
    // The mop is on its way out, still on screen.
    ASSERT_LT(room->Mop->position().x, W);
    audio->clearCalls();
    rub(room->Mop->position(), 3);
    EXPECT_EQ(count("Button_Tap.mp3"), 0);
    EXPECT_EQ(praiseCount(), 0) << "no second finish";
    EXPECT_EQ(room->Room_Stage, 4);
    EXPECT_EQ(room->Active_Tool, Room::kBetweenTasks);
}

// A web fades only while the remover's head is over it and goes on from where
// it stopped when the head comes back.
TEST_F(RoomCleaningRules, AWebFadesOnlyUnderTheRemoversHead) {
    open();
    playUntil(7);
    takeTool(room->Web_Remover);
    qm::Sprite* web = room->Spider_Webs[0];
    rub(underWeb(0), 40);
    EXPECT_EQ(web->opacity(), 255 - 80);
    // The finger on the web itself puts the head far above it.
    rub(web->position() + qm::Vec2{0, 200}, 10);
    EXPECT_EQ(web->opacity(), 255 - 80);
    rub(underWeb(0), 83);
    EXPECT_EQ(web->opacity(), 9);
    EXPECT_EQ(room->Webs_Cleared, 0);
    audio->clearCalls();
    rub(underWeb(0), 1);
    EXPECT_EQ(web->opacity(), 0);
    EXPECT_EQ(room->Webs_Cleared, 1);
    EXPECT_EQ(count("ToolComplete.mp3"), 1);
    EXPECT_EQ(room->Room_Stage, 7);
}

// Random touches all over the room, by two fingers in turn, while the tasks
// are played one after another between them: nothing breaks, the stage only
// ever moves on, and once the finger is up no loop plays.
TEST_F(RoomCleaningRules, RandomTouchesNeverBreakTheOrder) {
    open();
    std::mt19937 rnd(7);
    std::uniform_real_distribution<float> x(0, W), y(0, 768);
    auto& input = director.eventDispatcher();
    int stage = room->Room_Stage;
    for (int round = 0; round < 400; ++round) {
        if (round % 50 == 0 && room->Room_Stage < Room::kDone) playStage(room->Room_Stage);
        const int finger = 1 + round % 2;
        qm::Vec2 p{x(rnd), y(rnd)};
        input.touchBegan(finger, p);
        director.step(kFrame);
        for (int k = 0; k < 8; ++k) {
            p = p + qm::Vec2{x(rnd) / 20 - W / 40, y(rnd) / 20 - 19.2f};
            input.touchMoved(finger, p);
            director.step(kFrame);
        }
        input.touchEnded(finger, p);
        director.step(kFrame);
        ASSERT_GE(room->Room_Stage, stage);
        ASSERT_LE(room->Room_Stage, Room::kDone);
        stage = room->Room_Stage;
        EXPECT_FALSE(anyLoopPlaying()) << "round " << round;
    }
    EXPECT_GE(room->Room_Stage, 9);
}

// Children put two fingers on a tablet. The room has one carrier for each
// kind of piece, so while one finger carries, a second takes nothing; each
// finger's lift (or cancel) answers only for what that finger holds. Once
// left hidden for good, a held cloth kept the mop from ever coming.
TEST_F(RoomCleaningRules, ASecondFingerNeitherLosesNorCopiesTheFirstOnesPiece) {
    struct Case {
        const char* what;
        int stage;
        bool cancelFirst; // the first finger is taken away instead of lifted
    };
    for (const Case c : {Case{"clothes", 2, false}, Case{"clothes, cancelled", 2, true},
                         Case{"accessories", 6, false}, Case{"accessories, cancelled", 6, true}}) {
        SCOPED_TRACE(c.what);
        open();
        playUntil(c.stage);
        if (c.stage == 2) step(1.0f); // the basket rises
        const bool clothes = c.stage == 2;
        auto lying = [&](int i) { return clothes ? room->Clothes[size_t(i)] : room->Accessories[size_t(i)]; };
        auto target = [&](int i) {
            return clothes ? room->Cloth_Basket->position() : room->Accessory_Places[size_t(i)]->position();
        };
        const int pieces = clothes ? Room::kClothCount : Room::kAccessoryCount;
        const int held = pieces - 1, other = pieces - 2;
        // One already delivered, as in a child's play.
        if (!clothes) path({lying(pieces - 3)->position(), target(pieces - 3)});

        const qm::Vec2 heldAt = lying(held)->position();
        down(heldAt, 1);
        move(heldAt + qm::Vec2{5, 5}, 1);
        ASSERT_EQ(room->Active_Tool, clothes ? Room::kCloth : Room::kAccessory);
        // The second finger drags another piece to its target and lifts
        // while the first still holds.
        path({lying(other)->position(), target(other)}, 24, 2);
        EXPECT_EQ(lying(other)->tag(), 1) << "the second finger took nothing";
        EXPECT_TRUE(lying(other)->isVisible());
        if (c.cancelFirst)
            director.eventDispatcher().touchCancelled(1, heldAt);
        else
            up(heldAt, 1);
        step(kFrame);
        EXPECT_EQ(room->Active_Tool, Room::kNothing);
        for (int i = 0; i < pieces; ++i) {
            if (clothes ? room->Clothes_Carry.isDelivered(i) : room->Accessories_Carry.isDelivered(i))
                continue;
            EXPECT_EQ(lying(i)->tag(), 1) << "piece " << i << " lies again, takeable";
            EXPECT_TRUE(lying(i)->isVisible()) << "piece " << i;
        }
        // Every piece can still be delivered, and the next tool comes.
        for (int i = pieces - 1; i >= 0; --i)
            if (lying(i)->tag() == 1) path({lying(i)->position(), target(i)});
        EXPECT_EQ(room->Room_Stage, c.stage + 1);
        qm::Sprite* next = clothes ? room->Mop : room->Web_Remover;
        step(3.5f);
        EXPECT_LT(next->position().x, W) << "the next tool slid in";
    }
}
