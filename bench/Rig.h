#pragma once
// A Director with the services the game runs with (file store in a temporary
// folder, SDL_mixer on whatever audio driver SDL picks, recording host) and
// either the GL backend on a headless context or the null renderer.

#include "engine/base/Math.h"
#include "engine/core/Director.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qm {
class GlContext;
class Scene;
class Renderer;
} // namespace qm

namespace bench {

enum class Backend { Gl, Null };
const char* backendName(Backend b);

// The headless run's window: 1024 x 768 pixels, 1024 x 768 points.
inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;
inline constexpr float kFrameSec = 1.0f / 60;

// A fresh folder under the system's temporary directory, removed at exit.
std::string tempDir(const std::string& tag);

class Rig {
public:
    // Skips the benchmark (state.SkipWithError) when GL is asked for and none can be made.
    Rig(benchmark::State& state, Backend backend, int pixelWidth = kWidth, int pixelHeight = kHeight);
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    bool ok() const { return ok_; }
    qm::Director& director() { return *director_; }
    qm::Renderer& renderer() { return director_->renderer(); }
    // One step of 1/60 s; with GL it waits for the frame's pixels, so fill
    // lands in the frame that caused it.
    void frame();
    // Waits for every GL command issued so far (nothing without GL).
    void finishGl();
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    double windowArea() const { return double(pixelWidth_) * pixelHeight_; }
    bool isGl() const { return context_ != nullptr; }

private:
    std::unique_ptr<qm::GlContext> context_;
    std::unique_ptr<qm::Director> director_;
    int pixelWidth_, pixelHeight_;
    bool ok_ = true;
};

// Accumulates the renderer's statistics over the measured frames and reports
// them per frame: drawCalls, quads, fill (pixels filled / window area, clears
// left out), clear (pixels cleared / window area), allocs (heap allocations
// of our own, malloc and operator new) and allocsDriver (the GL driver's).
class FrameMeter {
public:
    explicit FrameMeter(Rig& rig);
    // After each measured frame.
    void addFrame();
    // Adds what was drawn into render targets between frames (touch handlers).
    void addOffFrame(int drawCalls, double pixelsFilled) {
        offDrawCalls_ += drawCalls;
        offPixels_ += pixelsFilled;
    }
    void report(benchmark::State& state);

private:
    Rig& rig_;
    uint64_t allocsAtStart_, driverAllocsAtStart_;
    int64_t frames_ = 0, drawCalls_ = 0, quads_ = 0, offDrawCalls_ = 0;
    double pixels_ = 0, offPixels_ = 0, cleared_ = 0;
};

using SceneMaker = std::unique_ptr<qm::Scene> (*)();

// Build/<name>/{cold,warm}/{Gl,Null}: the scene's constructor and init with
// everything it loads, from an empty texture cache and from one holding the
// scene's pictures; the first frame (texture upload) is reported apart as
// firstFrame_ms.
void registerBuild(const std::string& name, SceneMaker make);

} // namespace bench
