#include "platform/Headless.h"

#include "engine/core/Director.h"
#include "engine/render/gl/GlContext.h"
#include "engine/storage/OutputFile.h"
#include "platform/FrameRecorder.h"
#include "platform/Runtime.h"
#include "platform/ScriptRunner.h"

#include <cstdio>
#include <future>
#include <memory>

namespace qm::platform {

int runHeadless(const Options& options) {
    std::string error;
    // Parsed before the launch, so a broken script leaves the store untouched.
    Script script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    // Refused before the launch too: nothing is played for a file that
    // cannot be written.
    if (!options.framesPath.empty()) {
        if (std::string why = prepareOutputFile(options.framesPath, "frames file"); !why.empty()) {
            std::fprintf(stderr, "quillmere: %s\n", why.c_str());
            return 2;
        }
    }

    // The driver's start (loading its libraries, making its first context)
    // is the longest part of a launch and needs nothing of the game: it runs
    // on a thread of its own while the launch reads the store, starts the
    // music and builds the title, and the renderer is set up here once both
    // are done, before the first frame. Where EGL has no surfaceless platform
    // the context is made here, as it always was.
    // A browser page has no threads: there the context is made when it is
    // asked for, on the page's own thread.
#if defined(__EMSCRIPTEN__)
    constexpr auto kEarly = std::launch::deferred;
#else
    constexpr auto kEarly = std::launch::async;
#endif
    std::future<std::unique_ptr<GlContext>> early =
        std::async(kEarly, [w = options.width, h = options.height] {
            std::unique_ptr<GlContext> context = GlContext::createSurfaceless(w, h);
            if (context) context->release();
            return context;
        });
    Runtime runtime(options);
    auto makeView = [](const std::string&, const GLContextAttrs&) { return true; };
    runtime.whenFirstSceneBuilt([&runtime, &options, &early] {
        std::unique_ptr<GlContext> context = early.get();
        if (context && !context->makeCurrent()) context = nullptr;
        // No GL here means the null renderer: the game runs the same, only
        // screenshots are impossible.
        runtime.useGl(context ? std::move(context)
                              : GlContext::createHeadless(options.width, options.height));
    });
    if (!runtime.launch(makeView, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", runtime.startupLine().c_str());
    std::fflush(stdout);

    // Each frame is finished before the next starts, as a window's swap would
    // pace it: unpaced, the driver queues frames as fast as the game makes
    // them and holds hundreds of MiB of them.
    std::unique_ptr<FrameRecorder> recorder;
    if (!options.framesPath.empty())
        recorder =
            std::make_unique<FrameRecorder>(runtime.director(), double(options.width) * options.height);
    auto frame = [&runtime, &recorder](float dtSec) {
        if (!runtime.stepIfAnimating(dtSec)) return;
        if (GlContext* gl = runtime.glContext()) gl->swap();
        if (recorder) recorder->frameEnded();
    };
    ScriptRunner runner(runtime.director(), runtime.application(), frame);
    runner.setBackKey([&runtime](bool pressed) { pressed ? runtime.backPressed() : runtime.backReleased(); });
    runner.setStopWhen([&runtime] { return runtime.quitRequested(); });
    runner.setLoseContext([&runtime] { runtime.simulateContextLoss(); });
    if (script.commands.empty()) frame(runtime.director().animationInterval());
    const bool played = runner.run(script, &error);
    if (!played) std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    // A run that stopped early still tells what its frames cost so far.
    std::string writeError;
    if (recorder && !recorder->write(options.framesPath, &writeError)) {
        std::fprintf(stderr, "quillmere: %s\n", writeError.c_str());
        return 2;
    }
    return played ? 0 : 2;
}

} // namespace qm::platform
