// The desktop host's dialogs: what the child's taps answer, what they write,
// and that a dialog keeps its touches from the scene underneath.

#include "platform/DesktopHost.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemoryStore.h"
#include "game/state/GameState.h"
#include "game/state/SceneFactories.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qm::platform::DesktopHost;

// The length of one frame; the helpers below advance the director in these steps.
constexpr float kFrame = 1 / 60.f;

// A director with an in-memory store, the desktop host and a scene that counts the touches
// reaching it. The director owns the store and the host; the fixture keeps plain pointers, taken
// before ownership moves, to look into them.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        director.textures().setAssetsDir(QM_SOURCE_ASSETS);
        director.setFrameSize(1366, 768);
        auto s = std::make_unique<qm::MemoryStore>();
        store = s.get();
        director.setStore(std::move(s));
        auto h = std::make_unique<DesktopHost>(director);
        host = h.get();
        // Quitting is counted instead of ending the test process.
        host->onQuit = [this] { ++quits; };
        director.setHost(std::move(h));

        auto scene = std::make_unique<qm::Scene>();
        // Stands for the activity under the dialogs. It claims any touch it is offered, so
        // sceneTouches tells exactly whether a dialog let one through.
        qm::TouchListener probe;
        probe.onBegan = [this](const qm::Touch&) {
            ++sceneTouches;
            return true;
        };
        director.eventDispatcher().addTouchListener(scene.get(), std::move(probe));
        director.runWithScene(std::move(scene));
        director.step(kFrame);
        resetGlobals();
    }
    // The flags are globals that outlive the fixture, so they are cleared here too; otherwise an
    // answer given in one test would be seen by the next.
    ~DesktopHostTest() override { resetGlobals(); }

    static void resetGlobals() {
        Is_keyBackClicked = false;
        IS_PrincessMakeUp = false;
        IS_PrincessDressUp = false;
        PrincessMakeUp_MainTool_clicked = 0;
        PrincessMakeUp_SubTool_clicked = 0;
    }

    void call(const std::string& method) { host->callStaticVoidMethod("org/example/Host", method, "()V"); }
    // Runs whole frames until sec is reached, so the dialogs' animations and timers advance as in
    // play; step(kFrame) is a single frame.
    void step(float sec) {
        for (float t = 0; t < sec; t += kFrame)
            director.step(kFrame);
    }
    // Press and release fall in different frames, and the frame after the release lets its effect
    // take place before the caller checks.
    void tapAt(qm::Vec2 p) {
        director.eventDispatcher().touchBegan(1, p);
        director.step(kFrame);
        director.eventDispatcher().touchEnded(1, p);
        director.step(kFrame);
    }
    // The centre, in window points, of the nth overlay node showing `picture`.
    qm::Vec2 centreOf(const std::string& picture, int nth = 0) const {
        // nth is lowered only at a node with the right picture, because the picture is compared
        // first. With nth = 2 two matches are passed over and the third is taken; after that the
        // null test stops further matches.
        qm::Node* found = nullptr;
        host->overlay()->forEachInDrawOrder(
            [&](qm::Node& n) {
                if (!found && n.textureName() == picture && nth-- == 0) found = &n;
            },
            true);
        EXPECT_NE(found, nullptr) << picture << " is not shown";
        // EXPECT_NE does not end the function, so this return keeps a missing picture from being
        // dereferenced; the tap then lands outside the window.
        if (!found) return {-1, -1};
        qm::Size s = found->contentSize();
        EXPECT_GE(s.width, 100) << picture << " is too small for a child's finger";
        return found->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tap(const std::string& picture, int nth = 0) { tapAt(centreOf(picture, nth)); }
    // Counts writes alone, since the store's log holds other events, such as flushes, as well.
    int writes() const {
        int n = 0;
        for (const auto& e : store->events())
            n += e.kind == qm::MemoryStore::Event::Kind::Write;
        return n;
    }

    qm::Director director;
    qm::MemoryStore* store = nullptr;
    DesktopHost* host = nullptr;
    int quits = 0;
    int sceneTouches = 0;
};

TEST_F(DesktopHostTest, ConfirmDialogsAnswerOnlyYes) {
    struct Case {
        const char* method;
        const char* question; // each dialog its own picture
        const char* notShown;
        const char* tapped;
        bool leaves;
        int quits;
    };
    // "Yes" has a different effect in each dialog: the back question sets Is_keyBackClicked and
    // quits nothing, the exit question quits once and leaves the flag alone. "No" does neither.
    const Case cases[] = {
        {"keybackNativeAdDialog", "Host_Back.png", "Host_Door.png", "Host_Yes.png", true, 0},
        {"keybackNativeAdDialog", "Host_Back.png", "Host_Door.png", "Host_No.png", false, 0},
        {"extiDialog", "Host_Door.png", "Host_Back.png", "Host_Yes.png", false, 1},
        {"extiDialog", "Host_Door.png", "Host_Back.png", "Host_No.png", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.tapped);
        // The first case leaves Is_keyBackClicked true and the third leaves quits at 1, which
        // would fail the "No" case after each.
        resetGlobals();
        quits = 0;
        call(c.method);
        ASSERT_TRUE(host->isDialogOpen());
        // Gives the dialog time to come up before its nodes are counted and tapped.
        step(0.5f);
        int shown = 0, other = 0;
        host->overlay()->forEachInDrawOrder(
            [&](qm::Node& n) {
                shown += n.textureName() == c.question;
                other += n.textureName() == c.notShown;
            },
            true);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(other, 0);
        tap(c.tapped);
        step(kFrame);
        EXPECT_EQ(Is_keyBackClicked, c.leaves);
        EXPECT_EQ(quits, c.quits);
        EXPECT_FALSE(host->isDialogOpen());
        // Closing must also take the dialog's nodes out of the overlay, not merely mark it closed.
        EXPECT_EQ(host->overlay()->childCount(), 0u);
    }
}

// From the picker the back key's "yes" leads to the title, so its question
// shows the title's picture; from an activity it shows the picker's tiles.
TEST_F(DesktopHostTest, TheBackQuestionShowsWhereYesLeads) {
    const std::pair<const char*, const char*> cases[] = {
        {"LevelScreen", "Host_Title.png"},
        {"PrincessPetCare_View", "Host_Back.png"},
        {"Plantation_View", "Host_Back.png"},
    };
    for (const auto& [sceneName, question] : cases) {
        SCOPED_TRACE(sceneName);
        director.replaceScene(makeSceneNamed(sceneName));
        // The new scene has to be running before the question is asked, as the picture depends on
        // the scene the child is in.
        step(kFrame);
        call("keybackNativeAdDialog");
        step(0.5f);
        // Both possible pictures are collected, so showing the wrong one, or both together, fails
        // the comparison.
        std::vector<std::string> pictures;
        host->overlay()->forEachInDrawOrder(
            [&](qm::Node& n) {
                if (n.textureName() == "Host_Back.png" || n.textureName() == "Host_Title.png")
                    pictures.push_back(n.textureName());
            },
            true);
        EXPECT_EQ(pictures, std::vector<std::string>{question});
        // "No" closes the dialog without setting the back flag, so the next scene starts from the
        // same state.
        tap("Host_No.png");
        step(kFrame);
    }
}

TEST_F(DesktopHostTest, DialogKeepsTouchesFromTheScene) {
    // Shows first that the probe hears a touch when no dialog is up; without this the zeros below
    // would prove nothing.
    tapAt({100, 100});
    ASSERT_EQ(sceneTouches, 1);
    for (const char* method : {"keybackNativeAdDialog", "extiDialog", "callRewardedVideo", "RateUS_PopUp"}) {
        SCOPED_TRACE(method);
        // Each round ends with a touch that does reach the scene, so the count starts again here.
        sceneTouches = 0;
        call(method);
        step(0.5f);
        // Off the buttons, on the veil: the dialog stays and the scene hears nothing.
        tapAt({20, 20});
        tapAt({1300, 700});
        EXPECT_EQ(sceneTouches, 0);
        EXPECT_TRUE(host->isDialogOpen());
        // Back closes the dialog, and the next tap must reach the scene at once: the veil may not
        // go on catching touches after closing.
        EXPECT_TRUE(host->handleBack());
        tapAt({100, 100});
        EXPECT_EQ(sceneTouches, 1);
    }
}

TEST_F(DesktopHostTest, BackKeyClosesTheDialogWithoutAnAnswer) {
    // False means there was no dialog to close; the call after the closing below must say the
    // same, so one dialog uses up one key press.
    EXPECT_FALSE(host->handleBack());
    call("keybackNativeAdDialog");
    EXPECT_TRUE(host->handleBack());
    EXPECT_FALSE(host->isDialogOpen());
    EXPECT_FALSE(host->handleBack());
    step(0.5f);
    EXPECT_FALSE(Is_keyBackClicked);
    EXPECT_EQ(host->overlay()->childCount(), 0u);
}

// The second call comes without a frame between, so the rating prompt is replaced while still
// opening. The "Yes" then answers the back question alone and records no rating.
TEST_F(DesktopHostTest, NewDialogReplacesTheOneUp) {
    call("RateUS_PopUp");
    call("keybackNativeAdDialog");
    step(0.5f);
    EXPECT_EQ(host->overlay()->childCount(), 1u);
    tap("Host_Yes.png");
    step(kFrame);
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_FALSE(store->getBool(keys::AppRated));
}

// The flag and the two numbers choose which item the reward unlocks, here the lock key for (2, 4).
// They have to be set before the show is called.
TEST_F(DesktopHostTest, RewardComesOnlyAtTheEndOfTheShow) {
    IS_PrincessMakeUp = true;
    PrincessMakeUp_MainTool_clicked = 2;
    PrincessMakeUp_SubTool_clicked = 4;
    const std::string key = keys::makeUpItemLock(2, 4);

    call("callRewardedVideo");
    step(2);
    tap("Host_Close.png");
    EXPECT_FALSE(host->isDialogOpen());
    // Two seconds watched plus six more go past the show's end, so a timer left running after the
    // close would have written the reward by now.
    step(6);
    EXPECT_EQ(writes(), 0);
    EXPECT_FALSE(store->getBool(key));

    call("callRewardedVideo");
    // The second show is still open after 4 seconds and over after 6, which places its end between
    // the two; the reward is written only then.
    step(4);
    EXPECT_TRUE(host->isDialogOpen()) << "the show ended early";
    EXPECT_EQ(writes(), 0);
    step(2);
    EXPECT_FALSE(host->isDialogOpen());
    EXPECT_TRUE(store->getBool(key));
    EXPECT_EQ(host->overlay()->childCount(), 0u);
}

TEST_F(DesktopHostTest, RewardedShowClosedByBackKeyGivesNothing) {
    IS_PrincessDressUp = true;
    call("callRewardedVideo");
    step(1);
    EXPECT_TRUE(host->handleBack());
    // Waits past the time the show would have ended, in case the back key closed the picture but
    // not its timer.
    step(6);
    EXPECT_EQ(writes(), 0);
}

TEST_F(DesktopHostTest, RatePromptRecordsARatingOnAnyStar) {
    for (const char* method : {"RateUS_PopUp", "rateUs"}) {
        // The first, third and fifth star: each counts as a rating, and which one was tapped makes
        // no difference to what is stored.
        for (int star : {0, 2, 4}) {
            SCOPED_TRACE(std::string(method) + " star " + std::to_string(star));
            // Takes back the previous round's rating, which would otherwise satisfy the check
            // without any tap.
            store->setBool(keys::AppRated, false);
            call(method);
            step(0.5f);
            tap("Host_Star.png", star);
            EXPECT_TRUE(store->getBool(keys::AppRated));
            // The flush has to be the last event, so the rating is written out at once and nothing
            // is stored after it.
            EXPECT_EQ(store->events().back().kind, qm::MemoryStore::Event::Kind::Flush);
            // The prompt may stay up for a moment after the tap; it must close by itself within
            // this second.
            step(1);
            EXPECT_FALSE(host->isDialogOpen());
        }
    }
}

TEST_F(DesktopHostTest, RatePromptClosedWithoutRating) {
    call("RateUS_PopUp");
    step(0.5f);
    tap("Host_Close.png");
    EXPECT_FALSE(host->isDialogOpen());
    EXPECT_EQ(writes(), 0);
}

TEST_F(DesktopHostTest, AdsShowNothing) {
    for (const char* method : {"showBannerAds", "hideBannerAds", "showFullAd"}) {
        SCOPED_TRACE(method);
        call(method);
        step(0.5f);
        EXPECT_EQ(host->overlay()->childCount(), 0u);
        EXPECT_FALSE(host->isDialogOpen());
    }
    // Though nothing shows, the calls are still recorded, in the order they were made.
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"showBannerAds", "hideBannerAds", "showFullAd"}));
}

TEST_F(DesktopHostTest, NoticesPassByWithoutBlocking) {
    for (const char* method : {"shareApp", "moreGames"}) {
        SCOPED_TRACE(method);
        sceneTouches = 0;
        call(method);
        // The notice is in the overlay after one second and gone after about three. Meanwhile it
        // does not count as a dialog, so neither the back key nor touches stop at it.
        step(1);
        EXPECT_EQ(host->overlay()->childCount(), 1u);
        EXPECT_FALSE(host->isDialogOpen());
        EXPECT_FALSE(host->handleBack());
        tapAt({683, 700});
        EXPECT_EQ(sceneTouches, 1);
        step(2);
        EXPECT_EQ(host->overlay()->childCount(), 0u);
    }
    // A second notice replaces the first rather than stacking.
    call("shareApp");
    call("moreGames");
    EXPECT_EQ(host->overlay()->childCount(), 1u);
}

TEST_F(DesktopHostTest, CallsAreRecordedAndObserved) {
    std::vector<std::string> seen;
    host->setObserver([&](const qm::HostCall& c) { seen.push_back(c.method); });
    call("showFullAd");
    call("shareApp");
    // A method the host does not know returns false and is neither recorded nor passed to the
    // observer, so both lists below hold two entries.
    EXPECT_FALSE(host->callStaticVoidMethod("org/example/Host", "noSuchMethod", "()V"));
    EXPECT_EQ(seen, (std::vector<std::string>{"showFullAd", "shareApp"}));
    ASSERT_EQ(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[1].className, "org/example/Host");
    EXPECT_EQ(host->calls()[1].signature, "()V");
}

// The inner block makes the host die before the director, which must then have no overlay left
// pointing at it.
TEST(DesktopHostLifetime, InstallsAndRemovesItsOverlay) {
    qm::Director director;
    {
        DesktopHost host(director);
        EXPECT_EQ(director.overlay(), host.overlay());
        // Starts a show so that timers are pending when the host is destroyed; the six seconds
        // stepped afterwards would set off any that remained.
        host.callStaticVoidMethod("c", "callRewardedVideo", "()V");
        director.step(kFrame);
    }
    EXPECT_EQ(director.overlay(), nullptr);
    director.step(6); // the show's timers went with it
}

} // namespace
