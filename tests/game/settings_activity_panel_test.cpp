/*
 * Drives the settings panel with taps and stepped time, then checks where its buttons land, what
 * is heard and what the host is asked. A typical test runs a frame, takes the panel from the
 * frame's slot, presses the gear and steps past the moves before it reads positions or taps
 * another button. Taps obey a lock of one second, direct calls to pressGear do not, and
 * is_music_on carries the sound choice from one panel to the next.
 */
#include "frame_fixture.h"
#include "scene_frames.h"

#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "game/kit/Setting_Playarea.h"
#include "game/state/AdmobHelper.h"

namespace {

class SettingsTest : public FrameTest {
protected:
    // An activity whose panel sits at the window's bottom-left corner.
    Setting_Playarea* open(const FrameConfig& config) {
        run(config);
        // Read only after run, so that the slot holds the panel of the frame just built; a config
        // without a slot gives null.
        return config.panel ? *config.panel : nullptr;
    }
    static std::string image(const qm::MenuItemImage* b, qm::ImageState s) {
        return b->stateImage(s) ? b->stateImage(s)->name() : std::string();
    }
    // Scales each axis by itself from 1024 x 768 to the window: at 1366 x 768, (60, 700) becomes
    // about (80, 700).
    qm::Vec2 design(float x, float y) const {
        qm::Size w = director.winSize();
        return {x * w.width / 1024, y * w.height / 768};
    }
    int taps() const {
        int n = 0;
        for (const auto& f : effects())
            n += f == "tap_sound.mp3";
        return n;
    }
};

TEST_F(SettingsTest, BuildsFiveButtonsStackedUnderTheGear) {
    director.setFrameSize(1366, 768);
    Setting_Playarea* panel = open(frames::PrincessPetCare_View);
    const float base = 1; // min(1366 / 1024, 768 / 768)
    // Indexed like the buttons, so a tag is its row plus one. Sound-On.png holds only while
    // is_music_on is true.
    const struct {
        int tag;
        const char* image;
    } rows[] = {{1, "Setting-Button.png"},
                {2, "Menu-Button.png"},
                {3, "Sound-On.png"},
                {4, "Setting_Share.png"},
                {5, "More.png"}};
    for (int i = 0; i < Setting_Playarea::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        qm::MenuItemImage* b = panel->button(i);
        EXPECT_EQ(b->tag(), rows[i].tag);
        EXPECT_EQ(image(b, qm::ImageState::Normal), rows[i].image);
        EXPECT_EQ(image(b, qm::ImageState::Pressed), rows[i].image);
        EXPECT_FLOAT_EQ(b->scaleX(), i == 0 ? 1.2f * base : base);
        // The menus share one z order, so their order among the children decides which covers
        // which; the check after the loop relies on it.
        EXPECT_EQ(panel->menu(i)->zOrder(), 100);
        expectNear(windowPos(b), design(60, 700), "folded slot");
    }
    // The gear's menu is drawn last, on top of the others.
    EXPECT_EQ(panel->children().back().get(), panel->menu(0));
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(SettingsTest, GearUnfoldsPerOpenModeAndFoldsBack) {
    struct Row {
        const FrameConfig& config;
        // In design points: the column goes down and the row goes right in steps of 120, while the
        // gear in slot 0 stays put.
        qm::Vec2 unfolded[5];
    };
    const Row rows[] = {
        {frames::PrincessPetCare_View, {{60, 700}, {60, 580}, {60, 460}, {60, 340}, {60, 220}}},
        {frames::PrincessHourseCare_View, {{60, 700}, {180, 700}, {300, 700}, {420, 700}, {540, 700}}},
    };
    director.setFrameSize(1366, 768);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.config.name);
        Setting_Playarea* panel = open(r.config);
        tap(windowPos(panel->gearButton()));
        EXPECT_TRUE(panel->isOpen());
        step(1.4f); // the longest move takes 1.3 s
        for (int i = 0; i < 5; ++i)
            expectNear(windowPos(panel->button(i)), design(r.unfolded[i].x, r.unfolded[i].y), "unfolded");
        EXPECT_NEAR(panel->gearButton()->rotation(), 180, 0.01f);

        // The 1.4 s also outlasted the lock, so this second tap counts.
        tap(windowPos(panel->gearButton()));
        EXPECT_FALSE(panel->isOpen());
        step(1.4f);
        for (int i = 0; i < 5; ++i)
            expectNear(windowPos(panel->button(i)), design(60, 700), "folded");
        EXPECT_NEAR(panel->gearButton()->rotation(), 0, 0.01f);
    }
}

TEST_F(SettingsTest, UnfoldedColumnAndRowStayWholeAndApartOnAWideWindow) {
    director.setFrameSize(2400, 1080); // a window 1707 x 768
    for (const FrameConfig* config : {&frames::PrincessPetCare_View, &frames::PrincessHourseCare_View}) {
        SCOPED_TRACE(config->name);
        Setting_Playarea* panel = open(*config);
        tap(windowPos(panel->gearButton()));
        step(1.4f);
        const qm::Size win = director.winSize();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const qm::Rect r = panel->button(i)->worldBoundingBox();
            EXPECT_GE(r.minX(), 0);
            EXPECT_GE(r.minY(), 0);
            EXPECT_LE(r.maxX(), win.width);
            EXPECT_LE(r.maxY(), win.height);
            // Comparing neighbours is enough, since the buttons stand in order along one line.
            if (i > 0) {
                EXPECT_FALSE(r.intersectsRect(panel->button(i - 1)->worldBoundingBox())) << "apart";
            }
        }
    }
}

TEST_F(SettingsTest, PanelSlotMovesTheWholePanel) {
    Setting_Playarea* panel = open(frames::PrincessMakeUp); // at (180, 0)
    // No frame size is set, so the expected points are plain sums: 60 + 180 = 240 across, with the
    // height unchanged.
    expectNear(windowPos(panel->gearButton()), {240, 700}, "gear");
    tap({240, 700});
    step(1.4f);
    expectNear(windowPos(panel->button(4)), {240, 220}, "more");
}

TEST_F(SettingsTest, PressesWithinTheLockSecondAreIgnored) {
    Setting_Playarea* panel = open(frames::PrincessPetCare_View);
    const qm::Vec2 gear = windowPos(panel->gearButton());
    tap(gear);
    step(0.5f);
    tap(gear);
    EXPECT_TRUE(panel->isOpen()) << "second press fell inside the lock";
    EXPECT_EQ(taps(), 1);

    // This makes 1.1 s since the first press but only 0.6 s since the ignored one, so an ignored
    // press must not restart the lock.
    step(0.6f); // past one second since the first press
    tap(gear);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(taps(), 2);
}

TEST_F(SettingsTest, OverlappingPressesStillLandOnTheFoldedPlaces) {
    Setting_Playarea* panel = open(frames::PrincessHourseCare_View);
    // Calling pressGear directly skips the lock, so the second press arrives while the longest
    // move of 1.3 s is under way. The buttons must end on the folded places whatever point they
    // had reached.
    panel->pressGear();
    step(0.3f); // the moves are still running
    panel->pressGear();
    step(1.5f);
    EXPECT_FALSE(panel->isOpen());
    for (int i = 0; i < 5; ++i)
        expectNear(windowPos(panel->button(i)), {60, 700}, "folded");
}

TEST_F(SettingsTest, SoundSwitchesVolumesAndCarriesToTheNextPanel) {
    Setting_Playarea* panel = open(frames::PrincessPetCare_View);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(audio->callsOf(qm::RecordingAudio::Kind::ResumeMusic).size(), 1u);

    panel->pressGear();
    step(1.4f);
    tap(windowPos(panel->button(2)));
    EXPECT_FALSE(is_music_on);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
    EXPECT_EQ(image(panel->button(2), qm::ImageState::Normal), "Sound-Off.png");
    EXPECT_EQ(image(panel->button(2), qm::ImageState::Pressed), "Sound-Off.png");
    // Muting works through the volumes alone; the music is neither stopped nor paused.
    EXPECT_TRUE(audio->callsOf(qm::RecordingAudio::Kind::StopMusic).empty());
    EXPECT_TRUE(audio->callsOf(qm::RecordingAudio::Kind::PauseMusic).empty());

    // Another activity: its panel comes up muted.
    audio->clearCalls();
    Setting_Playarea* next = open(frames::Plantation_View);
    EXPECT_EQ(image(next->button(2), qm::ImageState::Normal), "Sound-Off.png");
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
    EXPECT_TRUE(audio->callsOf(qm::RecordingAudio::Kind::ResumeMusic).empty());

    next->pressGear();
    step(1.4f);
    // Only the difference counts. The single tap plays its sound twice, first at volume 0 and
    // again once the volumes are back, hence plus two.
    const int tapsBefore = taps();
    tap(windowPos(next->button(2)));
    EXPECT_TRUE(is_music_on);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(image(next->button(2), qm::ImageState::Normal), "Sound-On.png");
    EXPECT_EQ(taps(), tapsBefore + 2) << "one muted tap, one heard";
}

TEST_F(SettingsTest, ShareAndMoreAskTheHost) {
    struct Row {
        int index;
        const char* method;
    };
    for (const Row& r : {Row{3, "shareApp"}, Row{4, "moreGames"}}) {
        SCOPED_TRACE(r.method);
        Setting_Playarea* panel = open(frames::PrincessRoomCleaning_View);
        panel->pressGear();
        step(1.4f);
        // Drops whatever the host was asked while the panel was built and opened, so the one call
        // expected below comes from the tap.
        host->clear();
        tap(windowPos(panel->button(r.index)));
        ASSERT_EQ(host->calls().size(), 1u);
        EXPECT_EQ(host->calls()[0].method, r.method);
        EXPECT_EQ(host->calls()[0].className, AppActivityClassName);
        EXPECT_EQ(host->calls()[0].signature, "()V");
        EXPECT_TRUE(panel->isOpen()) << "no fold";
        step(1.0f);
        EXPECT_FLOAT_EQ(panel->button(r.index)->scaleX(), panel->baseScale()) << "back to its size";
    }
}

TEST_F(SettingsTest, HomeGoesToThePickerThroughTheRadialWipe) {
    Setting_Playarea* panel = open(frames::Princess_Baggi_View);
    panel->pressGear();
    step(1.4f);
    tap(windowPos(panel->button(1)));
    // The lock is shared between buttons, so pressing home also blocks the gear; a press let
    // through would fold the panel.
    tap(windowPos(panel->gearButton())); // inside the lock: ignored
    EXPECT_TRUE(panel->isOpen());
    // The scene change waits about half a second after the tap: nothing yet at 0.4 s, under way at
    // 0.5 s.
    step(0.4f);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(runningName(), "Princess_Baggi_View");
    step(0.1f);
    ASSERT_TRUE(director.isInTransition());
    // While a transition runs it is the director's root node, so its type tells which wipe was
    // chosen.
    EXPECT_STREQ(director.rootNode()->typeName(), "TransitionProgressRadialCW");
    step(1.05f);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(runningName(), "LevelScreen");
}

} // namespace
