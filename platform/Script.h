#pragma once
// The automation script: one command a line, '#' starts a comment.
// Coordinates are window points (origin bottom-left), times are seconds of
// game time.

#include "engine/base/Math.h"

#include <istream>
#include <string>
#include <vector>

namespace qm::platform {

// A hand holds no more; a touch screen reports at least as many.
inline constexpr int kMaxFingers = 10;

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Path,
        Back,
        Native,
        Background,
        Foreground,
        Shot,
        Dump,
        LoseContext,
        Resize
    };
    Kind kind = Kind::Wait;
    float seconds = 0;        // wait, drag, path
    std::vector<Vec2> points; // tap/down/move/up: one; drag: two; path: two or more
    std::string text;         // native: the method; shot/dump: the file
    int finger = 1;           // tap/down/move/up/drag/path: 1 .. kMaxFingers
    int pixelWidth = 0;       // resize
    int pixelHeight = 0;
    int line = 0;
};

struct Script {
    std::string file; // for messages
    std::vector<ScriptCommand> commands;
};

// On the first bad line returns false with "file:line: message" in *error.
bool parseScript(std::istream& in, const std::string& fileName, Script& out, std::string* error);
bool loadScript(const std::string& path, Script& out, std::string* error);

// The host natives a script may call, as the host would name them.
bool isKnownNative(const std::string& name);

} // namespace qm::platform
