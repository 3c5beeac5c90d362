/*
 * Plays a parsed script against the game, turning each command into touches, keys, app hooks or
 * output files, and into game frames. run() takes the commands in order and runCommand() carries
 * one out. Durations become frame counts in framesFor(), not waits on a real clock. fingers_
 * remembers which fingers are down and where, so that going to the background can cancel them.
 * Commands must have passed parseScript(), as points and finger numbers are used here unchecked.
 */
#include "platform/ScriptRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/PngWriter.h"
#include "engine/storage/OutputFile.h"
#include "game/state/HostNatives.h"
#include "platform/NodeDump.h"

#include <cerrno>
#include <cmath>
#include <thread>

namespace qm::platform {

namespace {
// Finger N is touch id N - 1: finger 1 has the desktop mouse's id.
int touchId(int finger) {
    return finger - 1;
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
} // namespace

// Measures t along the length of the line, not by point count, so a stroke moves at an even speed.
// For (0,0), (30,0), (30,10) the total is 40; t = 0.9 leaves 36, the first segment takes 30, and
// the remaining 6 of 10 gives (30,6).
Vec2 pointAlong(const std::vector<Vec2>& points, float t) {
    if (points.empty()) return {};
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += distance(points[i - 1], points[i]);
    // A line of no length, such as one point repeated, ends here and never reaches the division.
    if (total <= 0 || t <= 0) return t >= 1 ? points.back() : points.front();
    float left = std::min(t, 1.0f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        float seg = distance(points[i - 1], points[i]);
        // A repeated point makes a segment of length 0, which is passed over rather than divided
        // by.
        if (left <= seg && seg > 0) {
            float f = left / seg;
            return {points[i - 1].x + (points[i].x - points[i - 1].x) * f,
                    points[i - 1].y + (points[i].y - points[i - 1].y) * f};
        }
        left -= seg;
    }
    // Reached when float rounding leaves a little over after the last segment.
    return points.back();
}

ScriptRunner::ScriptRunner(Director& director, Application& app, std::function<void(float)> frame,
                           float frameSec)
    : director_(director), app_(app), frame_(std::move(frame)), frameSec_(frameSec) {}

int ScriptRunner::framesFor(float seconds) const {
    if (seconds <= 0) return 0;
    // At 1/60 s a frame, 0.5 s is 30 frames. 0.001 s would round to 0, so any positive time is
    // raised to one frame.
    return std::max(1, int(std::lround(seconds / frameSec_)));
}

bool ScriptRunner::run(const Script& script, std::string* error) {
    for (const ScriptCommand& cmd : script.commands) {
        // The player confirmed quitting: the program ends as it would.
        if (stopWhen_ && stopWhen_()) return true;
        std::string message;
        if (!runCommand(cmd, &message)) {
            if (error) *error = script.file + ":" + std::to_string(cmd.line) + ": " + message;
            return false;
        }
    }
    return true;
}

// Commands that break out of the switch share the single frame at the end, which lets the game
// react before the next command. Wait, tap, drag and path run their own frames and return. Shot
// and dump return without one, so they record the state the previous command left.
bool ScriptRunner::runCommand(const ScriptCommand& cmd, std::string* error) {
    using Kind = ScriptCommand::Kind;
    EventDispatcher& input = director_.eventDispatcher();
    switch (cmd.kind) {
    case Kind::Wait:
        for (int i = framesFor(cmd.seconds); i > 0; --i)
            frame();
        return true;
    case Kind::Tap:
        down(cmd.finger, cmd.points[0]);
        // Gives the game one frame with the finger down before it is lifted.
        frame();
        up(cmd.finger, cmd.points[0]);
        frame();
        return true;
    case Kind::Down:
        down(cmd.finger, cmd.points[0]);
        break;
    case Kind::Move:
        move(cmd.finger, cmd.points[0]);
        break;
    case Kind::Up:
        up(cmd.finger, cmd.points[0]);
        break;
    case Kind::Drag:
    case Kind::Path:
        stroke(cmd.finger, cmd.points, cmd.seconds);
        return true;
    case Kind::Back:
        if (backKey_) {
            backKey_(true);
            backKey_(false);
        } else {
            input.keyPressed(KeyCode::Back);
            input.keyReleased(KeyCode::Back);
        }
        break;
    case Kind::Native:
        callNative(cmd.text);
        break;
    case Kind::Background:
        // Before the app's hook, so the scene hears its touches cancelled before it is told of the
        // background.
        cancelFingers();
        app_.applicationDidEnterBackground();
        break;
    case Kind::Foreground:
        app_.applicationWillEnterForeground();
        break;
    case Kind::Shot:
        return shot(cmd.text, error);
    case Kind::Dump:
        return dump(cmd.text, error);
    case Kind::LoseContext:
        if (loseContext_) loseContext_();
        break;
    case Kind::Resize:
        if (resize_)
            resize_(cmd.pixelWidth, cmd.pixelHeight);
        else
            director_.setFrameSize(cmd.pixelWidth, cmd.pixelHeight);
        break;
    }
    frame();
    return true;
}

void ScriptRunner::down(int finger, Vec2 p) {
    // Fingers count from 1 and the array from 0; the parser's limit of kMaxFingers keeps the index
    // in range.
    fingers_[size_t(finger - 1)] = {true, p};
    director_.eventDispatcher().touchBegan(touchId(finger), p);
}

void ScriptRunner::move(int finger, Vec2 p) {
    // Only the position changes: a move with no down before it does not mark the finger as down,
    // so cancelFingers() passes it over.
    fingers_[size_t(finger - 1)].at = p;
    director_.eventDispatcher().touchMoved(touchId(finger), p);
}

void ScriptRunner::up(int finger, Vec2 p) {
    fingers_[size_t(finger - 1)] = {false, p};
    director_.eventDispatcher().touchEnded(touchId(finger), p);
}

void ScriptRunner::cancelFingers() {
    for (int f = 1; f <= kMaxFingers; ++f) {
        Finger& finger = fingers_[size_t(f - 1)];
        if (!finger.down) continue;
        finger.down = false;
        director_.eventDispatcher().touchCancelled(touchId(f), finger.at);
    }
}

void ScriptRunner::stroke(int finger, const std::vector<Vec2>& points, float seconds) {
    down(finger, points.front());
    frame();
    // At least one move even for 0 seconds, so the finger reaches the end point before it lifts. A
    // drag of 0.5 s at 1/60 s a frame takes 32 frames: one after the down, 30 moves, one after the
    // up.
    int moves = std::max(1, framesFor(seconds));
    for (int i = 1; i <= moves; ++i) {
        move(finger, pointAlong(points, float(i) / moves));
        frame();
    }
    up(finger, points.back());
    frame();
}

void ScriptRunner::callNative(const std::string& name) {
    // Holding name by reference works because the call is over before this method returns, on
    // either branch below.
    auto call = [&name] {
        if (name == "KeybackCalled")
            HostNatives::KeybackCalled();
        else if (name == "callCppMethod")
            HostNatives::callCppMethod();
        else if (name == "TimerStart")
            HostNatives::TimerStart();
        else if (name == "LevelScreenCalled")
            HostNatives::LevelScreenCalled();
        else if (name == "NextLevelCalled")
            HostNatives::NextLevelCalled();
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads calls on the game thread; the natives post
    // their work to the director either way, so the run is the same.
    call();
#else
    // A host calls from its own thread; the natives must cope with that.
    std::thread host(call);
    // Waiting here keeps the script in order: the native has returned before runCommand() runs the
    // next frame.
    host.join();
#endif
}

bool ScriptRunner::shot(const std::string& path, std::string* error) {
    Renderer& r = director_.renderer();
    // Drawn again rather than read from the last frame: a window's buffer is
    // undefined after a swap, and a shot may come before the first frame.
    // Time does not advance.
    director_.drawFrame();
    if (!r.hasPixels()) {
        if (error)
            *error = std::string("shot needs the GL renderer, but this run draws with the ") + r.name() +
                     " renderer (no GL context could be created)";
        return false;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!r.readPixels(rgba, w, h)) {
        if (error) *error = "cannot read the pixels for the screenshot '" + path + "'";
        return false;
    }
    // The output path is prepared only once the pixels are in hand, so a run that cannot supply
    // them stops before this step.
    if (std::string why = prepareOutputFile(path, "screenshot"); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    // Cleared so that a failed write does not report an older error; if none is set, EIO stands
    // in.
    errno = 0;
    if (!writePng(path, rgba, w, h)) {
        if (error) *error = cannotWrite(path, "screenshot", errno ? errno : EIO);
        return false;
    }
    return true;
}

bool ScriptRunner::dump(const std::string& path, std::string* error) {
    Scene* scene = director_.runningScene();
    if (!scene) {
        if (error) *error = "no running scene to dump";
        return false;
    }
    // Neither draws nor steps first. The message on failure is the one writeNodeTree() gives.
    return writeNodeTree(*scene, path, error);
}

} // namespace qm::platform
