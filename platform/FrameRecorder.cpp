/*
 * Costs each frame by subtracting two marks of running totals, one taken when the last frame was
 * closed and one when this frame ends. The constructor takes the first mark, frameEnded appends
 * one row of figures per frame to a flat list, and write turns that list into columns and
 * summarises them against budgets as JSON. The order of the measures ties all three together,
 * since values are found by position alone.
 */
#include "platform/FrameRecorder.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/storage/OutputFile.h"
#include "platform/HeapCounter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace qm::platform {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Counts the calling thread's work only, so the constructor and each frameEnded must run on the
// same thread or the difference mixes two clocks.
double threadCpuSec() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Nearest rank: the smallest value that at least 99 % of frames do not pass.
double percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    // With 150 frames the rank is ceil(148.5) = 149, index 148, so one frame may lie above the
    // result. nth_element reorders its input, hence the copy: write still needs its column in
    // frame order.
    const size_t rank = size_t(std::ceil(0.99 * double(v.size())));
    const size_t i = std::clamp<size_t>(rank, 1, v.size()) - 1;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(i), v.end());
    return v[i];
}

} // namespace

double anonResidentKiB() {
    // Read with plain system calls into the stack: the recorder must not
    // allocate between the marks it takes.
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buf[4096];
    // One byte is held back for the terminator that strstr needs.
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return 0;
    buf[n] = '\0';
    const char* at = std::strstr(buf, "RssAnon:");
    // Skips the 8 characters of the label; strtod passes the blanks and stops at the unit. A
    // missing line gives 0.
    return at ? std::strtod(at + 8, nullptr) : 0;
}

// Fill over 3.5 windows misses a frame on the software rasteriser (about
// 5 ms a window on two cores); an idle frame allocates nothing; a quarter of
// a 60 Hz frame is the game's share of the CPU; a frame that uploads a MiB
// or more is a visible hitch there.
const std::vector<FrameRecorder::Measure>& FrameRecorder::measures() {
    // This order is the column order: frameEnded fills its array to match, so a new measure goes
    // into both at the same place.
    static const std::vector<Measure> m = {
        {"fill", "windows", 3.5},       {"clear", "windows", 2.0},
        {"drawCalls", "", 16},          {"allocs", "", 0},
        {"allocsDriver", "", 64},       {"cpu_ms", "ms", 4.0},
        {"wall_ms", "ms", 1000.0 / 60}, {"upload_MiB", "MiB", 1.0},
        {"tex_MiB", "MiB", 32},         {"anon_MiB", "MiB", 64},
    };
    return m;
}

FrameRecorder::FrameRecorder(Director& director, double windowPixels)
    : director_(director), windowPixels_(windowPixels > 0 ? windowPixels : 1) {
    noteDriverLibraries();
    // Room for 7200 frames, two minutes at 60 Hz, before the list has to grow.
    values_.reserve(measures().size() * 60 * 120);
    if (const char* trace = std::getenv("QM_FRAME_ALLOC_TRACE"); trace && *trace) {
        // Text that is not a number reads as 0 and is raised to 1, so a non-empty value always
        // turns the trace on.
        traceLimit_ = std::max(1, std::atoi(trace));
        armAllocationTrace(traceLimit_);
    }
    // Taken last, so that the reserve above is not charged to the first frame.
    last_ = mark();
}

FrameRecorder::Mark FrameRecorder::mark() const {
    const FrameStats s = director_.renderer().totalStats();
    const HeapCounts heap = heapCounts();
    Mark m;
    m.filled = s.pixelsFilled;
    m.cleared = s.pixelsCleared;
    m.drawCalls = s.drawCalls;
    m.uploadedBytes = double(s.bytesUploaded);
    m.allocs = heap.other;
    m.driverAllocs = heap.driver;
    m.cpuSec = threadCpuSec();
    m.wall = std::chrono::steady_clock::now();
    return m;
}

void FrameRecorder::frameEnded() {
    const Mark now = mark();
    // The first eight are growth since the last mark, the last two are levels at this moment. In a
    // window of 1000 pixels, 2500 more filled pixels give 2.5.
    const double frame[] = {
        (now.filled - last_.filled) / windowPixels_,
        (now.cleared - last_.cleared) / windowPixels_,
        double(now.drawCalls - last_.drawCalls),
        double(now.allocs - last_.allocs),
        double(now.driverAllocs - last_.driverAllocs),
        (now.cpuSec - last_.cpuSec) * 1e3,
        std::chrono::duration<double, std::milli>(now.wall - last_.wall).count(),
        (now.uploadedBytes - last_.uploadedBytes) / kMiB,
        double(director_.renderer().textureBytes()) / kMiB,
        anonResidentKiB() / 1024.0,
    };
    static_assert(std::size(frame) == 10);
    // Counted before the row is added, so it is this frame's zero-based number.
    const size_t index = values_.size() / measures().size();
    if (index == 0)
        firstFrameEndNs_ =
            std::chrono::duration_cast<std::chrono::nanoseconds>(now.wall.time_since_epoch()).count();
    values_.insert(values_.end(), std::begin(frame), std::end(frame));
    if (const Scene* s = director_.runningScene(); s != lastScene_) {
        lastScene_ = s;
        if (s) scenes_.push_back({index, Director::sceneName(*s)});
    }
    if (traceLimit_ > 0) {
        // Each frame's allocations follow its number, for finding where play allocates.
        char line[48];
        // The number printed is the zero-based one of the frame about to start, matching fromFrame
        // in the JSON.
        const int n = std::snprintf(line, sizeof line, "==== frame %zu\n", index + 1);
        (void)!::write(2, line, size_t(n));
        armAllocationTrace(traceLimit_);
    }
    // What the recorder itself did (its list growing, the status file) is
    // left out of the next frame.
    last_ = mark();
}

bool FrameRecorder::write(const std::string& path, std::string* error) const {
    const std::vector<Measure>& ms = measures();
    const size_t frames = values_.size() / ms.size();
    nlohmann::json out;
    out["frames"] = frames;
    out["heapCounted"] = heapCountsAvailable();
    out["firstFrameEnd_ns"] = firstFrameEndNs_;
    nlohmann::json summary = nlohmann::json::object();
    nlohmann::json perFrame = nlohmann::json::object();
    for (size_t k = 0; k < ms.size(); ++k) {
        std::vector<double> column(frames);
        // With ten measures, measure 5 of frame 2 sits at 2 * 10 + 5 = 25.
        for (size_t f = 0; f < frames; ++f)
            column[f] = values_[f * ms.size() + k];
        const double max = column.empty() ? 0 : *std::max_element(column.begin(), column.end());
        const auto over =
            std::count_if(column.begin(), column.end(), [&](double v) { return v > ms[k].budget; });
        summary[ms[k].key] = {
            {"max", max}, {"p99", percentile99(column)}, {"over", over}, {"budget", ms[k].budget}};
        // Moved only now, because the summary above still reads the column.
        perFrame[ms[k].key] = std::move(column);
    }
    out["summary"] = std::move(summary);
    nlohmann::json scenes = nlohmann::json::array();
    for (const SceneSpan& s : scenes_)
        scenes.push_back({{"fromFrame", s.firstFrame}, {"name", s.name}});
    out["scenes"] = std::move(scenes);
    out["perFrame"] = std::move(perFrame);
    if (std::string why = prepareOutputFile(path, "frames file"); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    // Cleared so that an older failure is not reported as the reason; if the stream sets none, EIO
    // stands in.
    errno = 0;
    std::ofstream f(path, std::ios::trunc);
    f << out.dump() << '\n';
    // Flushing here brings out errors still held in the buffer, and a failed open shows up here
    // too.
    if (!f.flush()) {
        if (error) *error = cannotWrite(path, "frames file", errno ? errno : EIO);
        return false;
    }
    return true;
}

} // namespace qm::platform
