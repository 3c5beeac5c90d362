// Horse care played through, and the rules of its tools that a child runs
// into: what can be picked up and when, how much work each step takes, where
// a held tool stays, and that no rubbing sound outlives its touch.

#include "tests/game/horsecare_fixture.h"

#include "engine/core/RenderTexture.h"
#include "game/kit/EraseReveal.h"

#include <filesystem>

namespace {

const char* const kPraise[] = {"cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",  "nice1.mp3",
                               "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3"};

} // namespace

TEST_F(HorseCareTest, ElevenStepsByInputEndInTheCompletionView) {
    open();
    for (int n = View::kDungPicker; n <= View::kToolCount; ++n) {
        if (n <= View::kGrassSack) {
            EXPECT_EQ(horse().Horse, nullptr) << "the horse comes only after the grass";
        }
        playStep(n);
        ASSERT_EQ(horse().Active_Tool, View::kBetweenSteps) << "step " << n << " did not finish";
        EXPECT_FALSE(anyLoopPlaying()) << "step " << n;
    }
    EXPECT_EQ(horse().Dung_Count, 3);
    EXPECT_EQ(horse().Web_Count, 4);
    EXPECT_EQ(horse().Grass_Count, 3);
    // The horse's final look: clean and dry, nothing left of the snapshot.
    for (qm::Sprite* layer : {horse().Horse_Leaves, horse().Horse_Dust, horse().Horse_Dust2,
                              horse().Horse_Foam, horse().Horse_Water})
        EXPECT_FALSE(layer->isVisible());

    step(4.9f);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 0) << "the completion view waits 5 s";
    step(0.2f);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
    EXPECT_EQ(count("cheering.mp3"), 1);
    EXPECT_NE(view->Completion_View.dimmingMenu, nullptr);
    EXPECT_FALSE(horse().Horse_Eye->isVisible()) << "the horse smiles at the end";

    EXPECT_EQ(count("Button_Tap.mp3"), 11);
    EXPECT_EQ(count("Tap sound.mp3"), 3) << "one per piece of dung picked up";
    EXPECT_EQ(count("ToolComplete.mp3"), 3 + 4 + 3) << "a chime per piece, web and tuft";
    int praise = 0;
    for (const char* p : kPraise)
        praise += count(p);
    EXPECT_EQ(praise, 11);
    EXPECT_GE(loopsOf("JadvaCutter.mp3"), 7);
    EXPECT_GE(loopsOf("Cream_playing.mp3"), 1);
    EXPECT_GE(loopsOf("shower_playing.mp3"), 1);
    EXPECT_GE(loopsOf("towel_playing.mp3"), 1);

    // Nothing further comes in; the veil takes every touch.
    step(5);
    for (int n = View::kDungPicker; n <= View::kToolCount; ++n)
        EXPECT_FALSE(horse().Tools[size_t(n)]->boundingBox().intersectsRect({0, 0, W, 768})) << "tool " << n;
    const size_t sounds = effects().size();
    path({at(0, 400), at(200, 300)});
    EXPECT_EQ(effects().size(), sounds);
    EXPECT_EQ(horse().Active_Tool, View::kBetweenSteps);
}

// Open for ten frames of 0.02 s, closed for one, over and over.
TEST_F(HorseCareTest, TheEyeBlinksForEver) {
    open();
    view->Create_Character(0);
    step(10);
    int open = 0, closed = 0;
    for (int i = 0; i < 132; ++i) { // 2.2 s: ten cycles
        const std::string t = horse().Horse_Eye->textureName();
        open += t == "PrincessHourseCare_View_CharacterEyeOPEN.png";
        closed += t == "PrincessHourseCare_View_CharacterEyeClose.png";
        director.step(1 / 60.f);
    }
    EXPECT_EQ(open + closed, 132);
    EXPECT_GE(closed, 8);
    EXPECT_LE(closed, 12);
    ASSERT_EQ(horse().Horse->parent(), horse().Horse_Look);
    EXPECT_LT(horse().Horse_Eye->zOrder(), horse().Horse_Look->zOrder())
        << "the eye shows through the horse's eye hole";
}

// One tool in the slot at a time; the next ones wait off the right edge.
TEST_F(HorseCareTest, OnlyTheDungPickerComesInAndTheWorldStaysCentred) {
    for (int pixelW : {1024, 1366}) {
        open(pixelW, 768);
        step(0.5f);
        EXPECT_GT(horse().Tools[View::kDungPicker]->position().x, slot().x)
            << "a 1 s bounce, started at once";
        step(0.6f);
        expectNear(horse().Tools[View::kDungPicker]->position(), slot(), "dung picker in the slot");
        expectNear(slot(), centre() + qm::Vec2{300, -41}, "slot");
        for (int n = View::kFloorCleaner; n <= View::kToolCount; ++n)
            EXPECT_GT(horse().Tools[size_t(n)]->boundingBox().minX(), W) << "tool " << n;
        expectNear(horse().Cart->position(), centre() + qm::Vec2{-355, -167}, "cart");
        expectNear(horse().Dung[1]->position(), at(-7, 130), "dung 2 on the floor");
        expectNear(horse().Floor_Dust->position(), at(0, 99), "floor dust");
        expectNear(horse().Grass_Tufts[2]->position(), at(214, 90), "tuft 3");
        expectNear(horse().Dirt_Points.sprites()[0]->position(), at(173, 70), "first dirt point");
        expectNear(horse().Dirt_Points.sprites()[146]->position(), centre() + qm::Vec2{88, -109},
                   "last dirt point");
        EXPECT_EQ(horse().Mask_Texture->contentSize(), qm::Size(std::floor(W), 768));
        EXPECT_FLOAT_EQ(horse().Tools[View::kWaterBucket]->rotation(), 110);
        EXPECT_EQ(horse().Horse, nullptr);
    }
}

TEST_F(HorseCareTest, APickedUpToolIsNeverPickedUpAgain) {
    open();
    // The dung picker: a second touch on it while held does not take it anew.
    pickUp(View::kDungPicker);
    up(slot());
    down(horse().Tools[View::kDungPicker]->position());
    up(horse().Tools[View::kDungPicker]->position());
    EXPECT_EQ(count("Button_Tap.mp3"), 1);

    for (int n = View::kDungPicker; n <= View::kGrassSack; ++n) {
        if (n > View::kDungPicker)
            playStep(n);
        else
            carryDung();
    }
    // A grooming tool half-way through its work: touching it again must not
    // take a new snapshot nor start the count again.
    pickUp(View::kLeafRemover);
    up(slot());
    EXPECT_EQ(horse().Tools[View::kLeafRemover]->opacity(), View::kTaken);
    path({at(-345, 500), at(250, 500)});
    const int rubbed = horse().Rub_Progress;
    ASSERT_GT(rubbed, 0);
    ASSERT_LT(rubbed, 137);
    const qm::Vec2 held = horse().Tools[View::kLeafRemover]->position();
    down(held);
    EXPECT_EQ(horse().Rub_Progress, rubbed);
    EXPECT_EQ(horse().Active_Tool, View::kLeafRemover);
    up(held);
    EXPECT_EQ(count("Button_Tap.mp3"), 6);
}

// Each dust, web and tuft needs 124 moves with the working area over it.
TEST_F(HorseCareTest, StableWorkTakesExactly124MovesOfOverlap) {
    open();
    playStep(View::kDungPicker);
    pickUp(View::kFloorCleaner);
    up(slot());
    rubOver(View::kFloorCleaner, *horse().Floor_Dust, 123);
    EXPECT_EQ(horse().Active_Tool, View::kFloorCleaner);
    EXPECT_EQ(horse().Floor_Dust->opacity(), 255 - 2 * 123);
    // A touch and a lift without moving do nothing.
    down(fingerFor(View::kFloorCleaner, horse().Floor_Dust->position()));
    up(fingerFor(View::kFloorCleaner, horse().Floor_Dust->position()));
    EXPECT_EQ(horse().Active_Tool, View::kFloorCleaner);
    rubOver(View::kFloorCleaner, *horse().Floor_Dust, 1);
    EXPECT_EQ(horse().Active_Tool, View::kBetweenSteps);
    EXPECT_EQ(horse().Floor_Dust->opacity(), 0);

    pickUp(View::kWebCleaner);
    up(slot());
    qm::Sprite* web = horse().Spider_Webs[2];
    rubOver(View::kWebCleaner, *web, 123);
    EXPECT_EQ(horse().Web_Count, 0);
    EXPECT_EQ(web->tag(), View::kLying);
    const int chimes = count("ToolComplete.mp3");
    rubOver(View::kWebCleaner, *web, 1);
    EXPECT_EQ(horse().Web_Count, 1);
    EXPECT_EQ(web->tag(), View::kCarried);
    EXPECT_EQ(web->opacity(), 0);
    EXPECT_EQ(count("ToolComplete.mp3"), chimes + 1);
    EXPECT_FALSE(anyLoopPlaying()) << "the loop stops after each cleared web";
    for (qm::Sprite* w : horse().Spider_Webs)
        if (w != web) rubOver(View::kWebCleaner, *w, 124);
    EXPECT_EQ(horse().Active_Tool, View::kBetweenSteps);

    playStep(View::kWallCleaner);
    pickUp(View::kGrassSack);
    up(slot());
    qm::Sprite* tuft = horse().Grass_Tufts[0];
    rubOver(View::kGrassSack, *tuft, 123);
    EXPECT_EQ(tuft->opacity(), 246);
    EXPECT_EQ(horse().Grass_Count, 0);
    rubOver(View::kGrassSack, *tuft, 1);
    EXPECT_EQ(tuft->opacity(), 255);
    EXPECT_EQ(horse().Grass_Count, 1);
    // More work on a grown tuft does nothing.
    rubOver(View::kGrassSack, *tuft, 20);
    EXPECT_EQ(horse().Grass_Count, 1);
}

// Each grooming tool, once picked up, puts its layer in its final state under
// the snapshot, counts from zero, and finishes once at the 137th point.
TEST_F(HorseCareTest, EachGroomingToolChangesItsLayerAndFinishesAtThe137thPoint) {
    struct Look {
        int tool;
        bool leaves, dust2, dust, foam, water; // visible after the pick-up
    };
    const Look looks[] = {
        {View::kLeafRemover, false, true, true, false, false},
        {View::kDustRemover, false, false, true, false, false},
        {View::kCleaner, false, false, false, false, false},
        {View::kSoap, false, false, false, true, false},
        {View::kWaterBucket, false, false, false, false, true},
        {View::kTowel, false, false, false, false, false},
    };
    open();
    for (int n = View::kDungPicker; n <= View::kGrassSack; ++n)
        playStep(n);
    for (const Look& l : looks) {
        pickUp(l.tool);
        up(slot());
        EXPECT_EQ(horse().Horse_Leaves->isVisible(), l.leaves) << "tool " << l.tool;
        EXPECT_EQ(horse().Horse_Dust2->isVisible(), l.dust2) << "tool " << l.tool;
        EXPECT_EQ(horse().Horse_Dust->isVisible(), l.dust) << "tool " << l.tool;
        EXPECT_EQ(horse().Horse_Foam->isVisible(), l.foam) << "tool " << l.tool;
        EXPECT_EQ(horse().Horse_Water->isVisible(), l.water) << "tool " << l.tool;
        EXPECT_EQ(horse().Rub_Progress, 0) << "each grooming tool counts from zero";
        int praiseBefore = 0;
        for (const char* p : kPraise)
            praiseBefore += count(p);
        sweepHorse();
        // A move covers several points at once; the count stops at the limit.
        EXPECT_EQ(horse().Rub_Progress, 137) << "tool " << l.tool;
        EXPECT_EQ(horse().Dirt_Points.covered(), 137);
        int praise = 0;
        for (const char* p : kPraise)
            praise += count(p);
        EXPECT_EQ(praise, praiseBefore + 1) << "one finish, one praise";
        EXPECT_EQ(horse().Active_Tool, View::kBetweenSteps);
        // Rubbing on after the finish changes nothing.
        path({at(-345, 360), at(250, 360)});
        EXPECT_EQ(horse().Rub_Progress, 137);
        EXPECT_EQ(praise, [&] {
            int n = 0;
            for (const char* p : kPraise)
                n += count(p);
            return n;
        }());
    }
}

TEST_F(HorseCareTest, AHeldToolStaysWhereLeftAndFollowsTheNextDragAnywhere) {
    open();
    pickUp(View::kDungPicker);
    const qm::Vec2 a{600, 500};
    slide(slot(), a);
    up(a);
    const qm::Vec2 left = horse().Tools[View::kDungPicker]->position();
    expectNear(left, a + qm::Vec2{-10, 0}, "the picker at the finger");
    step(1);
    expectNear(horse().Tools[View::kDungPicker]->position(), left, "nothing returns it to the slot");

    // A new touch far from the picker, then a move: the picker jumps there.
    const qm::Vec2 b{300, 600};
    down(b);
    expectNear(horse().Tools[View::kDungPicker]->position(), left, "a touch alone moves nothing");
    move(b + qm::Vec2{5, 0});
    expectNear(horse().Tools[View::kDungPicker]->position(), b + qm::Vec2{-5, 0},
               "the picker at the finger again");
    expectNear(horse().Contact_Probe->position(), b + qm::Vec2{-25, -250}, "its scoop below");
    up(b);
}

TEST_F(HorseCareTest, DungGoesOnlyOnItsOwnPlaceAndOneAtATime) {
    open();
    pickUp(View::kDungPicker);
    up(slot());
    qm::Sprite* first = horse().Dung[0];
    qm::Sprite* second = horse().Dung[1];
    path({fingerFor(1, first->position() + qm::Vec2{0, 120}), fingerFor(1, first->position())});
    ASSERT_EQ(first->tag(), View::kCarried);
    EXPECT_EQ(count("Tap sound.mp3"), 1);
    // Over the second piece while carrying: it stays on the floor.
    const qm::Vec2 floor = second->position();
    path({fingerFor(1, first->position()), fingerFor(1, floor)});
    EXPECT_EQ(second->tag(), View::kLying);
    EXPECT_EQ(second->position(), floor);
    // Lifted and put down again: the piece is still on the picker.
    expectNear(first->position(), horse().Contact_Probe->position(), "on the scoop");
    // Over another piece's place it stays on the picker; over its own it drops.
    qm::Sprite* otherSlot = horse().Cart_Slots[1];
    path({fingerFor(1, floor), fingerFor(1, otherSlot->position() + qm::Vec2{40, 40})});
    ASSERT_TRUE(first->boundingBox().intersectsRect(otherSlot->boundingBox()));
    EXPECT_EQ(first->tag(), View::kCarried);
    path({fingerFor(1, otherSlot->position() + qm::Vec2{40, 40}),
          fingerFor(1, horse().Cart_Slots[0]->position())});
    EXPECT_EQ(first->tag(), View::kInCart);
    EXPECT_EQ(first->position(), horse().Cart_Slots[0]->position());
    EXPECT_FALSE(horse().Cart_Slots[0]->isVisible());
    EXPECT_EQ(horse().Dung_Count, 1);
    EXPECT_FALSE(horse().Carrying_Dung);
}

TEST_F(HorseCareTest, TheBucketStandsOverTheHorseAndTiltsOffIt) {
    open();
    for (int n = View::kDungPicker; n <= View::kSoap; ++n)
        playStep(n);
    pickUp(View::kWaterBucket);
    qm::Sprite* bucket = horse().Tools[View::kWaterBucket];
    EXPECT_FLOAT_EQ(bucket->rotation(), 110);
    slide(slot(), horse().Horse->position());
    EXPECT_FLOAT_EQ(bucket->rotation(), 0);
    EXPECT_TRUE(horse().Horse_Water->isVisible());
    EXPECT_FALSE(horse().Horse_Foam->isVisible());
    slide(horse().Horse->position(), {W - 20, 740});
    EXPECT_FLOAT_EQ(bucket->rotation(), 110);
    up({W - 20, 740});
}

TEST_F(HorseCareTest, TheRubbingLoopStopsAtTheLiftAndWithTheScene) {
    open();
    playStep(View::kDungPicker);
    pickUp(View::kFloorCleaner);
    up(slot());
    const qm::Vec2 p = fingerFor(View::kFloorCleaner, horse().Floor_Dust->position());
    down(p);
    wiggle(p, 10);
    EXPECT_TRUE(anyLoopPlaying());
    up(p);
    EXPECT_FALSE(anyLoopPlaying());
    // A new drag anywhere restarts it with the next piece of work.
    down({500, 700});
    wiggle(p, 3);
    EXPECT_TRUE(anyLoopPlaying());
    EXPECT_EQ(loopsOf("JadvaCutter.mp3"), 2);
    // Leaving with the finger still down: the loop goes with the scene.
    director.replaceScene(std::make_unique<qm::Scene>());
    step(0.1f);
    EXPECT_FALSE(anyLoopPlaying());
}

// A lost picture must never stop the scene: it builds and plays on.
TEST_F(HorseCareTest, MissingPicturesDoNotStopTheScene) {
    const auto empty = std::filesystem::temp_directory_path() / "horsecare-no-assets";
    std::filesystem::create_directories(empty);
    director.textures().setAssetsDir(empty.string());
    open();
    step(1.2f);
    path({slot(), {400, 400}, {200, 200}});
    step(5);
    EXPECT_NE(horse().Background, nullptr);
}
