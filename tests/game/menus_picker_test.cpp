/*
 * Builds the activity picker and checks it from outside: what it asks of the host, where its
 * buttons sit, where a tap leads and which flags it resets. Where a test reads a recorder (host,
 * audio or store), it clears it just before the action of interest, so that what is found there
 * comes from that action alone. Taps aim at positions read from the live buttons; after a tap the
 * director is looked at twice, first for the transition and then for the scene that follows it.
 */
#include "menus_fixture.h"

#include "engine/storage/MemoryStore.h"
#include "game/state/HostNatives.h"

namespace {

// Seven activities and home.
constexpr int kButtons = 8;

using Picker = MenusTest;

TEST_F(Picker, AsksForBannerThenFullAdOnEveryBuild) {
    // Two rounds show that the ads are asked for on a rebuild too; without the clear the second
    // list would hold four names.
    for (int i = 0; i < 2; ++i) {
        host->clear();
        runPicker();
        EXPECT_EQ(host->methods(), (std::vector<std::string>{"showBannerAds", "showFullAd"}));
    }
}

TEST_F(Picker, PlacesItsButtonsAgainstCentreAndEdges) {
    // From 1024 to 1366 the centre moves by 171, and six of the buttons move with it, e.g. 106 to
    // 277. HorseCare keeps 148 from the right edge (876 becomes 1218) and Home stays 60 from the
    // left.
    const struct {
        int width;
        qm::Vec2 at[kButtons];
    } rows[] = {
        {1024,
         {{106, 450}, {261, 279}, {222, 664}, {505, 601}, {522, 334}, {876, 287}, {835, 520}, {60, 688}}},
        {1366,
         {{277, 450}, {432, 279}, {393, 664}, {676, 601}, {693, 334}, {1218, 287}, {1006, 520}, {60, 688}}},
    };
    const char* images[] = {
        "LevelScreen_Plantation_View.png",           "LevelScreen_PrincessMakeUp.png",
        "LevelScreen_PrincessDressUp.png",           "LevelScreen_PrincessPetCare_View.png",
        "LevelScreen_PrincessRoomCleaning_View.png", "LevelScreen_HorseCare.png",
        "LevelScreen_Princess_Baggi_View.png",       "Home_Button.png",
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.width);
        director.setFrameSize(r.width, 768);
        LevelScreen* picker = runPicker();
        ASSERT_NE(picker, nullptr);
        expectNear(picker->background()->position(), centre(), "background");
        EXPECT_EQ(texture(picker->background()), "LevelScreen_BG.jpg");
        // A wrong count must end the test here, because the loop below uses one index for the
        // buttons, the pictures and the positions.
        ASSERT_EQ(picker->buttonCount(), kButtons);
        for (int i = 0; i < kButtons; ++i) {
            SCOPED_TRACE(images[i]);
            expectNear(windowPos(picker->button(i)), r.at[i], "button");
            EXPECT_EQ(picker->menu(i)->zOrder(), 100);
            EXPECT_EQ(image(picker->button(i), qm::ImageState::Normal), images[i]);
            EXPECT_EQ(image(picker->button(i), qm::ImageState::Pressed), images[i]);
            EXPECT_FLOAT_EQ(picker->button(i)->scaleX(), 1);
        }
    }
}

TEST_F(Picker, ActivityButtonsTapAndLeaveThroughTheirTransition) {
    const struct {
        int index;
        const char* transition;
        const char* scene;
    } rows[] = {
        {0, "TransitionSplitCols", "Plantation_View"},
        {1, "TransitionProgressHorizontal", "PrincessMakeUp"},
        {2, "TransitionZoomFlipAngular", "PrincessDressUp"},
        {3, "TransitionProgressVertical", "PrincessPetCare_View"},
        {4, "TransitionProgressHorizontal", "PrincessRoomCleaning_View"},
        {5, "TransitionProgressHorizontal", "PrincessHourseCare_View"},
        {6, "TransitionSplitCols", "Princess_Baggi_View"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.transition);
        // The tap leaves the picker, so every row needs a new one.
        LevelScreen* picker = runPicker();
        audio->clearCalls();
        tap(windowPos(picker->button(r.index)));
        EXPECT_EQ(effects().front(), "tap_sound.mp3");
        ASSERT_TRUE(director.isInTransition());
        EXPECT_STREQ(director.rootNode()->typeName(), r.transition);
        step(0.4f);
        EXPECT_EQ(runningName(), r.scene);
    }
}

TEST_F(Picker, HomeFadesToTheTitle) {
    LevelScreen* picker = runPicker();
    audio->clearCalls();
    tap(windowPos(picker->button(kButtons - 1)));
    EXPECT_EQ(effects().front(), "tap_sound.mp3");
    ASSERT_TRUE(director.isInTransition());
    EXPECT_STREQ(director.rootNode()->typeName(), "TransitionFade");
    EXPECT_TRUE(stepUntilScene("Mainscreen", 0.4f));
}

TEST_F(Picker, ClearsTheDressUpFlagsSoALateRewardUnlocksNothing) {
    IS_PrincessMakeUp = true;
    IS_PrincessDressUp = true;
    runPicker();
    EXPECT_FALSE(IS_PrincessMakeUp);
    EXPECT_FALSE(IS_PrincessDressUp);
    // Drops whatever building the picker recorded; the check below is then about the reward
    // callback and the 0.1 s after it.
    store->clearEvents();
    HostNatives::callCppMethod();
    step(0.1f);
    EXPECT_TRUE(store->events().empty());
}

TEST_F(Picker, TouchesOffTheButtonsAreKept) {
    LevelScreen* picker = runPicker();
    qm::Touch t;
    t.location = {700, 100};
    // Returning true claims the touch, so it counts as taken even with no button under it.
    EXPECT_TRUE(picker->onTouchBegan(t));
}

} // namespace
