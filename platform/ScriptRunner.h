#pragma once
// Plays a script against a running game, as a child and a host would: touches
// in window points, the back key, host natives from another thread, the app
// leaving and returning. Each input command is followed by one frame; time
// advances in fixed steps of frameSec.

#include "platform/Script.h"

#include <array>
#include <functional>
#include <string>

namespace qm {
class Application;
class Director;
} // namespace qm

namespace qm::platform {

class ScriptRunner {
public:
    // frame(dtSec) runs one frame (or none while the app is in the background).
    ScriptRunner(Director& director, Application& app, std::function<void(float)> frame,
                 float frameSec = 1.0f / 60);

    // Stops at the first command that cannot be carried out, with
    // "file:line: message" in *error.
    bool run(const Script& script, std::string* error);
    bool runCommand(const ScriptCommand& cmd, std::string* error);

    // Where the back key goes (the host's dialog first); default: the scene.
    void setBackKey(std::function<void(bool pressed)> fn) { backKey_ = std::move(fn); }
    // What lose_context does; without one (no GPU) it only runs its frame.
    void setLoseContext(std::function<void()> fn) { loseContext_ = std::move(fn); }
    // Checked before each command; true ends the run early (the program quits).
    void setStopWhen(std::function<bool()> fn) { stopWhen_ = std::move(fn); }
    // How the screen takes a new size in pixels; default: the director's
    // frame, as a headless run has no window to resize.
    void setResize(std::function<void(int, int)> fn) { resize_ = std::move(fn); }

    // Frames a span of game time takes; at least one for a positive span.
    int framesFor(float seconds) const;

private:
    std::function<void(bool)> backKey_;
    std::function<bool()> stopWhen_;
    std::function<void()> loseContext_;
    std::function<void(int, int)> resize_;
    void frame() { frame_(frameSec_); }
    // Every touch goes through these, so that the runner knows which
    // fingers are down.
    void down(int finger, Vec2 p);
    void move(int finger, Vec2 p);
    void up(int finger, Vec2 p);
    // The app leaving takes the fingers off the screen, as a phone's system
    // does: each touch still down is cancelled.
    void cancelFingers();
    // Down at the first point, one move a frame along the polyline over
    // seconds, up at the last point.
    void stroke(int finger, const std::vector<Vec2>& points, float seconds);
    void callNative(const std::string& name);
    bool shot(const std::string& path, std::string* error);
    bool dump(const std::string& path, std::string* error);

    Director& director_;
    Application& app_;
    std::function<void(float)> frame_;
    float frameSec_;
    struct Finger {
        bool down = false;
        Vec2 at;
    };
    std::array<Finger, kMaxFingers> fingers_{};
};

// The point at fraction t (0..1) of the polyline's length.
Vec2 pointAlong(const std::vector<Vec2>& points, float t);

} // namespace qm::platform
