// The program's automation interface: command line, scripts, the JSON-lines
// log, node dumps, and the exit status of the real binary on bad input.

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GameApplication.h"
#include "game/state/GameState.h"
#include "platform/NodeDump.h"
#include "platform/Options.h"
#include "platform/RunLog.h"
#include "platform/Script.h"
#include "platform/ScriptRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace qm::platform;
using Kind = ScriptCommand::Kind;
using nlohmann::json;
namespace fs = std::filesystem;

// Puts the program name in front, since parseOptions takes a whole argument vector and the tests
// write only what follows it. The vector is taken by value, so the insert never changes a caller's
// table of cases.
std::optional<Options> parse(std::vector<const char*> args, std::string* error) {
    args.insert(args.begin(), "quillmere");
    return parseOptions(int(args.size()), args.data(), error);
}

TEST(StartupOptions, ReadsEveryFlag) {
    std::string error;
    auto o = parse({"--headless", "--size", "1280x800", "--store", "s", "--lang", "FR", "--seed", "42",
                    "--script", "p.txt", "--log", "l.jsonl", "--host", "desktop", "--assets", "a"},
                   &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 800);
    EXPECT_EQ(o->storePath, "s");
    // FR on the command line comes back as fr: the code is stored in lower case however it was
    // typed.
    EXPECT_EQ(o->language, "fr");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scriptPath, "p.txt");
    EXPECT_EQ(o->logPath, "l.jsonl");
    EXPECT_EQ(o->host, HostKind::Desktop);
    EXPECT_EQ(o->assetsDir, "a");
}

TEST(StartupOptions, RejectsBadInputWithOneClearLine) {
    // One refused command line. mentions is a fragment that must appear somewhere in the message,
    // so a row may pin the whole quoted value or just the part that names the option.
    struct Case {
        std::vector<const char*> args;
        std::string mentions;
    };
    // The rows cover an unknown word with and without dashes, an option at the end with no value,
    // and values that only start well: 1024x has no height and 1024x768x2 has a part too many. A
    // zero or negative side is refused too, as is a seed of 99999999999, which is above
    // 4294967295, the largest 32-bit unsigned number.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1024"}, "malformed --size '1024'"},
        {{"--size", "1024x"}, "malformed --size"},
        {{"--size", "-5x768"}, "malformed --size"},
        {{"--size", "0x768"}, "malformed --size"},
        {{"--size", "1024x768x2"}, "malformed --size"},
        {{"--host", "android"}, "unknown --host 'android'"},
        {{"--seed", "abc"}, "malformed --seed 'abc'"},
        {{"--seed", "99999999999"}, "malformed --seed"},
        {{"--lang", "fra"}, "malformed --lang 'fra'"},
        {{"--lang", "f1"}, "malformed --lang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // Fresh for each row, so a message left by an earlier one cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(parse(c.args, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Parsing and resolving are two steps: parse takes what was typed, then resolveOptions changes
// that same object in place, filling in what was not given and checking paths. The tests therefore
// look at the parsed object again after the second call.
TEST(StartupOptions, DefaultsFollowTheModeAndTheEnvironment) {
    std::string error;
    auto windowed = parse({"--store", "s"}, &error);
    ASSERT_TRUE(windowed);
    ASSERT_TRUE(resolveOptions(*windowed, "/nonexistent", &error)) << error;
    EXPECT_EQ(windowed->width, 1366);
    EXPECT_EQ(windowed->height, 768);
    EXPECT_EQ(windowed->host, HostKind::Desktop);
    // The folder handed to resolveOptions does not exist, and the assets then come from
    // QM_SOURCE_ASSETS.
    EXPECT_EQ(windowed->assetsDir, QM_SOURCE_ASSETS);

    auto headless = parse({"--headless", "--store", "s"}, &error);
    ASSERT_TRUE(resolveOptions(*headless, "/nonexistent", &error)) << error;
    EXPECT_EQ(headless->host, HostKind::Script);

    // Parsing takes these paths as they stand. It is resolveOptions that must find the folder or
    // the script missing, return false and name it in the message.
    auto missing = parse({"--store", "s", "--assets", "/nonexistent/assets"}, &error);
    EXPECT_FALSE(resolveOptions(*missing, "/nonexistent", &error));
    EXPECT_NE(error.find("assets"), std::string::npos);
    auto noScript = parse({"--store", "s", "--script", "/nonexistent/play.txt"}, &error);
    EXPECT_FALSE(resolveOptions(*noScript, "/nonexistent", &error));
    EXPECT_NE(error.find("cannot read script '/nonexistent/play.txt'"), std::string::npos);
}

TEST(StartupOptions, LanguageComesFromTheLocaleName) {
    // The language is the part before the underscore or dot in lower case, so PT_br gives pt. The
    // names C and POSIX carry no language and give en, as do an empty name and a null pointer.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"de", "de"},    {"PT_br", "pt"}, {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"}, {"", "en"},      {nullptr, "en"},
    };
    for (auto [locale, code] : cases)
        EXPECT_EQ(languageFromLocale(locale), code) << (locale ? locale : "null");
}

TEST(StartupOptions, StoreLivesInTheUsersDataFolder) {
    // Copied into strings because the setenv calls below may invalidate what getenv returned. A
    // variable that is not set is kept as an empty string.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(defaultStorePath(), "/data/quillmere/store");
    // With XDG_DATA_HOME gone the path must fall back to .local/share under HOME. HOME was set all
    // along, so the first check also shows that XDG_DATA_HOME wins when both are there.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultStorePath(), "/home/kid/.local/share/quillmere/store");
    // The environment belongs to the whole process, so it is put back for the tests that run after
    // this one. An empty saved value is restored as unset.
    if (savedXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

// Parses a script held in memory. No play.txt is opened: the name is only the label that error
// messages carry before the line number, as in play.txt:2.
bool parseText(const std::string& text, Script& script, std::string* error) {
    std::istringstream in(text);
    return parseScript(in, "play.txt", script, error);
}

TEST(StartupScript, ParsesEveryCommand) {
    Script s;
    std::string error;
    ASSERT_TRUE(parseText("# a comment\n"
                          "wait 1.5   # trailing comment\n"
                          "\n"
                          "tap 10 20\n"
                          "down 1 2\nmove 3 4\nup 5 6\n"
                          "drag 0 0 100 50 0.5\n"
                          "path 2 0 0 10 0 10 10\n"
                          "back\n"
                          "native callCppMethod\n"
                          "background\nforeground\n"
                          "shot out/frame one.png\n"
                          "dump tree.json\n"
                          "lose_context\n",
                          s, &error))
        << error;
    // Fatal on a mismatch, because the checks below index the commands by position and would read
    // past the end of a shorter list.
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 1.5f);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].kind, Kind::Tap);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_FLOAT_EQ(s.commands[1].points[0].y, 20);
    EXPECT_EQ(s.commands[5].kind, Kind::Drag);
    // A drag gives its time last, after two points: 0 0 100 50 0.5 is a move to (100, 50) in half
    // a second.
    ASSERT_EQ(s.commands[5].points.size(), 2u);
    EXPECT_FLOAT_EQ(s.commands[5].points[1].x, 100);
    EXPECT_FLOAT_EQ(s.commands[5].seconds, 0.5f);
    EXPECT_EQ(s.commands[6].kind, Kind::Path);
    // A path gives its time first: in 2 0 0 10 0 10 10 the 2 is seconds and the other six numbers
    // make three points.
    EXPECT_EQ(s.commands[6].points.size(), 3u);
    EXPECT_FLOAT_EQ(s.commands[6].seconds, 2);
    EXPECT_EQ(s.commands[8].text, "callCppMethod");
    EXPECT_EQ(s.commands[11].kind, Kind::Shot);
    // The file name holds a space, so the argument must run to the end of the line and not stop at
    // the first word.
    EXPECT_EQ(s.commands[11].text, "out/frame one.png");
    EXPECT_EQ(s.commands[12].text, "tree.json");
    EXPECT_EQ(s.commands[13].kind, Kind::LoseContext);
}

TEST(StartupScript, ReportsTheFileAndLineOfTheFirstBadCommand) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 3\n", "play.txt:2: unknown command 'jump'"},
        {"tap 10\n", "play.txt:1: expected 'tap X Y [N]'"},
        {"tap 10 20 30 4\n", "play.txt:1: expected 'tap X Y [N]'"},
        {"down 10 20 0\n", "play.txt:1: expected 'down X Y [N]' (N a finger, 1 to 10)"},
        {"up 10 20 11\n", "play.txt:1: expected 'up X Y [N]' (N a finger, 1 to 10)"},
        {"move 10 20 1.5\n", "play.txt:1: expected 'move X Y [N]' (N a finger"},
        {"drag 0 0 1 1 1 2 3\n", "play.txt:1: expected 'drag X1 Y1 X2 Y2 S [N]'"},
        {"resize 360\n", "play.txt:1: expected 'resize WxH' in pixels"},
        {"resize 0x768\n", "play.txt:1: expected 'resize WxH' in pixels"},
        {"resize 360x640 2\n", "play.txt:1: expected 'resize WxH' in pixels"},
        {"move ten 20\n", "play.txt:1: 'ten' is not a number"},
        {"wait\n", "play.txt:1: expected 'wait S'"},
        {"wait -1\n", "play.txt:1: expected 'wait S' with S >= 0"},
        {"wait nan\n", "play.txt:1: 'nan' is not a number"},
        {"drag 0 0 1 1\n", "play.txt:1: expected 'drag X1 Y1 X2 Y2 S [N]'"},
        {"path 1 0 0\n", "play.txt:1: expected 'path S"},
        {"path 1 0 0 5 5 0.5\n", "play.txt:1: expected 'path S"},
        {"path 1 0 0 5 5 11\n", "play.txt:1: expected 'path S"},
        {"back now\n", "play.txt:1: expected 'back'"},
        {"lose_context 2\n", "play.txt:1: expected 'lose_context'"},
        {"native Reward\n", "play.txt:1: unknown native 'Reward'"},
        {"native\n", "play.txt:1: expected 'native NAME'"},
        {"shot frame.jpg\n", "play.txt:1: expected 'shot FILE.png'"},
        {"dump\n", "play.txt:1: expected 'dump FILE.json'"},
        {"\n\n  # c\n\tTAP 1 2\n", "play.txt:4: unknown command 'TAP'"},
    };
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text);
        Script s;
        std::string error;
        EXPECT_FALSE(parseText(text, s, &error));
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // file and line must come first, and the message may go on after the expected text.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

// A trailing whole number names the finger; without one it is finger 1.
TEST(StartupScript, TouchCommandsNameTheirFinger) {
    Script s;
    std::string error;
    ASSERT_TRUE(parseText("down 1 2 3\nmove 3 4\nup 5 6 10\ntap 1 1 2\ndrag 0 0 9 9 0.5 4\n"
                          "path 1 0 0 5 5 5\npath 1 0 0 5 5 9 9\nresize 360x640\n",
                          s, &error))
        << error;
    // The finger expected for each command, in script order. The two paths differ by one number: 0
    // 0 5 5 5 is two points and finger 5, while 0 0 5 5 9 9 pairs up completely into three points
    // and leaves the default finger 1.
    const int fingers[] = {3, 1, 10, 2, 4, 5, 1};
    for (size_t i = 0; i < std::size(fingers); ++i)
        EXPECT_EQ(s.commands[i].finger, fingers[i]) << i;
    EXPECT_EQ(s.commands[5].points.size(), 2u); // the 5 after the points is the finger
    EXPECT_EQ(s.commands[6].points.size(), 3u);
    EXPECT_EQ(s.commands[7].kind, Kind::Resize);
    EXPECT_EQ(s.commands[7].pixelWidth, 360);
    EXPECT_EQ(s.commands[7].pixelHeight, 640);
}

TEST(StartupScript, PointsAlongAPolylineFollowItsLength) {
    const std::vector<qm::Vec2> path{{0, 0}, {30, 0}, {30, 10}}; // 40 long
    // t is a fraction of the whole length, not of the number of points: 0.5 is 20 units, still on
    // the first side, 0.75 is 30, the corner itself, and 0.875 is 35, which is 5 up the second
    // side. Beyond 1 the result stays at the last point.
    const std::pair<float, qm::Vec2> cases[] = {
        {0.0f, {0, 0}},    {0.5f, {20, 0}},  {0.75f, {30, 0}},
        {0.875f, {30, 5}}, {1.0f, {30, 10}}, {2.0f, {30, 10}},
    };
    for (auto [t, want] : cases) {
        qm::Vec2 p = pointAlong(path, t);
        EXPECT_NEAR(p.x, want.x, 1e-4) << t;
        EXPECT_NEAR(p.y, want.y, 1e-4) << t;
    }
    // A path whose points coincide has length zero. The answer must be that point, not the NaN
    // that dividing by the length would give, and NaN would fail the comparison.
    qm::Vec2 still = pointAlong({{5, 5}, {5, 5}}, 0.5f);
    EXPECT_FLOAT_EQ(still.x, 5);
}

// A director with one scene that records every touch with the frame it came in.
struct Stage {
    qm::Director director;
    GameApplication app;
    std::vector<std::string> touches;
    int frames = 0;
    // The runner advances time only through this callback, which does nothing while the director
    // is not animating, so waiting in the background adds no frames. It is built from director and
    // app and so is declared after them. The lambda captures this, which means a Stage must stay
    // where it was constructed and not be copied or moved.
    ScriptRunner runner{director, app, [this](float dt) {
                            if (!director.isAnimating()) return;
                            ++frames;
                            director.step(dt);
                        }};

    Stage() {
        auto scene = std::make_unique<qm::Scene>();
        auto layer = std::make_unique<qm::Layer>();
        qm::TouchListener l;
        // Formats one touch as text, such as began #2 2,2 @1: what happened, the finger unless it
        // is the first, the rounded place, and the number of frames already stepped. Each handler
        // below holds its own copy of this lambda, and all of them write to the same list through
        // this.
        auto note = [this](const char* what, const qm::Touch& t) {
            // Touch ids start at 0 while scripts number fingers from 1, so id 1 is shown as #2.
            // Finger 1 is left out to keep the common case short.
            const std::string finger = t.id == 0 ? "" : "#" + std::to_string(t.id + 1) + " ";
            touches.push_back(std::string(what) + " " + finger +
                              std::to_string(int(std::lround(t.location.x))) + "," +
                              std::to_string(int(std::lround(t.location.y))) + " @" + std::to_string(frames));
        };
        l.onBegan = [note](const qm::Touch& t) {
            note("began", t);
            return true;
        };
        l.onMoved = [note](const qm::Touch& t) { note("moved", t); };
        l.onEnded = [note](const qm::Touch& t) { note("ended", t); };
        l.onCancelled = [note](const qm::Touch& t) { note("cancelled", t); };
        // The listener is tied to the layer by raw pointer, so it has to be added before the layer
        // is moved into the scene, after which the local pointer is empty. The scene then goes to
        // the director in the same way.
        director.eventDispatcher().addTouchListener(layer.get(), std::move(l));
        scene->addChild(std::move(layer));
        director.runWithScene(std::move(scene));
    }
    // Parses and then plays the text. False can come from either step, and error, if given, says
    // which line failed. A second call on the same Stage carries on with its frame count, touches
    // and running scene, which the background test relies on.
    bool run(const std::string& text, std::string* error = nullptr) {
        Script s;
        std::istringstream in(text);
        if (!parseScript(in, "play.txt", s, error)) return false;
        return runner.run(s, error);
    }
};

TEST(StartupRunner, EveryInputIsFollowedByOneFrameAndTimeRunsInSixtiethsOfASecond) {
    Stage st;
    ASSERT_TRUE(st.run("tap 10 20\nwait 1\ndown 1 2\nmove 3 4\nup 5 6\n"));
    // The tap is two inputs, a press at frame 0 and a lift at frame 1, each followed by a frame.
    // That makes 2, the one second wait adds 60, and so the next press comes at 62. Its move and
    // lift come at 63 and 64, and the frame after the lift makes 65.
    EXPECT_EQ(st.touches, (std::vector<std::string>{"began 10,20 @0", "ended 10,20 @1", "began 1,2 @62",
                                                    "moved 3,4 @63", "ended 5,6 @64"}));
    EXPECT_EQ(st.frames, 65);
    // Compared with a tolerance because the total is a sum of many rounded steps of a sixtieth.
    EXPECT_NEAR(st.director.totalTime(), 65.0 / 60, 1e-4);
}

TEST(StartupRunner, DragMovesOncePerFrameAlongTheLine) {
    Stage st;
    ASSERT_TRUE(st.run("drag 0 0 40 0 0.05\n")); // three frames of moves
    // 0.05 seconds is three frames at sixty a second, so the moves fall at one, two and three
    // thirds of 40: 13.3, 26.7 and 40, shown rounded. The lift is an input of its own, one frame
    // after the last move.
    EXPECT_EQ(st.touches, (std::vector<std::string>{"began 0,0 @0", "moved 13,0 @1", "moved 27,0 @2",
                                                    "moved 40,0 @3", "ended 40,0 @4"}));
}

// Each finger is its own touch; the app leaving cancels those still down,
// as a phone's system does, and a lifted one is not cancelled again.
TEST(StartupRunner, FingersAreTheirOwnTouchesAndLeavingCancelsThoseDown) {
    Stage st;
    ASSERT_TRUE(st.run("down 1 1\ndown 2 2 2\ndown 5 5 5\nmove 3 3 2\nup 5 5 5\ntap 7 7 3\n"
                       "drag 0 0 9 0 0.01 4\nbackground\nforeground\n"));
    // Each line up to the background takes one frame, except the tap with two and the drag with
    // three: 0.01 seconds is less than a frame but still gives one move, straight to the end
    // point. Both cancels carry @10, so they arrive together and before another frame runs. Finger
    // 2 is cancelled at 3,3, where it last moved, not where it went down.
    EXPECT_EQ(st.touches,
              (std::vector<std::string>{"began 1,1 @0", "began #2 2,2 @1", "began #5 5,5 @2",
                                        "moved #2 3,3 @3", "ended #5 5,5 @4", "began #3 7,7 @5",
                                        "ended #3 7,7 @6", "began #4 0,0 @7", "moved #4 9,0 @8",
                                        "ended #4 9,0 @9", "cancelled 1,1 @10", "cancelled #2 3,3 @10"}));
}

// A headless run has no window: the frame takes the new size, and the next
// scene is laid out for it.
TEST(StartupRunner, ResizeGivesTheFrameItsNewSize) {
    Stage st;
    ASSERT_TRUE(st.run("resize 360x640\n"));
    EXPECT_EQ(st.director.framePixelWidth(), 360);
    EXPECT_EQ(st.director.framePixelHeight(), 640);
}

TEST(StartupRunner, NoFrameRunsWhileTheAppIsInTheBackground) {
    Stage st;
    // Kept only to compare addresses at the end: returning to the foreground must bring back the
    // same scene, not a new one.
    qm::Scene* scene = st.director.runningScene();
    ASSERT_TRUE(st.run("wait 0.5\nbackground\nwait 2\ntap 1 1\n"));
    // Half a second is 30 frames. Neither the two second wait nor the tap after it may add one.
    EXPECT_EQ(st.frames, 30);
    EXPECT_FALSE(st.director.isAnimating());
    ASSERT_TRUE(st.run("foreground\n"));
    // The foreground command is itself followed by a frame, which makes 31.
    EXPECT_EQ(st.frames, 31);
    EXPECT_EQ(st.director.runningScene(), scene);
}

TEST(StartupRunner, HostNativesArriveFromAnotherThreadAndApplyWithTheNextFrame) {
    Stage st;
    // These flags are globals that outlive the test, so this one is cleared before the run to
    // prove that the native set it, and again afterwards.
    Is_keyBackClicked = false;
    ASSERT_TRUE(st.run("native KeybackCalled\n"));
    EXPECT_TRUE(Is_keyBackClicked);
    Is_keyBackClicked = false;

    auto store = std::make_unique<qm::MemoryStore>();
    // Taken before the move. The director owns the store from then on, and this pointer is used to
    // look inside it while the director lives.
    qm::MemoryStore* s = store.get();
    st.director.setStore(std::move(store));
    // The native reads the chosen tools from globals: main tool 2 and sub tool 4 must unlock the
    // key that ends in [2][4]. The store has to be in place before the script runs, because that
    // is where the unlock is written.
    IS_PrincessMakeUp = true;
    PrincessMakeUp_MainTool_clicked = 2;
    PrincessMakeUp_SubTool_clicked = 4;
    ASSERT_TRUE(st.run("native callCppMethod\n"));
    IS_PrincessMakeUp = false;
    EXPECT_TRUE(s->getBool("PrincessMakeUp_Item_lock[2][4]"));
}

TEST(StartupRunner, ShotUnderTheNullRendererFailsNamingIt) {
    Stage st;
    std::string error;
    EXPECT_FALSE(st.run("wait 0.1\nshot frame.png\n", &error));
    EXPECT_NE(error.find("play.txt:2: shot needs the GL renderer"), std::string::npos) << error;
    EXPECT_NE(error.find("null renderer"), std::string::npos) << error;
}

TEST(StartupDump, NodesNestWithTheirPlaceLookAndOrder) {
    auto scene = std::make_unique<qm::Scene>();
    auto layer = std::make_unique<qm::Layer>();
    auto front = std::make_unique<qm::Node>();
    front->setContentSize({100, 50});
    front->setPosition(200, 100);
    front->setTag(7);
    front->setOpacity(128);
    auto back = std::make_unique<qm::Node>();
    back->setVisible(false);
    // addChild takes ownership and returns a plain pointer of the child's own type. It is needed
    // because layer is empty after the move.
    qm::Layer* l = scene->addChild(std::move(layer));
    // Added in the opposite order to their z values, so the dump can list the z -1 node first only
    // by sorting.
    l->addChild(std::move(front), 2);
    l->addChild(std::move(back), -1);

    // Parsed again before checking, so the test holds the dump to valid JSON and to its values but
    // not to its spacing or key order.
    json j = json::parse(dumpNodeTree(*scene));
    EXPECT_EQ(j["type"], "Scene");
    ASSERT_EQ(j["children"].size(), 1u);
    const json& kids = j["children"][0]["children"];
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]["z"], -1); // draw order
    EXPECT_EQ(kids[0]["visible"], false);
    const json& f = kids[1];
    EXPECT_EQ(f["type"], "Node");
    EXPECT_EQ(f["tag"], 7);
    EXPECT_EQ(f["opacity"], 128);
    EXPECT_EQ(f["x"], 200.0);
    EXPECT_EQ(f["texture"], "");
    // Anchored at its centre: the box starts half a size left and down.
    EXPECT_EQ(f["box"], json({150.0, 75.0, 100.0, 50.0}));
    // A node without children still has the key, as an empty list, so a reader can walk the tree
    // without testing for it.
    EXPECT_TRUE(f["children"].is_array());
}

TEST(StartupLog, EveryEventIsOneJsonObjectWithTimeAndKind) {
    double now = 0;
    std::ostringstream out;
    qm::Director director;
    auto store = std::make_unique<qm::MemoryStore>();
    auto audio = std::make_unique<qm::RecordingAudio>();
    // Plain pointers taken before the director becomes the owner. The test calls the store and the
    // audio directly through them, and the log must still notice.
    qm::KeyValueStore* s = store.get();
    qm::Audio* a = audio.get();
    director.setStore(std::move(store));
    director.setAudio(std::move(audio));
    qm::RecordingHost host;
    // The log asks this function for the time of each event. It reads now by reference, so the
    // test decides every timestamp by assigning to the variable.
    RunLog log(out, [&] { return now; });
    log.attach(director);
    // The host is not part of the director, so attach does not reach it and it is observed
    // separately.
    host.setObserver(log.hostObserver());

    a->playBackgroundMusic("Snowlark.mp3", true);
    now = 1.5;
    a->setBackgroundMusicVolume(0.3f);
    qm::EffectId id = a->playEffect("Tap sound.mp3", true);
    a->stopEffect(id);
    s->setInt("temp", -3);
    s->setBool("Is_App_Rated", true);
    host.callStaticVoidMethod("Host", "showFullAd", "()V");
    // A quote, a backslash, a newline, a tab and a control byte in one name. JSON allows none of
    // these raw inside a string, and a raw newline would also cut the record in two for a reader
    // that goes line by line.
    log.scene("Tricky \"name\"\\ with\nnewline\t\x01");
    log.particle("like.plist", 512.25f, 384.0f);

    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 9u) << out.str();
    EXPECT_EQ(lines[0], json::parse(R"({"t":0,"ev":"music","file":"Snowlark.mp3","loop":true})"));
    // The volume was set as a float, and 0.3f widened to double is about 0.30000001, which does
    // not equal 0.3. The log therefore has to write the short decimal.
    EXPECT_EQ(lines[1], json::parse(R"({"t":1.5,"ev":"volume","music":0.3,"effects":1})"));
    EXPECT_EQ(lines[2], json::parse(R"({"t":1.5,"ev":"sound","file":"Tap sound.mp3","loop":true,"id":1})"));
    EXPECT_EQ(lines[3], json::parse(R"({"t":1.5,"ev":"sound_stop","id":1})"));
    EXPECT_EQ(lines[4], json::parse(R"({"t":1.5,"ev":"store","key":"temp","value":-3})"));
    EXPECT_EQ(lines[5], json::parse(R"({"t":1.5,"ev":"store","key":"Is_App_Rated","value":true})"));
    EXPECT_EQ(lines[6], json::parse(R"({"t":1.5,"ev":"host","call":"showFullAd"})"));
    EXPECT_EQ(lines[7]["name"], "Tricky \"name\"\\ with\nnewline\t\x01");
    EXPECT_EQ(lines[8], json::parse(R"({"t":1.5,"ev":"particle","file":"like.plist","x":512.25,"y":384})"));
}

// ---- the real binary

struct RunResult {
    // Stays -1 when the run did not end by exiting, for instance when a signal killed it, or could
    // not be started as the user asked for.
    int status = -1;
    std::string out;
    std::string err;
};

// The process id keeps test programs running at the same time apart. Within one process each call
// gives the same folder, so the tests share it and each removes it at its end.
fs::path binaryTestDir() {
    return fs::temp_directory_path() / ("qm_startup_" + std::to_string(::getpid()));
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the binary in the test folder, stopped if it hangs. asNobody (when we
// are root) runs it as the user nobody, for whom permission bits bind; the
// status is then -1 if that user cannot be become.
RunResult runBinary(const std::string& args, bool asNobody = false) {
    const fs::path dir = binaryTestDir();
    fs::create_directories(dir);
    // Made afresh by the run, so that they belong to whoever it runs as.
    fs::remove(dir / "stdout");
    fs::remove(dir / "stderr");
    // The shell changes into the test folder first, so relative names in args and the two output
    // files land there. args is not quoted, so the shell splits it into words. A run that hangs is
    // ended after 60 seconds and reports 124, the status of timeout, which no test here expects.
    const std::string cmd = "cd '" + dir.string() + "' && timeout 60 '" + std::string(QM_BINARY_DIR) +
                            "/platform/quillmere' " + args + " >stdout 2>stderr";
    int raw = -1;
    // Without root there is no need to switch: the current user is already bound by permission
    // bits, and the plain call below will do.
    if (asNobody && ::geteuid() == 0) {
        // Empties the output buffer before the fork, so that the child does not hold a copy of
        // text the parent has yet to print.
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) {
            constexpr uid_t kNobody = 65534;
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. Any failure, or an execl that returns, falls through to the exit with
            // 127, which skips the cleanup that belongs to the parent.
            if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)
                ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // 127 is the child's sign that it never became the other user or could not start the
        // shell. The default result, with status -1, tells the caller so.
        if (pid < 0 || ::waitpid(pid, &raw, 0) != pid || (WIFEXITED(raw) && WEXITSTATUS(raw) == 127))
            return {};
    } else {
        raw = std::system(cmd.c_str());
    }
    RunResult r;
    // The raw value packs the way the process ended together with its exit code, and the code
    // means something only after a normal exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = contentsOf(dir / "stdout");
    r.err = contentsOf(dir / "stderr");
    return r;
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the text is on disk before a binary is started to read it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(StartupBinary, BadInputExitsWithStatusTwoAndOneLine) {
    fs::path dir = binaryTestDir();
    fs::create_directories(dir);
    writeFile((dir / "bad.txt").string(), "wait 0.1\n# fine\ntap 1\n");
    writeFile((dir / "ok.txt").string(), "wait 0.1\n");
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frobnicate", "unknown option '--frobnicate'"},
        {"--headless --size 10by10", "malformed --size"},
        {"--headless --host phone", "unknown --host 'phone'"},
        {"--headless --store store --script missing.txt", "cannot read script 'missing.txt'"},
        {"--headless --store store --assets no/such/dir --script ok.txt", "cannot read the assets folder"},
        {"--headless --store store --script bad.txt", "bad.txt:3: expected 'tap X Y [N]'"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        RunResult r = runBinary(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // Exactly one newline: the message is complete, and no usage text or second error follows
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "store")) << "no failed run may touch the store";

    // The log's folder is made as the store's is.
    RunResult ok = runBinary("--headless --store store --log logs/new/run.jsonl --script ok.txt");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
    EXPECT_TRUE(fs::is_regular_file(dir / "logs/new/run.jsonl"));
    // Asking for help is not an error, so it exits with 0 where bad options give 2.
    EXPECT_EQ(runBinary("--help").status, 0);
    fs::remove_all(dir);
}

// A store file that cannot be read never stops the game: it is kept aside
// byte for byte, said once on stderr and in the log, the defaults are written
// again, and a later run finds them.
TEST(StartupBinary, GarbageStoreIsSetAsideAndTheGameStartsFromDefaults) {
    fs::path dir = binaryTestDir();
    fs::create_directories(dir);
    // Starts with readable lines and goes on with control bytes, ending without a newline. All of
    // it has to turn up unchanged in the file set aside.
    const std::string garbage = "quillmere-store 1\nb 4 temp 1\n\x01\x02 torn in the middle";
    writeFile((dir / "store").string(), garbage);
    writeFile((dir / "ok.txt").string(), "wait 0.1\n");

    RunResult first = runBinary("--headless --store store --log first.jsonl --script ok.txt");
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<fs::path> aside;
    // Only the beginning of the new name is fixed, so the folder is searched for it. Finding
    // exactly one also shows that the file was not set aside twice.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("store.damaged-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);

    EXPECT_EQ(std::count(first.err.begin(), first.err.end(), '\n'), 1) << first.err;
    EXPECT_NE(first.err.find("'" + aside[0].filename().string() + "'"), std::string::npos) << first.err;

    std::vector<json> damaged;
    // Returns the number of ordinary store writes in a log and collects the damage reports in the
    // list outside. That list is not cleared between calls, so its size still being 1 after the
    // second log means the second run reported no damage.
    auto storeLines = [&](const char* log) {
        std::ifstream f(dir / log);
        int n = 0;
        for (std::string line; std::getline(f, line);) {
            const json j = json::parse(line);
            if (j["ev"] != "store") continue;
            if (j.contains("damaged"))
                damaged.push_back(j);
            else
                ++n;
        }
        return n;
    };
    // One line for each default the first run writes. The count follows the game's own defaults,
    // so adding or removing one changes it here and in the test that plays from memory.
    EXPECT_EQ(storeLines("first.jsonl"), 162);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0]["file"], "store");
    EXPECT_EQ(fs::path(damaged[0]["damaged"].get<std::string>()).filename(), aside[0].filename());
    RunResult second = runBinary("--headless --store store --log second.jsonl --script ok.txt");
    ASSERT_EQ(second.status, 0) << second.err;
    // No writes at all: the second run found every default already in the file.
    EXPECT_EQ(storeLines("second.jsonl"), 0);
    EXPECT_EQ(damaged.size(), 1u);
    EXPECT_EQ(second.err, "");
    fs::remove_all(dir);
}

// Counts newlines, so a last line without one is not counted. A result of 1 for a program's output
// means one finished line.
int lineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

// What is at a path, links not followed.
struct Shape {
    mode_t type = 0;
    ino_t inode = 0;
    dev_t rdev = 0;
    bool operator==(const Shape&) const = default;
    // GoogleTest looks for a function of this name to print a value when a comparison fails. The
    // type is shown in octal, and the stream is set back to decimal for the other numbers.
    friend void PrintTo(const Shape& s, std::ostream* os) {
        *os << "type " << std::oct << s.type << std::dec << ", inode " << s.inode << ", rdev " << s.rdev;
    }
};

Shape shapeOf(const fs::path& path) {
    struct stat st;
    // Nothing at the path gives the all-zero Shape, so a file that vanished differs from one that
    // was there.
    if (::lstat(path.c_str(), &st) != 0) return {};
    return {st.st_mode & S_IFMT, st.st_ino, st.st_rdev};
}

// Checked before anything could block on it: a store, a log, a screenshot or
// a dump at a FIFO, a folder or a link to a device (the link is ours, the
// device only looked at) stops the run with one line and is left exactly as
// it was.
TEST(StartupBinary, FilesThatAreNotRegularFilesStopTheRunAndAreLeftAlone) {
    const fs::path dir = binaryTestDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile((dir / "ok.txt").string(), "wait 0.1\n");
    writeFile((dir / "shot.txt").string(), "wait 0.1\nshot fifo.png\n");
    writeFile((dir / "dump.txt").string(), "wait 0.1\ndump device-link.json\n");
    for (const char* fifo : {"fifo", "fifo.png"})
        ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    writeFile((dir / "plain").string(), "x");
    for (const char* link : {"device-link", "device-link.json"})
        fs::create_symlink("/dev/null", dir / link);
    // Remembered so that the end of the test can show the device itself was not replaced through
    // one of the links.
    const Shape devNull = shapeOf("/dev/null");
    ASSERT_EQ(devNull.type, S_IFCHR);
    struct Case {
        // file is the path whose shape must not change, which need not be the one in the flags:
        // for plain/run.jsonl it is plain, the regular file standing where a folder is needed.
        // message is the start of the error after the program's name.
        std::string file, flags, message;
    };
    // The refused stores and logs use ok.txt and fail before the script matters, while shot.txt
    // and dump.txt fail at their second line. The wording differs too: a store that is a link is
    // reported with its target, and a dump through a link is simply called a device.
    const Case cases[] = {
        {"fifo", "--store fifo --log run.jsonl --script ok.txt",
         "the store 'fifo' is a FIFO, not a regular file"},
        {"folder", "--store folder --log run.jsonl --script ok.txt",
         "the store 'folder' is a folder, not a regular file"},
        {"device-link", "--store device-link --log run.jsonl --script ok.txt",
         "the store 'device-link' links to '/dev/null', a device, not a regular file"},
        {"fifo", "--store store.txt --log fifo --script ok.txt",
         "the log file 'fifo' is a FIFO, not a regular file"},
        {"folder", "--store store.txt --log folder --script ok.txt",
         "the log file 'folder' is a folder, not a regular file"},
        {"plain", "--store store.txt --log plain/run.jsonl --script ok.txt",
         "cannot write the log file 'plain/run.jsonl' (Not a directory)"},
        {"fifo.png", "--store store.txt --script shot.txt",
         "shot.txt:2: the screenshot 'fifo.png' is a FIFO, not a regular file"},
        {"device-link.json", "--store store.txt --script dump.txt",
         "dump.txt:2: the dump 'device-link.json' is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const Shape before = shapeOf(dir / c.file);
        RunResult r = runBinary("--headless " + c.flags);
        // Opening a FIFO waits for someone at the other end, and nobody is there. A program that
        // tried it would sit until timeout ended it with 124, so a 2 shows that the check came
        // first.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("quillmere: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        // A refused store or log stops the start itself; a script's files
        // are met once it plays.
        if (c.flags.find("ok.txt") != std::string::npos) {
            // Rows with ok.txt are the ones refused at startup. The others may print their start
            // line, because the bad file is met only when the script reaches it.
            EXPECT_EQ(r.out, "") << "no start line";
        }
        EXPECT_EQ(shapeOf(dir / c.file), before);
    }
    // A folder given as the store or the log must not be used as a place to create files in
    // either.
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ(fs::read_symlink(dir / "device-link"), "/dev/null");
    EXPECT_EQ(shapeOf("/dev/null"), devNull);
    fs::remove_all(dir);
}

// Counts every store event in a log, including damage reports, which the local helper of the same
// name in the garbage test keeps apart. A log that cannot be opened gives 0.
int storeLines(const fs::path& log) {
    std::ifstream f(log);
    int n = 0;
    for (std::string line; std::getline(f, line);)
        if (json::parse(line)["ev"] == "store") ++n;
    return n;
}

// A store the game cannot save, or one it cannot read (which it must then
// never replace), is said in one line and the game plays from memory.
TEST(StartupBinary, AStoreThatCannotBeSavedOrReadIsSaidOnceAndTheGamePlaysFromMemory) {
    const fs::path dir = binaryTestDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile((dir / "ok.txt").string(), "wait 0.1\n");

    // A plain file where the folder should be: no one, not even root, can save below it.
    writeFile((dir / "blocker").string(), "x");
    RunResult unsaved = runBinary("--headless --store blocker/store --log unsaved.jsonl --script ok.txt");
    EXPECT_EQ(unsaved.status, 0) << unsaved.err;
    EXPECT_EQ(unsaved.err.rfind("quillmere: cannot save the store 'blocker/store' (", 0), 0u) << unsaved.err;
    EXPECT_EQ(lineCount(unsaved.err), 1) << unsaved.err;
    // The game must really start: failing to save costs it the file, not the run.
    EXPECT_EQ(unsaved.out.rfind("quillmere: started (", 0), 0u) << unsaved.out;
    EXPECT_EQ(lineCount(unsaved.out), 1) << unsaved.out;
    EXPECT_EQ(storeLines(dir / "unsaved.jsonl"), 162) << "the first run's defaults, kept in memory";
    EXPECT_EQ(contentsOf(dir / "blocker"), "x");

    // An ordinary run first, to leave a good store whose bytes and inode the unreadable run can be
    // held against.
    ASSERT_EQ(runBinary("--headless --store store --script ok.txt").status, 0);
    const std::string bytes = contentsOf(dir / "store");
    ASSERT_FALSE(bytes.empty());
    const Shape before = shapeOf(dir / "store"); // a new copy of the same bytes would show
    ::chmod((dir / "store").c_str(), 0);
    // Anyone may write the folder: only the game's own rule keeps the file.
    ::chmod(dir.c_str(), 0777);
    // Runs as nobody when the tests are root, since root would read the file despite its cleared
    // permission bits. The open folder also lets that user create the two output files and the
    // log.
    RunResult unread = runBinary("--headless --store store --log unread.jsonl --script ok.txt", true);
    ::chmod((dir / "store").c_str(), 0644);
    // The folder is removed here because the skip returns from the test at once. The store's
    // permissions were already put back, which the comparisons of its bytes below need as well.
    if (unread.status == -1) {
        fs::remove_all(dir);
        GTEST_SKIP() << "running as root, which reads any file, and cannot become nobody";
    }
    EXPECT_EQ(unread.status, 0) << unread.err;
    EXPECT_EQ(unread.err.rfind("quillmere: cannot read the store 'store' (Permission denied)", 0), 0u)
        << unread.err;
    EXPECT_EQ(lineCount(unread.err), 1) << unread.err;
    EXPECT_EQ(lineCount(unread.out), 1) << unread.out;
    EXPECT_EQ(contentsOf(dir / "store"), bytes);
    EXPECT_EQ(shapeOf(dir / "store"), before);
    // An unreadable store is treated differently from a damaged one: no file whose name starts
    // with store. may appear, so nothing was set aside and no half-written copy was left behind.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind("store.", 0), std::string::npos) << entry.path();
    fs::remove_all(dir);
}

} // namespace
