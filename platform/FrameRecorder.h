#pragma once
// What every frame of a run cost: fill and clears (as windows), draw calls,
// heap allocations (the driver's apart), main-thread CPU and wall time,
// bytes uploaded, texture bytes held and the anonymous resident memory.
// A frame is everything from the end of the one before to its own end, so
// the touch handlers' work (and their draws into render targets) lands in
// the frame they precede. Written as JSON with a summary per measure: max,
// 99th percentile and the frames over its budget.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {
class Director;
}

namespace qm::platform {

class FrameRecorder {
public:
    // windowPixels: the window's area in pixels, the unit of fill.
    FrameRecorder(Director& director, double windowPixels);

    // After each frame that ran, its pixels finished.
    void frameEnded();

    bool write(const std::string& path, std::string* error) const;

    // One number per measure for each frame, in the order of measures().
    struct Measure {
        const char* key;
        const char* unit;
        double budget; // over it is a miss
    };
    static const std::vector<Measure>& measures();

private:
    struct Mark {
        double filled = 0, cleared = 0;
        int64_t drawCalls = 0;
        uint64_t allocs = 0, driverAllocs = 0;
        double uploadedBytes = 0;
        double cpuSec = 0;
        std::chrono::steady_clock::time_point wall;
    };
    Mark mark() const;

    Director& director_;
    double windowPixels_;
    Mark last_;
    std::vector<double> values_; // measures().size() a frame
    struct SceneSpan {
        size_t firstFrame;
        std::string name;
    };
    std::vector<SceneSpan> scenes_;
    const void* lastScene_ = nullptr;
    // On the system's monotonic clock, which every process shares: a parent
    // that noted the clock before exec reads its start-up as a user sees it.
    int64_t firstFrameEndNs_ = -1;
    int traceLimit_ = 0; // allocations traced a frame, when asked for
};

// Kibibytes of RssAnon in /proc/self/status (what the game and the driver
// allocated, textures included); 0 where it cannot be read.
double anonResidentKiB();

} // namespace qm::platform
