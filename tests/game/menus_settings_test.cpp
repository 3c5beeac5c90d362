/*
 * Exercises the settings panel that the title screen builds and publishes through the global
 * Mainscreen_setting. The panel opens by itself during the build, needs about a second before it
 * takes presses and 1.3 s until its buttons rest, so the tests step the clock before they tap or
 * measure. Presses are judged by the recorded host calls, sounds and volumes. The sound setting
 * lives in the global is_music_on, which is how one panel's choice reaches the next.
 */
#include "menus_fixture.h"

#include "game/state/AdmobHelper.h"

namespace {

// Each title brings its own panel, so a pointer kept from an earlier title must be replaced by a
// new call of unfolded().
class TitlePanel : public MenusTest {
protected:
    // The title's panel, unfolded and unlocked.
    Baby_setting_panel* unfolded() {
        runTitle();
        step(1.4f); // the longest move takes 1.3 s
        return Mainscreen_setting;
    }
};

TEST_F(TitlePanel, UnfoldsByItselfWithItsTapOnEveryBuild) {
    for (int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        director.setFrameSize(width, 768);
        // Cleared before the build, because the opening sound is played while the title is being
        // built, before any step.
        audio->clearCalls();
        runTitle();
        Baby_setting_panel* panel = Mainscreen_setting;
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isOpen());
        EXPECT_EQ(effects(), std::vector<std::string>{"tap_sound.mp3"});
        step(1.4f);
        // The column runs down from the gear in steps of 120: 700, 580, 460, 340, 220. Tags count
        // from 1 while button() counts from 0, so button(2) is the sound switch with tag 3.
        const struct {
            int tag;
            const char* image;
            qm::Vec2 at; // design units on the screen
        } rows[] = {{1, "Setting-Button.png", {60, 700}},
                    {2, "Rate-Us.png", {60, 580}},
                    {3, "Sound-On.png", {60, 460}},
                    {4, "Share-Button.png", {60, 340}},
                    {5, "More.png", {60, 220}}};
        // Both widths leave the height of 768 as the shorter side, so the base stays 1 and the
        // gear alone is larger, at 1.2.
        const float base = 1; // the shorter axis: 768 / 768
        for (int i = 0; i < Baby_setting_panel::kButtonCount; ++i) {
            SCOPED_TRACE(i);
            qm::MenuItemImage* b = panel->button(i);
            EXPECT_EQ(b->tag(), rows[i].tag);
            EXPECT_EQ(image(b, qm::ImageState::Normal), rows[i].image);
            EXPECT_EQ(image(b, qm::ImageState::Pressed), rows[i].image);
            EXPECT_FLOAT_EQ(b->scaleX(), i == 0 ? 1.2f * base : base);
            EXPECT_EQ(panel->menu(i)->zOrder(), 100);
            expectNear(windowPos(b), design(rows[i].at.x, rows[i].at.y), "unfolded");
        }
        EXPECT_EQ(panel->gearButton()->rotation(), 0) << "this gear does not turn";
        EXPECT_EQ(panel->children().back().get(), panel->menu(0)) << "gear drawn on top";
    }
}

// The title's column and the activities' column, unfolded, on wide windows:
// every button whole inside the window and none touching the next.
TEST_F(TitlePanel, ColumnsStayWholeAndApartOnWideWindows) {
    for (qm::Size frame : {qm::Size{1024, 768}, {1366, 768}, {1707, 768}, {2400, 1080}}) {
        SCOPED_TRACE(frame.width);
        director.setFrameSize(frame.width, frame.height);
        runTitle();
        step(1.4f);
        Baby_setting_panel* panel = Mainscreen_setting;
        ASSERT_NE(panel, nullptr);
        const qm::Size win = director.winSize();
        for (int i = 0; i < Baby_setting_panel::kButtonCount; ++i) {
            SCOPED_TRACE(i);
            // World boxes include the scale and place of the parents, so they can be held against
            // the window size directly.
            const qm::Rect r = panel->button(i)->worldBoundingBox();
            EXPECT_GE(r.minX(), 0);
            EXPECT_GE(r.minY(), 0);
            EXPECT_LE(r.maxX(), win.width);
            EXPECT_LE(r.maxY(), win.height);
            if (i > 0) {
                const qm::Rect above = panel->button(i - 1)->worldBoundingBox();
                // y grows upwards: the lower edge of the button above minus the upper edge of this
                // one is the free space, and a negative value would mean an overlap.
                EXPECT_GT(above.minY() - r.maxY(), 4) << "a gap between neighbours";
            }
        }
    }
}

// The lock is tested from both sides: a tap after 0.5 s does nothing, one after a further 0.6 s
// folds the panel. The gear's place is read once and serves both taps, since the gear stays put.
TEST_F(TitlePanel, PressesInTheFirstSecondAreIgnored) {
    runTitle();
    Baby_setting_panel* panel = Mainscreen_setting;
    const qm::Vec2 gear = windowPos(panel->gearButton());
    step(0.5f);
    host->clear();
    audio->clearCalls();
    tap(gear);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(effects().empty());

    step(0.6f);
    tap(gear);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(effects(), std::vector<std::string>{"tap_sound.mp3"});
    step(1.4f);
    // Folded, the buttons all lie on the gear's own place, the gear included.
    for (int i = 0; i < Baby_setting_panel::kButtonCount; ++i)
        expectNear(windowPos(panel->button(i)), design(60, 700), "folded back");
}

TEST_F(TitlePanel, ButtonsAskTheHostWithTheirTaps) {
    const struct {
        int index;
        const char* method;
        int taps;
    } rows[] = {{1, "rateUs", 1}, {3, "shareApp", 2}, {4, "moreGames", 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.method);
        Baby_setting_panel* panel = unfolded();
        // The unfolding has already played one tap sound; without the clears the first row would
        // count 2 instead of 1.
        host->clear();
        audio->clearCalls();
        tap(windowPos(panel->button(r.index)));
        // Exactly one call is required before the first is read, which also keeps the index valid.
        ASSERT_EQ(host->calls().size(), 1u);
        EXPECT_EQ(host->calls()[0].method, r.method);
        EXPECT_EQ(host->calls()[0].className, AppActivityClassName);
        EXPECT_EQ(plays("tap_sound.mp3"), r.taps);
        EXPECT_TRUE(panel->isOpen()) << "no fold";
        step(1.0f);
        EXPECT_FLOAT_EQ(panel->button(r.index)->scaleX(), panel->baseScale()) << "back to its size";
    }
}

// Muting works through the volumes alone: music goes from 0.3 to 0 and effects from 1 to 0, with
// no stop or pause, so switching on again only has to restore the two numbers.
TEST_F(TitlePanel, SoundOffMutesBothAndCarriesToTheNextPanel) {
    Baby_setting_panel* panel = unfolded();
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    audio->clearCalls();
    tap(windowPos(panel->button(2)));
    EXPECT_FALSE(is_music_on);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
    EXPECT_EQ(image(panel->button(2), qm::ImageState::Normal), "Sound-Off.png");
    EXPECT_EQ(image(panel->button(2), qm::ImageState::Pressed), "Sound-Off.png");
    EXPECT_TRUE(audio->callsOf(qm::RecordingAudio::Kind::StopMusic).empty());
    EXPECT_TRUE(audio->callsOf(qm::RecordingAudio::Kind::PauseMusic).empty());

    // A new title comes up muted.
    audio->clearCalls();
    panel = unfolded();
    EXPECT_EQ(image(panel->button(2), qm::ImageState::Normal), "Sound-Off.png");
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0);
    // A title built while muted must not resume the music either.
    EXPECT_TRUE(audio->callsOf(qm::RecordingAudio::Kind::ResumeMusic).empty());

    audio->clearCalls();
    tap(windowPos(panel->button(2)));
    EXPECT_TRUE(is_music_on);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(image(panel->button(2), qm::ImageState::Normal), "Sound-On.png");
    // The recorder counts requests to play, whatever the volume, so a tap at volume 0 is counted
    // as well.
    EXPECT_EQ(plays("tap_sound.mp3"), 2) << "one muted tap, one heard";
}

} // namespace
