// The quillmere program: the game in a window, or headless as a test harness.

#include "platform/Desktop.h"
#include "platform/Headless.h"
#include "platform/MemoryPolicy.h"
#include "platform/Options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string executableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    using namespace qm::platform;
    returnLargeBlocksPromptly();
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!checkSceneName(*options, &error) || !resolveOptions(*options, executableDir(argv[0]), &error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    if (options->headless) {
        // Left to itself SDL tries Wayland, X11 and ALSA first; a caller's
        // explicit choice still wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return runHeadless(*options);
    }
    return runDesktop(*options);
}
