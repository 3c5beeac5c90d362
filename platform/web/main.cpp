// The quillmere program in a web page: the game on the page's canvas, or a
// scripted run for the tests. Arguments come from the page's address or the
// test driver, as the desktop's come from its command line.

#include "platform/Headless.h"
#include "platform/Options.h"
#include "platform/web/Web.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

// The page hears when a run is over: a scripted run's files are read from
// the page's memory file system then, the page stays.
void finished(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM(
        {
            if (Module.qmFinished) Module.qmFinished($0);
        },
        code);
}

} // namespace

int main(int argc, char** argv) {
    using namespace qm::platform;
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        finished(2);
        return 2;
    }
    options->storeInBrowser = options->storePath.empty();
    // The packaged assets sit at /assets in the page's file system.
    if (!checkSceneName(*options, &error) || !resolveOptions(*options, "/", &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        finished(2);
        return 2;
    }
    if (options->headless || !options->scriptPath.empty()) {
        int code = runHeadless(*options);
        finished(code);
        return code;
    }
    runWeb(*options);
    return 0;
}
