// The automation script parser on any bytes: it either fails with a message
// naming the line or gives commands that carry what their kind needs.
#include "platform/Script.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using qm::platform::ScriptCommand;

// Each input is parsed as script text under the name fuzz.txt. A broken rule ends in abort, which
// the fuzzer reports as a crash; returning 0 means the input kept the rules, whether it parsed or
// not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    qm::platform::Script script;
    std::string error;
    if (!qm::platform::parseScript(in, "fuzz.txt", script, &error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    for (const ScriptCommand& c : script.commands) {
        // Stays 0 for Native and for the kinds left to default, so those must carry no points at
        // all.
        size_t want = 0;
        switch (c.kind) {
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::Down:
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Up:
            want = 1;
            break;
        case ScriptCommand::Kind::Drag:
            want = 2;
            break;
        case ScriptCommand::Kind::Path:
            if (c.points.size() < 2) std::abort();
            // A path has no fixed count, so the comparison below always holds for it and only the
            // minimum of two is tested.
            want = c.points.size();
            break;
        case ScriptCommand::Kind::Native:
            if (!qm::platform::isKnownNative(c.text)) std::abort();
            break;
        default:
            break;
        }
        // Written as a negated >= so that NaN aborts too; seconds < 0 would let it through.
        if (c.points.size() != want || !(c.seconds >= 0) || c.line <= 0) std::abort();
    }
    return 0;
}
