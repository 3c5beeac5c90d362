// The launch of the game: window, music, first-run defaults, first scene, and
// the background/foreground hooks.

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Layer.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GameApplication.h"
#include "game/state/GameState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Event = qm::MemoryStore::Event;

// The 162 writes of a first run, in order, spelled out independently of the
// game's key helpers.
std::vector<Event> firstRunWrites() {
    // Each entry holds the kind, the key, whether the value is a bool, and the value as an
    // integer. The marker is therefore an int of 1, and every bool default is false. The count is
    // 2 + 9 * 10 + 7 * 10 = 162.
    std::vector<Event> w;
    w.push_back({Event::Kind::Write, "temp", false, 1});
    w.push_back({Event::Kind::Write, "Is_App_Rated", true, 0});
    // The longest key built here, PrincessDressUp_Item_lock[7][10], takes 32 characters plus the
    // terminator, so snprintf never truncates.
    char key[64];
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 10; ++j) {
            std::snprintf(key, sizeof key, "PrincessMakeUp_Item_lock[%d][%d]", i, j);
            w.push_back({Event::Kind::Write, key, true, 0});
        }
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 10; ++j) {
            std::snprintf(key, sizeof key, "PrincessDressUp_Item_lock[%d][%d]", i, j);
            w.push_back({Event::Kind::Write, key, true, 0});
        }
    return w;
}

// Keeps the recorded order and drops other kinds such as Flush, so a test using it makes no claim
// about flushing.
std::vector<Event> writesOf(const std::vector<Event>& events) {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.kind == Event::Kind::Write) out.push_back(e);
    return out;
}

// One timeline of what the launch did across audio, store and scenes.
struct Timeline : qm::EventLog, qm::AudioObserver {
    // Both overrides and the store's write observer append here, so positions in this one list
    // give the order across subsystems.
    std::vector<std::string> events;
    void scene(const std::string& name) override { events.push_back("scene " + name); }
    // Particles are left out on purpose of the ordering checks: one started by the first scene
    // would otherwise become the last entry.
    void particle(const std::string&, float, float) override {}
    void onMusic(const std::string& file, bool loop) override {
        events.push_back("music " + file + (loop ? " loop" : ""));
    }
    // Matches by prefix and returns events.size() when nothing matches. Callers must check the
    // result against that size before comparing positions, or a missing event would pass as a very
    // late one.
    size_t indexOf(const std::string& prefix) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].rfind(prefix, 0) == 0) return i;
        return events.size();
    }
};

// Wires recording back ends into a fresh director before the launch. The director owns the store
// and the audio; the raw pointers only let tests look at them. The observers hold the address of
// this object and its timeline, so a Game must not be copied or moved.
struct Game {
    qm::Director director;
    qm::MemoryStore* store = nullptr;
    qm::RecordingAudio* audio = nullptr;
    GameApplication app;
    Timeline timeline;

    explicit Game(int pixelW = 1366, int pixelH = 768) {
        auto s = std::make_unique<qm::MemoryStore>();
        auto a = std::make_unique<qm::RecordingAudio>();
        // The raw pointers have to be taken before the moves below, which leave s and a null.
        store = s.get();
        audio = a.get();
        director.setStore(std::move(s));
        director.setAudio(std::move(a));
        director.setFrameSize(pixelW, pixelH);
        director.setEventLog(&timeline);
        audio->setObserver(&timeline);
        store->setWriteObserver([this](std::string_view key, bool, int32_t) {
            timeline.events.push_back("store " + std::string(key));
        });
    }
    // The context attributes are set first, so that a surface requested during the launch can
    // carry them.
    bool launch() {
        app.initGLContextAttrs();
        return app.applicationDidFinishLaunching();
    }
};

TEST(StartupLaunch, FirstLaunchWritesEveryDefaultInOrderThenFlushesThemOnce) {
    Game g;
    ASSERT_TRUE(g.launch());

    const std::vector<Event>& events = g.store->events();
    std::vector<Event> expected = firstRunWrites();
    expected.push_back({Event::Kind::Flush, "", false, 0});
    // Compares the whole log, not just the writes, so a repeated write, an early flush or a second
    // flush fails too.
    EXPECT_EQ(events, expected);
    EXPECT_EQ(g.store->getInt("temp"), 1);
}

TEST(StartupLaunch, MusicStartsBeforeTheDefaultsAndTheFirstScene) {
    Game g;
    g.launch();

    auto music = g.audio->callsOf(qm::RecordingAudio::Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "Snowlark.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(g.audio->backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(g.audio->effectsVolume(), 1.0f);

    const Timeline& t = g.timeline;
    size_t musicAt = t.indexOf("music Snowlark.mp3 loop");
    size_t firstWrite = t.indexOf("store temp");
    size_t sceneAt = t.indexOf("scene ");
    // Rules out the not-found result of indexOf before the positions are compared.
    ASSERT_LT(musicAt, t.events.size());
    ASSERT_LT(firstWrite, t.events.size());
    ASSERT_LT(sceneAt, t.events.size());
    EXPECT_LT(musicAt, firstWrite);
    EXPECT_LT(firstWrite, sceneAt);
    // With the last entry being a scene, no store write can have come after it.
    EXPECT_EQ(t.events.back().rfind("scene ", 0), 0u) << "every default is written before the first scene";
}

TEST(StartupLaunch, SecondLaunchWritesNothingAndKeepsTheStoredValues) {
    Game g;
    g.store->setInt("temp", 1);
    g.store->setBool("PrincessMakeUp_Item_lock[3][4]", true);
    g.store->setBool("Is_App_Rated", true);
    // Forgets the seeding writes above, which would otherwise be counted as the launch's own.
    g.store->clearEvents();

    ASSERT_TRUE(g.launch());
    EXPECT_TRUE(writesOf(g.store->events()).empty());
    // The seeded flags are true while the defaults are false, so a reset would show here.
    EXPECT_TRUE(g.store->getBool("PrincessMakeUp_Item_lock[3][4]"));
    EXPECT_TRUE(g.store->getBool("Is_App_Rated"));
    ASSERT_NE(g.director.runningScene(), nullptr);
}

// Only a marker of exactly 1 counts as an earlier run; zero, a larger value and a negative one all
// bring the full set of defaults back. The language key is not among those writes, so its 7
// survives.
TEST(StartupLaunch, AMarkerOtherThanOneResetsEveryItemButNotTheLanguage) {
    for (int marker : {0, 2, -1}) {
        SCOPED_TRACE("temp = " + std::to_string(marker));
        Game g;
        g.store->setInt("temp", marker);
        g.store->setInt("set_language", 7);
        g.store->setBool("Is_App_Rated", true);
        g.store->setBool("PrincessMakeUp_Item_lock[9][10]", true);
        g.store->setBool("PrincessDressUp_Item_lock[1][2]", true);
        g.store->clearEvents();

        g.launch();
        EXPECT_EQ(writesOf(g.store->events()), firstRunWrites());
        EXPECT_EQ(g.store->getInt("temp"), 1);
        EXPECT_FALSE(g.store->getBool("Is_App_Rated"));
        EXPECT_FALSE(g.store->getBool("PrincessMakeUp_Item_lock[9][10]"));
        EXPECT_FALSE(g.store->getBool("PrincessDressUp_Item_lock[1][2]"));
        EXPECT_EQ(g.store->getInt("set_language"), 7);
    }
}

// The expected width is 768 * pixelW / pixelH, rounded up, with a floor of 1024. For 1280 x 1024
// that is 960 and for 768 x 1024 it is 576, so both end at 1024. The 2560 x 1080 row tells
// rounding up from rounding to nearest, which would give 1820.
TEST(StartupLaunch, WindowIs768PointsHighAndAsWideAsTheScreenAsksButNeverBelow1024) {
    struct Case {
        int pixelW, pixelH;
        float pointsW;
    };
    const Case cases[] = {
        {1024, 768, 1024},                     // 4:3
        {2048, 1536, 1024},                    // 4:3 at twice the pixels
        {1366, 768, 1366},  {1280, 800, 1229}, // 1228.8 rounds up
        {2560, 1080, 1821},                    // 1820.4 rounds up
        {1280, 1024, 1024}, {768, 1024, 1024}, // narrower than 4:3: the design's width, letterboxed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelW) + "x" + std::to_string(c.pixelH));
        Game g(c.pixelW, c.pixelH);
        g.launch();
        EXPECT_FLOAT_EQ(g.director.winSize().width, c.pointsW);
        EXPECT_FLOAT_EQ(g.director.winSize().height, 768);
        EXPECT_FLOAT_EQ(g.director.animationInterval(), 1.0f / 60);
    }
}

TEST(StartupLaunch, FirstSceneRunsWithoutATransition) {
    Game g;
    g.launch();
    // No frame has been stepped yet, so the scene must already be running when the launch returns.
    qm::Scene* scene = g.director.runningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(g.director.isInTransition());
}

TEST(StartupLaunch, AsksForItsSurfaceWithTheGameAttributesOnlyWhenNoneExists) {
    qm::GLContextAttrs seen;
    std::vector<std::string> asked;
    // Stands in for the platform's surface creation: it records the request and reports success.
    // It captures the locals by reference and serves both games below.
    auto factory = [&](const std::string& name, const qm::GLContextAttrs& attrs) {
        asked.push_back(name);
        seen = attrs;
        return true;
    };
    {
        Game g;
        g.app.setViewFactory(factory);
        g.launch();
        ASSERT_EQ(asked, std::vector<std::string>{"quillmere"});
        EXPECT_EQ(g.app.viewName(), "quillmere");
        const qm::GLContextAttrs& a = seen;
        EXPECT_EQ(
            (std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisamplingCount}),
            (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    }
    // Without this the first game's request would still be listed and the check for no request
    // would fail.
    asked.clear();
    {
        Game g;
        // Attaching before the launch is what makes the factory unnecessary; its name must also
        // survive the launch.
        g.app.attachView("phone surface");
        g.app.setViewFactory(factory);
        g.launch();
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(g.app.viewName(), "phone surface");
    }
}

TEST(StartupLaunch, BackgroundAndForegroundOnlyStopAndStartTheFrameLoop) {
    Game g;
    g.launch();
    g.director.step(1.0f / 60);
    qm::Scene* scene = g.director.runningScene();
    // Launch itself plays music and writes defaults, so both logs are emptied to leave only what
    // the hooks and the next frame do.
    g.audio->clearCalls();
    g.store->clearEvents();

    g.app.applicationDidEnterBackground();
    EXPECT_FALSE(g.director.isAnimating());
    // Compares the pointer taken before the hooks, so rebuilding an identical scene would fail as
    // well.
    EXPECT_EQ(g.director.runningScene(), scene);
    g.app.applicationWillEnterForeground();
    EXPECT_TRUE(g.director.isAnimating());
    g.director.step(1.0f / 60);

    EXPECT_EQ(g.director.runningScene(), scene);
    EXPECT_TRUE(g.audio->calls().empty()) << "the hooks must neither pause nor restart the music";
    EXPECT_TRUE(g.audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(g.store->events().empty());
}

} // namespace

TEST(ItemLockKeys, FormatLikePrintfWithoutTheHeap) {
    struct Case {
        int category, item;
        const char* makeUp;
        const char* dressUp;
    };
    // The rows cover a one-digit pair, the last make-up item, and a minus sign with the largest
    // 32-bit int, whose ten digits make the longest keys here.
    const Case cases[] = {{1, 1, "PrincessMakeUp_Item_lock[1][1]", "PrincessDressUp_Item_lock[1][1]"},
                          {9, 10, "PrincessMakeUp_Item_lock[9][10]", "PrincessDressUp_Item_lock[9][10]"},
                          {-1, 2147483647, "PrincessMakeUp_Item_lock[-1][2147483647]",
                           "PrincessDressUp_Item_lock[-1][2147483647]"}};
    for (const Case& c : cases) {
        EXPECT_EQ(keys::makeUpItemLockKey(c.category, c.item).view(), c.makeUp);
        EXPECT_EQ(keys::dressUpItemLockKey(c.category, c.item).view(), c.dressUp);
        EXPECT_EQ(keys::makeUpItemLock(c.category, c.item), c.makeUp);
    }
}
