#pragma once
// The automation script: one command a line, '#' starts a comment.
// Coordinates are window points (origin bottom-left), times are seconds of
// game time.

#include "engine/base/Math.h"

#include <istream>
#include <string>
#include <vector>

namespace qm::platform {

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
        LoseContext
    };
    Kind kind = Kind::Wait;
    float seconds = 0;        // wait, drag, path
    std::vector<Vec2> points; // tap/down/move/up: one; drag: two; path: two or more
    std::string text;         // native: the method; shot/dump: the file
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
