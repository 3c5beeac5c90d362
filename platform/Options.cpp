/*
 * Turns the command line into a full set of run options in two steps. parseOptions records only
 * what the arguments say; resolveOptions then fills the gaps from defaults and the environment,
 * and checks that the assets folder and the script can be read. fitWindowToScreen relies on the
 * size and the sizeGiven flag that resolveOptions leaves behind, so it comes after it. Checks that
 * fail return false or an empty optional, with a message if the caller passed somewhere to put it.
 */
#include "platform/Options.h"

#include "platform/TextNumbers.h"

#include "game/state/SceneFactories.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace qm::platform {

namespace {

// The casts matter: isalpha is undefined for a negative char, which is what a non-ASCII byte can
// be.
bool isLanguageCode(std::string_view s) {
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
           std::isalpha(static_cast<unsigned char>(s[1]));
}

} // namespace

const char* usageText() {
    return "usage: quillmere [--headless] [--size WxH] [--store FILE] [--lang xx] [--seed N]\n"
           "                 [--script FILE] [--log FILE] [--host desktop|script] [--assets DIR]\n"
           "                 [--scene NAME] [--frames FILE]\n"
           "\n"
           "  --headless      no window: offscreen rendering, fixed 1/60 s steps, no pacing\n"
           "  --size WxH      window size in pixels; the scene is 768 points high and\n"
           "                  W*768/H wide, at least 1024 (800x600 gives 1024 x 768)\n"
           "  --store FILE    the persistent store (default under the user's data folder)\n"
           "  --lang xx       the device language as a two-letter code (default from LANG)\n"
           "  --seed N        seeds the random source, so a run can be repeated\n"
           "  --script FILE   commands to play, one a line; the run ends after the last\n"
           "  --log FILE      what happened, one JSON object a line\n"
           "  --frames FILE   headless: what every frame cost, as JSON, at the end of the run\n"
           "  --host KIND     desktop (dialogs in the window) or script (calls only recorded)\n"
           "  --assets DIR    where the game's files are\n"
           "  --scene NAME    start in the named scene (its class name) after the start-up\n"
           "  --help          this text\n";
}

// Stops at the first error and returns no options at all. --help does not end the parsing, so a
// bad option after it still fails. When an option is repeated, the last value wins.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string* error) {
    Options o;
    auto fail = [&](std::string message) -> std::optional<Options> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        if (flag == "--headless") {
            o.headless = true;
            continue;
        }
        // An option that takes a value needs an entry here and a branch in the chain below:
        // without the entry it is refused as unknown, without the branch its value is dropped
        // silently.
        static constexpr std::string_view withValue[] = {"--size",   "--store", "--lang",   "--seed",
                                                         "--script", "--log",   "--frames", "--host",
                                                         "--assets", "--scene"};
        bool known = false;
        for (auto f : withValue)
            known = known || f == flag;
        // Tested before the missing value, so a misspelt option at the end of the line is reported
        // as unknown.
        if (!known) return fail("unknown option '" + std::string(flag) + "' (see --help)");
        if (i + 1 >= argc) return fail("option " + std::string(flag) + " needs a value");
        // Advancing i here keeps the loop from reading the value as the next option.
        std::string value = argv[++i];
        if (flag == "--size") {
            if (!parseSize(value, o.width, o.height))
                return fail("malformed --size '" + value + "': expected WxH in pixels, e.g. 1366x768");
        } else if (flag == "--store") {
            if (value.empty()) return fail("--store needs a file name");
            o.storePath = value;
        } else if (flag == "--lang") {
            if (!isLanguageCode(value))
                return fail("malformed --lang '" + value + "': expected two letters, e.g. fr");
            // Also puts the code in lower case: FR is stored as fr.
            o.language = languageFromLocale(value.c_str());
        } else if (flag == "--seed") {
            uint32_t seed = 0;
            if (!parseUnsigned(value, seed))
                return fail("malformed --seed '" + value + "': expected a whole number 0 to 4294967295");
            o.seed = seed;
        } else if (flag == "--script") {
            o.scriptPath = value;
        } else if (flag == "--log") {
            if (value.empty()) return fail("--log needs a file name");
            o.logPath = value;
        } else if (flag == "--frames") {
            if (value.empty()) return fail("--frames needs a file name");
            o.framesPath = value;
        } else if (flag == "--host") {
            if (value == "desktop")
                o.host = HostKind::Desktop;
            else if (value == "script")
                o.host = HostKind::Script;
            else
                return fail("unknown --host '" + value + "': expected desktop or script");
        } else if (flag == "--assets") {
            o.assetsDir = value;
        } else if (flag == "--scene") {
            if (value.empty()) return fail("--scene needs a scene name");
            o.sceneName = value;
        }
    }
    return o;
}

// No name means no scene was asked for and passes. The valid names are gathered during the search,
// so a failed one has the whole list ready for its message.
bool checkSceneName(const Options& o, std::string* error) {
    if (o.sceneName.empty()) return true;
    std::string valid;
    for (const SceneEntry& e : registeredScenes()) {
        if (o.sceneName == e.name) return true;
        valid += valid.empty() ? "" : ", ";
        valid += e.name;
    }
    if (error) *error = "unknown scene '" + o.sceneName + "': valid names are " + valid;
    return false;
}

// XDG_DATA_HOME wins over HOME, and a variable that is set but empty counts as unset. With
// neither, the result is empty, which resolveOptions turns into an error.
std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/quillmere/store";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quillmere/store";
    return {};
}

// Takes the first two letters unless a third letter follows: de_AT.UTF-8 gives de, while C (too
// short) and POSIX (a letter after PO) give en, as does null.
std::string languageFromLocale(const char* locale) {
    std::string_view s = locale ? locale : "";
    if (s.size() >= 2 && isLanguageCode(s.substr(0, 2)) &&
        (s.size() == 2 || !std::isalpha(static_cast<unsigned char>(s[2]))))
        return {char(std::tolower(static_cast<unsigned char>(s[0]))),
                char(std::tolower(static_cast<unsigned char>(s[1])))};
    return "en";
}

// Shrinks a default size to fit the usable screen and never enlarges it; a size the user gave is
// left alone.
void fitWindowToScreen(Options& o, int usableWidth, int usableHeight) {
    // What a window manager's title bar and frame take, about.
    constexpr int kDecorationPixels = 48;
    if (o.sizeGiven || o.width <= 0 || o.height <= 0 || usableWidth <= 0 || usableHeight <= 0) return;
    // One scale for both sides keeps the shape. 1366x768 on a usable 1280x720 compares 0.937 with
    // (720 - 48) / 768 = 0.875 and becomes 1195x672. The inner max keeps the scale above zero on a
    // screen no taller than the decoration.
    const double scale = std::min({1.0, double(usableWidth) / o.width,
                                   double(std::max(1, usableHeight - kDecorationPixels)) / o.height});
    o.width = std::max(1, int(o.width * scale));
    o.height = std::max(1, int(o.height * scale));
}

bool resolveOptions(Options& o, const std::string& executableDir, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    // Noted before the defaults go in, since afterwards a default size looks the same as a given
    // one.
    o.sizeGiven = o.width != 0;
    if (o.width == 0) {
        o.width = o.headless ? 1024 : 1366;
        o.height = 768;
    }
    if (!o.host) o.host = o.headless ? HostKind::Script : HostKind::Desktop;
    if (o.language.empty()) o.language = languageFromLocale(std::getenv("LANG"));
    if (o.storePath.empty()) {
        o.storePath = defaultStorePath();
        if (o.storePath.empty())
            return fail("no place for the store: set HOME or XDG_DATA_HOME, or give --store FILE");
    }

    std::error_code ec;
    if (o.assetsDir.empty()) {
        // A folder beside the executable is preferred; otherwise the path fixed at build time is
        // used.
        fs::path beside = fs::path(executableDir) / "assets";
        o.assetsDir = fs::is_directory(beside, ec) ? beside.string() : std::string(QM_SOURCE_ASSETS);
    }
    // Applies to a given folder and to the fallback alike. Listing a folder takes read permission,
    // and reaching the files in it takes execute permission. With ec, is_directory returns false
    // on an error where it would otherwise throw.
    if (!fs::is_directory(o.assetsDir, ec) || access(o.assetsDir.c_str(), R_OK | X_OK) != 0)
        return fail("cannot read the assets folder '" + o.assetsDir + "'");

    if (!o.scriptPath.empty()) {
        // Tested separately because on Linux opening a folder for reading can succeed, and only
        // the read fails.
        if (fs::is_directory(o.scriptPath, ec))
            return fail("cannot read script '" + o.scriptPath + "': it is a folder");
        // Opened only to see that it can be; nothing is read here.
        std::ifstream in(o.scriptPath);
        if (!in) return fail("cannot read script '" + o.scriptPath + "'");
    }
    return true;
}

} // namespace qm::platform
