/*
 * Checks the title screen: its layout at several window shapes, the ways out of it, the picture
 * chosen for the language, and its behaviour when artwork is absent. The window size, stored
 * language, device language and assets folder are set before runTitle(), because the title reads
 * them while it is built. Time passes only through explicit steps, so a test chooses the moment of
 * the animation it looks at. The last test starts from the picker and follows the dialog with the
 * host back to the title.
 */
#include "menus_fixture.h"

#include "engine/storage/MemoryStore.h"
#include "game/app/GameApplication.h"
#include "game/state/HostNatives.h"

#include <filesystem>

namespace {

using Title = MenusTest;

TEST_F(Title, PlacesItsPicturesAndButtonsOnEveryWindow) {
    for (int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        director.setFrameSize(width, 768);
        Mainscreen* title = runTitle();
        ASSERT_NE(title, nullptr);
        const qm::Vec2 c = centre();
        // Most places are offsets from the centre: at 1024 wide that is (512, 384), which puts
        // Play at (662, 251). The language menu instead keeps 81 from the right edge, so x is 943
        // at 1024 and 1285 at 1366. The settings panel's own origin lies far off to the left; its
        // buttons make up for that with their offsets inside it.
        const struct {
            const qm::Node* node;
            qm::Vec2 at;
            int z;
        } rows[] = {
            {title->background(), c, 0},
            {title->princess(), c + qm::Vec2{-280, 44}, 0},
            {title->title(), c + qm::Vec2{150, 101}, 0},
            {title->playButton(), c + qm::Vec2{150, -133}, 100},
            {title->languageMenu(), {director.winSize().width - 81, 250}, 500},
            {Mainscreen_setting, design(-640, 550), 100},
        };
        for (const auto& r : rows) {
            ASSERT_NE(r.node, nullptr);
            SCOPED_TRACE(r.node->typeName());
            expectNear(r.node->position(), r.at, "position");
            EXPECT_EQ(r.node->zOrder(), r.z);
        }
        EXPECT_EQ(Mainscreen_setting->parent(), title);
        EXPECT_FLOAT_EQ(title->princess()->scaleX(), 0.9f);
        EXPECT_EQ(title->title()->anchorPoint().y, 0) << "stands on its bottom edge";
        EXPECT_EQ(texture(title->playButton()), "Play_Button.png");
        // The panel's gear lands at (60, 700) design units on the screen.
        expectNear(windowPos(Mainscreen_setting->gearButton()), design(60, 700), "gear");
    }
}

// Her picture stands partly under the settings column on a 4:3 window; what
// is painted of her keeps out of every button, on every window shape.
TEST_F(Title, ThePrincessClearsEveryButtonOnEveryWindow) {
    // A button's round face in world coordinates.
    struct Round {
        qm::Vec2 centre;
        float r;
    };
    // Takes two opposite corners to world space, so the scales of all parents count, and fits a
    // circle into the shorter side: a 100 by 80 box gives a radius of 40. This holds only for
    // nodes that are neither turned nor mirrored, as the corners would otherwise not span the box.
    auto roundOf = [](const qm::Node* n) {
        const qm::Size s = n->contentSize();
        const qm::Vec2 lo = n->convertToWorldSpace({0, 0}), hi = n->convertToWorldSpace({s.width, s.height});
        return Round{(lo + hi) * 0.5f, std::min(hi.x - lo.x, hi.y - lo.y) / 2};
    };
    for (qm::Size screen :
         {qm::Size{1024, 768}, qm::Size{1280, 1024}, qm::Size{1366, 768}, qm::Size{1707, 768}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        director.setFrameSize(screen.width, screen.height);
        useGameWindow(director); // a 5:4 screen shows the 4:3 window, letterboxed
        Mainscreen* title = runTitle();
        ASSERT_NE(title, nullptr);
        step(2); // the settings panel has unfolded
        // Play is added by hand because it is not below either of the two nodes the walk starts
        // from.
        std::vector<Round> buttons{roundOf(title->playButton())};
        std::vector<const qm::Node*> open{Mainscreen_setting, title->languageMenu()};
        // Walks both trees with a stack instead of recursion; the order of the visits does not
        // matter.
        while (!open.empty()) {
            const qm::Node* n = open.back();
            open.pop_back();
            if (dynamic_cast<const qm::MenuItemImage*>(n)) buttons.push_back(roundOf(n));
            for (const auto& c : n->children())
                open.push_back(c.get());
        }
        // The exact count (1 + 5 + 1) keeps the test honest: a button missed by the walk could
        // never be reported as covered.
        ASSERT_EQ(buttons.size(), 7u) << "Play, the gear and its four, the language button";

        const qm::Sprite* her = title->princess();
        ASSERT_TRUE(her->texture() && her->texture()->hasPixels());
        const qm::Texture& t = *her->texture();
        // The stored pixels may cover only a part of the picture; this rectangle says which,
        // counted from the picture's top left.
        const qm::PixelRect& part = t.pixelsRect();
        const float h = her->contentSize().height;
        // Both are counted, since no pixels on the buttons would prove nothing if the picture were
        // blank.
        int painted = 0, onButtons = 0;
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) {
                // Four bytes per pixel with alpha last, in rows of part.width. Alpha below 48 of
                // 255, about 19 percent, counts as not painted.
                if (t.pixels()[(size_t(y) * part.width + x) * 4 + 3] < 48) continue;
                ++painted;
                // Picture rows run downwards and node space upwards, hence the subtraction from
                // the height; the halves aim at the pixel's middle. With a height of 600 and
                // part.y of 10, the first row lies at y = 589.5.
                const qm::Vec2 p = her->convertToWorldSpace({part.x + x + 0.5f, h - (part.y + y + 0.5f)});
                for (const Round& b : buttons)
                    onButtons += p.distance(b.centre) < b.r;
            }
        EXPECT_GT(painted, 50000) << "her picture is there";
        EXPECT_EQ(onButtons, 0) << "pixels of her picture over a button";
    }
}

TEST_F(Title, PlayTapLeadsToThePickerWhichAsksForBothAds) {
    Mainscreen* title = runTitle();
    // Cleared before the tap, so the list at the end holds only what the picker asked for.
    host->clear();
    audio->clearCalls();
    tap(title->playButton()->position());
    EXPECT_EQ(plays("tap_sound.mp3"), 1);
    ASSERT_TRUE(director.isInTransition());
    EXPECT_STREQ(director.rootNode()->typeName(), "TransitionFade");
    EXPECT_TRUE(stepUntilScene("LevelScreen", 0.4f));
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"showBannerAds", "showFullAd"}));
}

TEST_F(Title, PlayHitAreaFollowsTheAnimation) {
    Mainscreen* title = runTitle();
    // At 3.0 s the Play cycle is mid-hop; its box moved with it.
    step(3.5f);
    // Read after the step, so that the tap goes to where the button is now and not to its resting
    // place.
    const qm::Rect box = title->playButton()->boundingBox();
    audio->clearCalls();
    tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    EXPECT_EQ(plays("tap_sound.mp3"), 1);
    EXPECT_TRUE(stepUntilScene("LevelScreen", 0.4f));
}

TEST_F(Title, TouchesBesidePlayAreKeptAndDoNothing) {
    Mainscreen* title = runTitle();
    audio->clearCalls();
    // Each point is tried twice: by a direct call, to see that the layer claims the touch, and as
    // a full tap, to see that nothing comes of it.
    for (qm::Vec2 p : {qm::Vec2{900, 700}, qm::Vec2{300, 100}}) {
        qm::Touch t;
        t.location = p;
        EXPECT_TRUE(title->onTouchBegan(t));
        tap(p);
    }
    step(0.5f);
    EXPECT_EQ(runningName(), "Mainscreen");
    EXPECT_TRUE(effects().empty());
}

TEST_F(Title, BackKeyAsksForTheExitDialogAndStays) {
    runTitle();
    host->clear();
    // Other keys come first and must leave the host list empty; only Back may add to it.
    key(qm::KeyCode::Menu);
    key(qm::KeyCode::VolumeUp);
    EXPECT_TRUE(host->methods().empty());
    key(qm::KeyCode::Back);
    EXPECT_EQ(host->methods(), std::vector<std::string>{"extiDialog"});
    // No poller here: a confirmation flag set meanwhile is left for the picker.
    Is_keyBackClicked = true;
    step(0.5f);
    EXPECT_EQ(runningName(), "Mainscreen");
    EXPECT_TRUE(Is_keyBackClicked);
}

TEST_F(Title, TitlePictureFollowsStoredThenDeviceLanguage) {
    // A stored value from 1 to 11 names the picture directly and beats the device, so 6 with "ar"
    // gives picture 6. Values outside that range (0, -1, 12) fall back to the device language, and
    // a device language without a picture of its own, such as "it", gets picture 3.
    const struct {
        int stored;
        const char* device;
        const char* image;
    } rows[] = {
        {0, "ar", "Language_title_1.png"},  {0, "zh", "Language_title_2.png"},
        {0, "en", "Language_title_3.png"},  {0, "fr", "Language_title_4.png"},
        {0, "de", "Language_title_5.png"},  {0, "ja", "Language_title_8.png"},
        {0, "ko", "Language_title_9.png"},  {0, "ru", "Language_title_10.png"},
        {0, "es", "Language_title_11.png"}, {0, "it", "Language_title_3.png"},
        {0, "pt", "Language_title_3.png"},  {12, "ar", "Language_title_1.png"},
        {12, "it", "Language_title_3.png"}, {-1, "fr", "Language_title_4.png"},
        {6, "ar", "Language_title_6.png"},  {7, "en", "Language_title_7.png"},
        {1, "fr", "Language_title_1.png"},  {11, "de", "Language_title_11.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.stored) + " " + r.device);
        store->setInt(keys::Language, r.stored);
        setDeviceLanguage(r.device);
        Mainscreen* title = runTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(texture(title->title()), r.image);
    }
    // The rows above wrote the language key themselves; this leaves only the events of the build
    // that follows.
    store->clearEvents();
    runTitle();
    EXPECT_TRUE(store->events().empty()) << "the title never writes a key";
}

TEST_F(Title, MissingPicturesLeaveTheTitleAbsentAndTheRestBuilt) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto empty =
        std::filesystem::temp_directory_path() / ("qm-menus-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    director.textures().setAssetsDir(empty.string());
    Mainscreen* title = runTitle();
    ASSERT_NE(title, nullptr);
    // title() can be null, so code that uses it has to check first.
    EXPECT_EQ(title->title(), nullptr);
    EXPECT_NE(title->playButton(), nullptr);
    EXPECT_NE(title->languageMenu(), nullptr);
    std::filesystem::remove_all(empty);
}

TEST_F(Title, PickerBackReturnsToTheTitleOnceTheHostConfirms) {
    runPicker();
    host->clear();
    key(qm::KeyCode::Back);
    EXPECT_EQ(host->methods(), std::vector<std::string>{"keybackNativeAdDialog"});
    step(1.0f);
    EXPECT_EQ(runningName(), "LevelScreen") << "unanswered dialog keeps the picker";

    // The host's answer arrives as a flag that the picker looks for while time passes, which is
    // why the scene changes during the steps and not within this call.
    HostNatives::KeybackCalled();
    ASSERT_TRUE(stepUntilScene("Mainscreen", 0.5f));
    // The flag must be used up on the way out; left true, the next picker would find it and leave
    // without being asked.
    EXPECT_FALSE(Is_keyBackClicked);
    EXPECT_NE(layerOfRunningScene<Mainscreen>(), nullptr);
}

} // namespace
