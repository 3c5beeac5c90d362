#pragma once
// The command line of the quillmere program.

#include <cstdint>
#include <optional>
#include <string>

namespace qm::platform {

enum class HostKind { Desktop, Script };

struct Options {
    bool help = false;
    bool headless = false;
    // Screen size in pixels; 0 until defaulted (1366 x 768 windowed, 1024 x 768 headless).
    int width = 0, height = 0;
    bool sizeGiven = false; // --size was on the command line
    std::string storePath;
    // A page without --store keeps its store in the browser's storage, not
    // in its file system, which is gone when the page closes.
    bool storeInBrowser = false;
    std::string language; // two letters
    std::optional<uint32_t> seed;
    std::string scriptPath;
    std::string logPath;
    // Headless runs: what every frame cost, as JSON, written when the run ends.
    std::string framesPath;
    std::optional<HostKind> host;
    std::string assetsDir;
    // A registered scene class to start in after the normal start-up; empty: the title.
    std::string sceneName;
};

// Reads argv; on bad input returns nullopt with one line (no newline) in *error.
// Does not touch the file system: see resolveOptions.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string* error);

// Fills in the defaults that come from the environment and checks that the
// script and assets can be read. executableDir is where the binary lives.
bool resolveOptions(Options& options, const std::string& executableDir, std::string* error);

const char* usageText();

// False with one line naming every valid scene when --scene names none.
bool checkSceneName(const Options& options, std::string* error);

// The default window shrunk, keeping its shape, to fit a screen area of
// usableWidth x usableHeight pixels (the screen less its panels), leaving
// room for the window's title bar. A --size given is kept as it is.
void fitWindowToScreen(Options& options, int usableWidth, int usableHeight);

// "$XDG_DATA_HOME/quillmere/store", else "$HOME/.local/share/quillmere/store";
// empty when neither variable is set.
std::string defaultStorePath();
// The two letters of a locale name such as "fr_FR.UTF-8"; "en" for "C",
// "POSIX", empty or null.
std::string languageFromLocale(const char* locale);

} // namespace qm::platform
