#include "platform/Headless.h"

#include "engine/core/Director.h"
#include "engine/render/gl/GlContext.h"
#include "platform/Runtime.h"
#include "platform/ScriptRunner.h"

#include <cstdio>

namespace qm::platform {

int runHeadless(const Options& options) {
    std::string error;
    // Parsed before the launch, so a broken script leaves the store untouched.
    Script script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }

    Runtime runtime(options);
    auto makeView = [&runtime, &options](const std::string&, const GLContextAttrs&) {
        // No GL here means the null renderer: the game runs the same, only
        // screenshots are impossible.
        runtime.useGl(GlContext::createHeadless(options.width, options.height));
        return true;
    };
    if (!runtime.launch(makeView, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", runtime.startupLine().c_str());
    std::fflush(stdout);

    // Each frame is finished before the next starts, as a window's swap would
    // pace it: unpaced, the driver queues frames as fast as the game makes
    // them and holds hundreds of MiB of them.
    auto frame = [&runtime](float dtSec) {
        if (runtime.stepIfAnimating(dtSec))
            if (GlContext* gl = runtime.glContext()) gl->swap();
    };
    ScriptRunner runner(runtime.director(), runtime.application(), frame);
    runner.setBackKey([&runtime](bool pressed) { pressed ? runtime.backPressed() : runtime.backReleased(); });
    runner.setStopWhen([&runtime] { return runtime.quitRequested(); });
    runner.setLoseContext([&runtime] { runtime.simulateContextLoss(); });
    if (script.commands.empty()) frame(runtime.director().animationInterval());
    if (!runner.run(script, &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace qm::platform
