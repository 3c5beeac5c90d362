// Room cleaning from the fallen lamp to the completion view, played by
// touches, and the scene as it opens.

#include "tests/game/roomcleaning_fixture.h"

#include "engine/particles/ParticleSystem.h"
#include "game/kit/Setting_Playarea.h"

namespace {

class RoomCleaningWidths : public RoomCleaningTest, public ::testing::WithParamInterface<int> {};

// What each stage plays: its rubbing loop and its chimes.
struct Stage {
    int stage;
    const char* loop; // nullptr: no rubbing
    int chimes;       // TaskComplete calls during the stage
};
constexpr Stage kStages[] = {
    {1, nullptr, 0},
    {2, nullptr, 3},
    {3, "JadvaCutter.mp3", 0},
    {4, nullptr, 0},
    {5, "Cream_playing.mp3", 0},
    {6, nullptr, 9},
    {7, "Cream_playing.mp3", 5},
    {8, nullptr, 0},
    {9, "Cream_playing.mp3", 0},
};

} // namespace

// The room follows the window centre, the waiting tools its right edge; the
// basket and the places are out of sight until their task.
TEST_P(RoomCleaningWidths, TheMessyRoomAsItOpens) {
    open(GetParam(), 768);
    EXPECT_EQ(room->Room_Stage, 1);
    EXPECT_EQ(room->Active_Tool, Room::kNothing);
    EXPECT_EQ(room->Accessory_Count, 9);
    EXPECT_EQ(room->Web_Count, 5);
    expectNear(room->Table_Lamp->position(), at(5, 137), "lamp on the floor");
    expectNear(room->Lamp_Place->position(), at(398, 277), "lamp's place");
    EXPECT_FALSE(room->Lamp_Place->isVisible());
    expectNear(room->Floor_Water->position(), at(-201, 165), "puddle");
    expectNear(room->Mirror_Dust->position(), at(-98, 550), "mirror dust");
    expectNear(room->Cloth_Basket->position(), at(197, -500), "basket below the window");
    expectNear(room->Accessories[8]->position(), at(182, 140), "accessory 9");
    expectNear(room->Accessory_Places[6]->position(), at(-429, 398), "place 7");
    expectNear(room->Spider_Webs[4]->position(), at(322, 433), "web 5");
    for (qm::Sprite* p : room->Accessory_Places) {
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->opacity(), 150);
    }
    for (qm::Sprite* a : room->Accessories)
        EXPECT_EQ(a->tag(), 1);
    for (qm::Sprite* c : room->Clothes)
        EXPECT_EQ(c->tag(), 1);
    for (qm::Sprite* b : room->Basket_Clothes) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(b->parent(), room->Cloth_Basket);
        // Above the rim: the picture reaches over the basket's top edge.
        EXPECT_GT(b->position().y + b->contentSize().height * 0.8f / 2,
                  room->Cloth_Basket->contentSize().height);
    }
    for (int t : {Room::kMop, Room::kMirrorSpray, Room::kMirrorWiper, Room::kWebRemover, Room::kTermiteSpray,
                  Room::kDustRemover})
        expectNear(room->toolSprite(t)->position(), {W + 500, 137}, "tool waiting");
    ASSERT_NE(room->Mirror_Spray_Particles, nullptr);
    EXPECT_FALSE(room->Mirror_Spray_Particles->isVisible());
    EXPECT_EQ(room->Mirror_Spray_Particles->parent(), room->Mirror_Spray);
    // Every picture is real and the termites sit on their dust.
    for (qm::Sprite* s : {room->Table_Lamp, room->Floor_Water, room->Mirror_Dust, room->Termites,
                          room->Cloth_Basket, room->Mop, room->Web_Remover})
        EXPECT_GT(s->contentSize().width, 0) << s->textureName();
    step(0.5f);
    EXPECT_NEAR(room->Termites->position().x, room->Termite_Dust->position().x, 0.01f);
    EXPECT_NEAR(room->Termites->position().y, room->Termite_Dust->position().y + 7.5f, 0.5f) << "crawling up";
}

// Every stage finishes by an ordinary drag or rub, in order, rewarded once;
// its loop has played and is stopped once the finger is up; the next tool
// slides into its slot and the finished one leaves.
TEST_P(RoomCleaningWidths, EveryStageInOrderToTheCompletionView) {
    open(GetParam(), 768);
    for (const Stage& s : kStages) {
        SCOPED_TRACE("stage " + std::to_string(s.stage));
        audio->clearCalls();
        ASSERT_EQ(room->Room_Stage, s.stage);
        playStage(s.stage);
        EXPECT_EQ(room->Room_Stage, s.stage + 1);
        EXPECT_EQ(room->Active_Tool, Room::kBetweenTasks);
        EXPECT_EQ(praiseCount(), 1) << "one celebration per task";
        EXPECT_EQ(count("ToolComplete.mp3"), s.chimes);
        if (s.loop) {
            EXPECT_GE(loopsOf(s.loop), 1);
        }
        EXPECT_FALSE(anyLoopPlaying());
        EXPECT_FALSE(Is_Effect_Sound_Playing);
    }
    EXPECT_EQ(room->Clothes_In_Basket, 3);
    EXPECT_EQ(room->Accessories_Placed, 9);
    EXPECT_EQ(room->Webs_Cleared, 5);
    for (qm::Sprite* p : room->Accessory_Places) {
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->opacity(), 255);
    }
    for (qm::Sprite* b : room->Basket_Clothes)
        EXPECT_TRUE(b->isVisible());
    for (qm::Sprite* w : room->Spider_Webs)
        EXPECT_EQ(w->opacity(), 0);
    EXPECT_EQ(room->Termite_Dust->opacity(), 0);
    EXPECT_EQ(room->Termites->scale(), 0);

    // The rub went on a few moves after the finish.
    step(2.7f);
    EXPECT_EQ(count("cheering.mp3"), 0);
    step(0.4f);
    EXPECT_EQ(count("cheering.mp3"), 1);
    ASSERT_NE(view->Completion_View.dimmingMenu, nullptr);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
    EXPECT_TRUE(Setting_PrincessRoomCleaning->isOpen());
    int sparkles = 0;
    for (const auto& c : view->children())
        if (auto* s = dynamic_cast<qm::Sprite*>(c.get()))
            sparkles += s->isVisible() && s->textureName() == "Reaction_Sparkle.png" &&
                        s->position().distance(room->Mirror_Dust->position()) < 80;
    EXPECT_GE(sparkles, 1) << "the clean mirror sparkles at the end";
    // Every tool has gone back beyond the right edge.
    for (int t : {Room::kMop, Room::kMirrorSpray, Room::kMirrorWiper, Room::kWebRemover, Room::kTermiteSpray,
                  Room::kDustRemover})
        EXPECT_EQ(room->toolSprite(t)->position().x, W + 500) << "tool " << t;
    // The veil swallows touches: a drag changes nothing any more.
    audio->clearCalls();
    path({at(0, 300), at(200, 200)});
    EXPECT_TRUE(effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, RoomCleaningWidths, ::testing::Values(1024, 1366));

// Each tool slides in with its own wait and lands in its own slot.
TEST_F(RoomCleaningTest, ToolsSlideInAfterTheirWaitIntoTheirSlots) {
    open();
    struct Entry {
        int stageBefore; // played to bring the tool in
        int tool;
        float waitSec; // after the task before it
        qm::Vec2 slot;
    };
    const Entry entries[] = {
        {2, Room::kMop, 2, {W - 227, 359}},         {3, Room::kMirrorSpray, 1, {W - 201, 401}},
        {4, Room::kMirrorWiper, 3, {W - 247, 409}}, {6, Room::kWebRemover, 2, {W - 227, 359}},
        {7, Room::kTermiteSpray, 2, at(89, 449)},   {8, Room::kDustRemover, 3, at(97, 433)},
    };
    playStage(1);
    for (const Entry& e : entries) {
        SCOPED_TRACE("tool " + std::to_string(e.tool));
        while (room->Room_Stage <= e.stageBefore)
            playStage(room->Room_Stage);
        qm::Sprite* tool = room->toolSprite(e.tool);
        step(e.waitSec - 0.1f);
        EXPECT_GT(tool->position().x, W + 400) << "still waiting";
        step(1.2f);
        expectNear(tool->position(), e.slot, "in its slot");
    }
}
