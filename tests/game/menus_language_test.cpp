/*
 * Opens the language popup from the title screen and checks where it lies on several window
 * shapes, what a choice stores, how it closes and that touches don't pass through it. Tests that
 * need another window shape set the frame size before running the title, so both title and popup
 * are laid out for it. Time matters as well: the close button stays hidden for about two seconds,
 * so tests step past that before they look for it or press it.
 */
#include "menus_fixture.h"

#include "engine/storage/MemoryStore.h"

namespace {

class Language : public MenusTest {
protected:
    // The title with its popup open; nullptr if the button did not open one.
    LanguageSelection* openPopup(Mainscreen*& title) {
        title = runTitle();
        // Measured from the right edge, so the same tap finds the button at x 943 in a window 1024
        // wide and at 1285 in one 1366 wide.
        tap({director.winSize().width - 81, 250});
        // Drawn above everything else, so the last child.
        return title->children().empty() ? nullptr
                                         : dynamic_cast<LanguageSelection*>(title->children().back().get());
    }
};

TEST_F(Language, ButtonOpensThePopupAboveEverythingAndNotThePicker) {
    Mainscreen* title = runTitle();
    audio->clearCalls();
    tap({1024 - 81, 250});
    EXPECT_EQ(effects(), std::vector<std::string>{"click.mp3"});
    ASSERT_FALSE(title->children().empty());
    auto* popup = dynamic_cast<LanguageSelection*>(title->children().back().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), 5000);
    // Long enough for a touch that also reached the play button to show: the picker is expected
    // within 0.4 s of a press on it.
    step(0.5f);
    EXPECT_EQ(runningName(), "Mainscreen");
}

TEST_F(Language, LandscapeLayout) {
    for (int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        director.setFrameSize(width, 768);
        Mainscreen* title = nullptr;
        LanguageSelection* popup = openPopup(title);
        ASSERT_NE(popup, nullptr);
        // The backdrop stretches by fx to fill the width, while the buttons keep to fy. At 1366
        // the first button, 202 left of the middle, belongs at 683 - 202 = 481, not at 310 * fx,
        // about 414.
        const float fx = width / 1024.f, fy = 1;
        // One undistorted scale about the centre: the shorter axis's.
        auto canvas = [&](qm::Vec2 p) { return centre() + (p - qm::Vec2{512, 384}) * fy; };
        EXPECT_EQ(popup->backdrop()->tag(), LanguageSelection::kBackdropTag);
        EXPECT_FLOAT_EQ(popup->backdrop()->scaleX(), fx);
        expectNear(windowPos(popup->backdrop()), centre(), "backdrop");
        EXPECT_EQ(popup->closeButton()->tag(), LanguageSelection::kCloseTagLandscape);
        EXPECT_FALSE(popup->closeMenu()->isVisible());
        const qm::Vec2 grid[] = {{310, 620}, {510, 620}, {710, 620}, {310, 450}, {510, 450}, {710, 450},
                                 {310, 280}, {510, 280}, {710, 280}, {310, 120}, {510, 120}};
        for (int i = 0; i < LanguageSelection::kLanguageCount; ++i) {
            SCOPED_TRACE(i);
            qm::MenuItemImage* b = popup->languageButton(i);
            EXPECT_EQ(b->tag(), i);
            EXPECT_EQ(image(b, qm::ImageState::Normal), "Language_" + std::to_string(i + 1) + ".png");
            EXPECT_TRUE(b->isVisible()) << "pressable at once";
            EXPECT_NEAR(b->scaleX(), 0.6f * fy, 0.02f);
            expectNear(windowPos(b), canvas(grid[i]), "grid");
        }
        step(2.1f);
        EXPECT_TRUE(popup->closeMenu()->isVisible());
        expectNear(popup->closeMenu()->position(), canvas({815, 725}), "close slid in");
    }
}

// On every window shape the panel keeps its proportions and every button
// lies whole on it, inside the window.
TEST_F(Language, WideWindowsKeepThePanelUndistortedAndTheButtonsWhole) {
    for (qm::Size frame : {qm::Size{1024, 768}, {1366, 768}, {1707, 768}, {2400, 1080}, {768, 1024}}) {
        SCOPED_TRACE(frame.width);
        director.setFrameSize(frame.width, frame.height);
        Mainscreen* title = nullptr;
        LanguageSelection* popup = openPopup(title);
        ASSERT_NE(popup, nullptr);
        // Past the slide of the close button, and past the wait that keeps the language buttons
        // hidden in portrait.
        step(2.1f);
        const qm::Size win = director.winSize();
        const qm::Rect window{0, 0, win.width, win.height};
        ASSERT_FALSE(popup->backdrop()->children().empty());
        const qm::Node* panel = popup->backdrop()->children().front().get();
        // Taken in the world, so the backdrop's own uneven scale counts; the art's size is the
        // unscaled picture, and the two ratios agree if nothing is stretched.
        const qm::Rect box = panel->worldBoundingBox();
        const qm::Size art = panel->contentSize();
        EXPECT_NEAR(box.size.width / box.size.height, art.width / art.height, 0.01f) << "undistorted";
        // The close button's place lets its image's clear rim (two points at
        // most) pass the top edge; its drawn circle ends inside.
        constexpr float rim = 2.5f;
        auto whole = [&](const qm::Node* b, const char* what) {
            const qm::Rect r = b->worldBoundingBox();
            EXPECT_GE(r.minX(), window.minX() - rim) << what;
            EXPECT_LE(r.maxX(), window.maxX() + rim) << what;
            EXPECT_GE(r.minY(), window.minY() - rim) << what;
            EXPECT_LE(r.maxY(), window.maxY() + rim) << what;
            // Just the middle of a button is held to the panel; the four checks above hold its
            // edges to the window.
            EXPECT_TRUE(box.containsPoint({r.midX(), r.midY()})) << what << " on the panel";
        };
        whole(popup->closeButton(), "close");
        for (int i = 0; i < LanguageSelection::kLanguageCount; ++i)
            whole(popup->languageButton(i), "language");
    }
}

TEST_F(Language, PortraitLayoutDiffers) {
    director.setFrameSize(768, 1024); // a window 576 x 768
    Mainscreen* title = runTitle();
    // Calls the button's handler directly, so this test doesn't depend on where the button lies in
    // portrait.
    title->MultiLang_clicked(nullptr);
    auto* popup = dynamic_cast<LanguageSelection*>(title->children().back().get());
    ASSERT_NE(popup, nullptr);
    // Portrait places are given on a canvas 768 by 1024, so both factors are 0.75 here: the last
    // grid place, 380 by 235, comes to 285 by 176.25.
    const float fx = 576.f / 768, fy = 768.f / 1024;
    EXPECT_EQ(popup->closeButton()->tag(), LanguageSelection::kCloseTagPortrait);
    EXPECT_EQ(popup->closeMenu()->zOrder(), 100);
    EXPECT_FLOAT_EQ(popup->closeButton()->anchorPoint().y, 1);
    // Unlike in landscape, the language buttons start hidden and appear during the wait below.
    EXPECT_FALSE(popup->languageButton(0)->isVisible());
    expectNear(popup->languageMenu(10)->position(), {380 * fx, 235 * fy}, "last grid place");
    step(2.1f);
    EXPECT_TRUE(popup->languageButton(0)->isVisible());
    expectNear(popup->closeMenu()->position(), {670 * fx, 860 * fy}, "close slid in");
}

TEST_F(Language, EachButtonStoresItsNumberAndRebuildsTheTitle) {
    for (int tag = 0; tag < LanguageSelection::kLanguageCount; ++tag) {
        SCOPED_TRACE(tag);
        Mainscreen* title = nullptr;
        LanguageSelection* popup = openPopup(title);
        ASSERT_NE(popup, nullptr);
        // Cleared after the popup is open, so what the title wrote or played while starting
        // doesn't count.
        store->clearEvents();
        audio->clearCalls();
        tap(windowPos(popup->languageButton(tag)));
        // Compared whole and in order: one write, then one flush, and nothing else. Numbers start
        // at 1, so tag 0 stores 1 and tag 10 stores 11.
        const std::vector<qm::MemoryStore::Event> expected = {
            {qm::MemoryStore::Event::Kind::Write, "set_language", false, tag + 1},
            {qm::MemoryStore::Event::Kind::Flush, "", false, 0},
        };
        EXPECT_EQ(store->events(), expected);
        EXPECT_FALSE(director.isInTransition()) << "no transition";
        Mainscreen* rebuilt = layerOfRunningScene<Mainscreen>();
        ASSERT_NE(rebuilt, nullptr);
        // The old title is compared by address alone; neither it nor the popup may be read once
        // the scene is rebuilt.
        EXPECT_NE(rebuilt, title);
        EXPECT_EQ(texture(rebuilt->title()), "Language_title_" + std::to_string(tag + 1) + ".png");
        // The only sound is the new title's panel opening itself.
        EXPECT_EQ(effects(), std::vector<std::string>{"tap_sound.mp3"});
    }
}

TEST_F(Language, CloseWaitsTwoSecondsThenParksThePopup) {
    Mainscreen* title = nullptr;
    LanguageSelection* popup = openPopup(title);
    ASSERT_NE(popup, nullptr);
    const qm::Vec2 close{815, 725};
    step(1.5f);
    tap(close); // still hidden: the backdrop takes it
    EXPECT_EQ(popup->position().x, 0);
    // Brings the wait to two seconds, when the same spot must answer.
    step(0.5f);
    audio->clearCalls();
    tap(close);
    EXPECT_EQ(effects(), std::vector<std::string>{"click.mp3"});
    EXPECT_GT(popup->position().x, 1e8f) << "parked far outside the window";
    // The popup stays a child of the title after closing, so being closed shows in its position,
    // not in its absence.
    EXPECT_EQ(popup->parent(), title) << "not removed";
    // Closing without a choice leaves the language at 0, which no button stores.
    EXPECT_EQ(store->getInt(keys::Language), 0);

    // Touches reach the title again.
    tap(title->playButton()->position());
    EXPECT_TRUE(stepUntilScene("LevelScreen", 0.4f));
}

TEST_F(Language, BackdropSwallowsTouchesMeantForTheTitle) {
    Mainscreen* title = nullptr;
    ASSERT_NE(openPopup(title), nullptr);
    // Without this wait a touch that leaked through could be ignored by the locked panel, and the
    // test would pass for the wrong reason.
    step(1.1f); // the panel's lock is over
    audio->clearCalls();
    tap(windowPos(Mainscreen_setting->gearButton())); // beside the popup's panel
    // The panel opened itself with the title, so still being open, with no sound played, shows
    // that the gear got no touch.
    EXPECT_TRUE(Mainscreen_setting->isOpen());
    EXPECT_TRUE(effects().empty());
}

} // namespace
