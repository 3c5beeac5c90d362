#include "Rig.h"

#include "AllocCounter.h"

#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/core/Layer.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/FileStore.h"
#include "platform/HeapCounter.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

namespace {

std::vector<std::filesystem::path>& madeDirs() {
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}

void removeMadeDirs() {
    std::error_code ec;
    for (const auto& d : madeDirs())
        std::filesystem::remove_all(d, ec);
}

} // namespace

const char* backendName(Backend b) {
    return b == Backend::Gl ? "gl" : "null";
}

std::string tempDir(const std::string& tag) {
    static std::once_flag once;
    // The list is built before the handler is registered, so that it is
    // destroyed after the handler has run, not before.
    std::call_once(once, [] {
        madeDirs();
        std::atexit(removeMadeDirs);
    });
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("quillmere-bench-" + tag + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    madeDirs().emplace_back(buf.data());
    return buf.data();
}

Rig::Rig(benchmark::State& state, Backend backend, int pixelWidth, int pixelHeight)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
    if (backend == Backend::Gl) {
        std::string why;
        context_ = qm::GlContext::createHeadless(pixelWidth, pixelHeight, &why);
        if (!context_) {
            state.SkipWithError(("no headless GL context: " + why).c_str());
            ok_ = false;
        }
    }
    director_ = std::make_unique<qm::Director>();
    director_->setFrameSize(pixelWidth, pixelHeight);
    director_->setDesignResolutionFixedHeight(1024, 768);
    director_->textures().setAssetsDir(QM_SOURCE_ASSETS);
    director_->setStore(qm::FileStore::open(tempDir("store") + "/store"));
    director_->setAudio(std::make_unique<qm::SdlMixerAudio>(QM_SOURCE_ASSETS));
    director_->setHost(std::make_unique<qm::RecordingHost>());
    if (context_) {
        auto r = std::make_unique<qm::GlRenderer>(*context_);
        if (!r->isReady()) {
            state.SkipWithError("GL shaders do not build");
            ok_ = false;
        }
        director_->setRenderer(std::move(r));
        qm::platform::noteDriverLibraries();
    } else if (auto* null = dynamic_cast<qm::NullRenderer*>(&director_->renderer())) {
        // Its draw log is for tests: it copies every texture name and keeps
        // every draw into a target for ever.
        null->recording = false;
    }
}

Rig::~Rig() {
    // Nodes and textures before the renderer, the renderer before its context.
    director_.reset();
    context_.reset();
}

void Rig::finishGl() {
    if (context_) glFinish();
}

void Rig::frame() {
    director_->step(kFrameSec);
    finishGl();
}

FrameMeter::FrameMeter(Rig& rig)
    : rig_(rig), allocsAtStart_(allocationCount()), driverAllocsAtStart_(driverAllocationCount()) {}

void FrameMeter::addFrame() {
    const qm::FrameStats& s = rig_.renderer().lastFrameStats();
    ++frames_;
    drawCalls_ += s.drawCalls;
    quads_ += s.quads;
    pixels_ += s.pixelsFilled;
    cleared_ += s.pixelsCleared;
}

void FrameMeter::report(benchmark::State& state) {
    uint64_t allocs = allocationCount() - allocsAtStart_;
    double n = frames_ > 0 ? double(frames_) : 1.0;
    state.counters["drawCalls"] = double(drawCalls_ + offDrawCalls_) / n;
    state.counters["quads"] = double(quads_) / n;
    state.counters["fill"] = (pixels_ + offPixels_) / n / rig_.windowArea();
    state.counters["clear"] = cleared_ / n / rig_.windowArea();
    state.counters["allocs"] = double(allocs) / n;
    state.counters["allocsDriver"] = double(driverAllocationCount() - driverAllocsAtStart_) / n;
}

namespace {

// Build = the scene's constructor and init with everything it loads; the
// first frame (texture upload) is reported apart as firstFrame_ms.
void measureBuild(benchmark::State& state, Backend backend, SceneMaker make, bool cold) {
    Rig rig(state, backend);
    if (!rig.ok()) return;
    qm::Director& d = rig.director();
    // One run first: the warm case starts from a filled cache, and both
    // start with the files in the OS page cache.
    d.runWithScene(make());
    rig.frame();
    // A scene change purges the pictures no running scene uses; the warm case
    // holds them, as a scene that shares its pictures with the last one would.
    std::vector<std::shared_ptr<qm::Texture>> pinned;
    if (!cold) pinned = d.textures().loaded();
    double firstFrameSec = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.replaceScene(std::make_unique<qm::Scene>());
        rig.frame(); // frees the previous scene
        if (cold) d.textures().clear();
        state.ResumeTiming();

        auto scene = make();

        state.PauseTiming();
        auto t0 = std::chrono::steady_clock::now();
        d.replaceScene(std::move(scene));
        rig.frame();
        firstFrameSec += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["firstFrame_ms"] = firstFrameSec * 1e3 / double(state.iterations());
}

} // namespace

void registerBuild(const std::string& name, SceneMaker make) {
    for (bool cold : {true, false})
        for (Backend b : {Backend::Gl, Backend::Null})
            benchmark::RegisterBenchmark(
                ("Build/" + name + "/" + (cold ? "cold/" : "warm/") + backendName(b)).c_str(),
                [make, b, cold](benchmark::State& s) { measureBuild(s, b, make, cold); })
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
}

} // namespace bench
