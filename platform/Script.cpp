/*
 * Reads an automation script into a list of checked commands, stopping at the first bad line.
 * parseScript() strips comments and blanks, looks the verb up in kVerbs and gives the rest of the
 * line to parseArguments(), which fills the command or returns the error text. Error texts travel
 * as strings, empty meaning success, and get their file and line only in parseScript().
 * ScriptRunner relies on the checks made here: how many points a command has and the range of its
 * finger number.
 */
#include "platform/Script.h"

#include "platform/TextNumbers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace qm::platform {

namespace {

using Kind = ScriptCommand::Kind;

struct Verb {
    std::string_view name;
    Kind kind;
};
// A new verb needs a row here, a usage text and argument checks in parseArguments(), and a case in
// ScriptRunner::runCommand().
constexpr std::array<Verb, 15> kVerbs{{
    {"wait", Kind::Wait},
    {"tap", Kind::Tap},
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"drag", Kind::Drag},
    {"path", Kind::Path},
    {"back", Kind::Back},
    {"native", Kind::Native},
    {"background", Kind::Background},
    {"foreground", Kind::Foreground},
    {"shot", Kind::Shot},
    {"dump", Kind::Dump},
    {"lose_context", Kind::LoseContext},
    {"resize", Kind::Resize},
}};

// These names are repeated in the error text of parseArguments() and in
// ScriptRunner::callNative(), which does nothing for a name it does not list; keep the three in
// step.
constexpr std::array<std::string_view, 5> kNatives{"KeybackCalled", "callCppMethod", "TimerStart",
                                                   "LevelScreenCalled", "NextLevelCalled"};

std::string_view trim(std::string_view s) {
    // The \r is there for files with Windows line ends, where getline can leave it on the line.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool endsWith(std::string_view s, std::string_view suffix) {
    // Strictly longer, so a bare '.png' with no name before it is refused.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reads every remaining word as a finite number; false names the bad word.
bool readNumbers(std::istringstream& words, std::vector<float>& out, std::string& bad) {
    std::string w;
    while (words >> w) {
        char* end = nullptr;
        float v = std::strtof(w.c_str(), &end);
        // The whole word must be used up: '12px' stops at the p and fails. 'inf', 'nan' and an
        // overflow such as '1e99' do convert, so isfinite turns them away.
        if (end == w.c_str() || *end != '\0' || !std::isfinite(v)) {
            bad = w;
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// Fills cmd from the words after the verb; returns an error message or "".
std::string parseArguments(ScriptCommand& cmd, std::string_view verb, std::string_view rest) {
    std::string usage;
    switch (cmd.kind) {
    case Kind::Wait:
        usage = "wait S";
        break;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        usage = std::string(verb) + " X Y [N]";
        break;
    case Kind::Drag:
        usage = "drag X1 Y1 X2 Y2 S [N]";
        break;
    case Kind::Path:
        usage = "path S X1 Y1 X2 Y2 ... Xn Yn [N]";
        break;
    case Kind::Back:
    case Kind::Background:
    case Kind::Foreground:
    case Kind::LoseContext:
        usage = std::string(verb);
        break;
    case Kind::Native:
        usage = "native NAME";
        break;
    case Kind::Shot:
        usage = "shot FILE.png";
        break;
    case Kind::Dump:
        usage = "dump FILE.json";
        break;
    case Kind::Resize:
        usage = "resize WxH";
        break;
    }
    const std::string expected = "expected '" + usage + "'";

    if (cmd.kind == Kind::Shot || cmd.kind == Kind::Dump) {
        // The rest of the line is the file, so names may hold spaces.
        std::string_view ext = cmd.kind == Kind::Shot ? ".png" : ".json";
        if (rest.empty() || !endsWith(rest, ext)) return expected;
        cmd.text = rest;
        return {};
    }
    if (cmd.kind == Kind::Resize)
        return parseSize(rest, cmd.pixelWidth, cmd.pixelHeight) ? std::string()
                                                                : expected + " in pixels, each 1 to 16384";
    if (cmd.kind == Kind::Native) {
        std::istringstream words{std::string(rest)};
        std::string name, extra;
        // Exactly one word: the second read has to fail.
        if (!(words >> name) || (words >> extra)) return expected;
        if (!isKnownNative(name))
            return "unknown native '" + name +
                   "': expected KeybackCalled, callCppMethod, TimerStart, LevelScreenCalled or "
                   "NextLevelCalled";
        cmd.text = name;
        return {};
    }

    if (cmd.kind == Kind::Back || cmd.kind == Kind::Background || cmd.kind == Kind::Foreground ||
        cmd.kind == Kind::LoseContext)
        return rest.empty() ? std::string() : expected;

    std::istringstream words{std::string(rest)};
    std::vector<float> n;
    std::string bad;
    if (!readNumbers(words, n, bad)) return "'" + bad + "' is not a number; " + expected;
    auto point = [&](size_t i) { return Vec2{n[i], n[i + 1]}; };
    // The trailing finger number of a touch command, when it has one more
    // number than its points and times need.
    auto finger = [&](size_t needed) {
        // For 'tap 10 20 3', needed is 2 and there are three numbers: the 3 becomes the finger and
        // is removed, leaving the point. With just two numbers the finger stays 1. A finger such
        // as 2.5 or 11 is refused.
        if (n.size() != needed + 1) return n.size() == needed;
        const float f = n.back();
        if (f != std::floor(f) || f < 1 || f > kMaxFingers) return false;
        cmd.finger = int(f);
        n.pop_back();
        return true;
    };
    const std::string fingerRange = " (N a finger, 1 to " + std::to_string(kMaxFingers) + ")";
    switch (cmd.kind) {
    case Kind::Wait:
        if (n.size() != 1 || n[0] < 0) return expected + " with S >= 0";
        cmd.seconds = n[0];
        break;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        if (!finger(2)) return expected + fingerRange;
        cmd.points = {point(0)};
        break;
    case Kind::Drag:
        // finger() comes first: once it succeeds n holds exactly five numbers, so n[4] exists.
        if (!finger(5) || n[4] < 0) return expected + " with S >= 0" + fingerRange;
        cmd.points = {point(0), point(2)};
        cmd.seconds = n[4];
        break;
    // 'path 1 0 0 50 50 2' has six numbers, so five are needed and the 2 is the finger. A path
    // with its last Y left out has an even count too, so its last X is tried as a finger number.
    case Kind::Path:
        // S and the points make an odd count; an even one ends in a finger.
        if (n.size() < 5 || !finger(n.size() % 2 == 1 ? n.size() : n.size() - 1) || n[0] < 0)
            return expected + " with S >= 0, at least two points" + fingerRange;
        cmd.seconds = n[0];
        // The count is odd again here, so each X from index 1 on has its Y.
        for (size_t i = 1; i < n.size(); i += 2)
            cmd.points.push_back(point(i));
        break;
    default:
        break;
    }
    return {};
}

} // namespace

bool isKnownNative(const std::string& name) {
    for (auto n : kNatives)
        if (n == name) return true;
    return false;
}

bool parseScript(std::istream& in, const std::string& fileName, Script& out, std::string* error) {
    // On failure out keeps the commands read before the bad line.
    out.file = fileName;
    out.commands.clear();
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNo;
        std::string_view line = raw;
        // A '#' cuts the line wherever it stands, so a file name for shot or dump cannot hold one.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        size_t space = line.find_first_of(" \t");
        std::string_view verb = line.substr(0, space);
        std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));

        ScriptCommand cmd;
        cmd.line = lineNo;
        bool known = false;
        for (const Verb& v : kVerbs)
            if (v.name == verb) {
                cmd.kind = v.kind;
                known = true;
            }
        std::string message =
            known ? parseArguments(cmd, verb, rest) : "unknown command '" + std::string(verb) + "'";
        if (!message.empty()) {
            if (error) *error = fileName + ":" + std::to_string(lineNo) + ": " + message;
            return false;
        }
        out.commands.push_back(std::move(cmd));
    }
    return true;
}

bool loadScript(const std::string& path, Script& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read script '" + path + "'";
        return false;
    }
    return parseScript(in, path, out, error);
}

} // namespace qm::platform
