/*
 * Turns what happens in a run into JSON lines on a stream. Each hook hands write() an event name
 * and a small function that adds the event's own fields; write() adds the time, prints the line
 * and flushes it. The stream belongs to the caller, or to the log itself when open() made it.
 * attach() and hostObserver() give out callbacks that hold a plain pointer to the log.
 */
#include "platform/RunLog.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/OutputFile.h"
#include "platform/HeapCounter.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <fstream>

namespace qm::platform {

namespace {

// Floats print as their shortest round-trip form; rounding first keeps
// 0.3f from showing as 0.30000001192092896 and frame times readable.
double rounded(double v, double step) {
    // With v 1.2346 and step 0.01: 123.46 rounds to 123, which gives 1.23.
    return std::round(v / step) * step;
}

} // namespace

struct RunLog::File {
    std::ofstream stream;
};

RunLog::RunLog(std::ostream& out, std::function<double()> clock) : out_(out), clock_(std::move(clock)) {}

RunLog::~RunLog() {
    out_.flush();
}

std::unique_ptr<RunLog> RunLog::open(const std::string& path, std::function<double()> clock,
                                     std::string* error) {
    if (std::string why = prepareOutputFile(path, "log file"); !why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    auto file = std::make_unique<File>();
    // Cleared so that an old error is not reported as this one; a failed open that leaves it at 0
    // is reported as EIO.
    errno = 0;
    file->stream.open(path, std::ios::out | std::ios::trunc);
    if (!file->stream) {
        if (error) *error = cannotWrite(path, "log file", errno ? errno : EIO);
        return nullptr;
    }
    // The log takes a reference to the stream first, then ownership of the File. Moving the
    // unique_ptr does not move the File, so the reference stays valid.
    auto log = std::make_unique<RunLog>(file->stream, std::move(clock));
    log->file_ = std::move(file);
    return log;
}

// Asks for audio and store once, so both must be set before this call, as Runtime::launch does;
// one set later is not heard.
void RunLog::attach(Director& director) {
    director.setEventLog(this);
    if (director.hasAudio()) director.audio().setObserver(this);
    director.textures().setMissingObserver([this](const std::string& file) { missing(file); });
    if (director.hasStore())
        director.store().setWriteObserver(
            [this](std::string_view key, bool isBool, int32_t value) { storeWrite(key, isBool, value); });
}

std::function<void(const HostCall&)> RunLog::hostObserver() {
    return [this](const HostCall& call) { hostCall(call.method); };
}

template <class Fields> void RunLog::write(const char* event, Fields&& fields) {
    // The log is the automation's account of a run, not part of it: what it
    // allocates is left out of the frame it describes.
    const UncountedHere notCounted;
    // Ordered, so t and ev come first and the fields follow in the order they were added.
    nlohmann::ordered_json line;
    line["t"] = rounded(clock_ ? clock_() : 0.0, 1e-4);
    line["ev"] = event;
    fields(line);
    // Flushed per line: when a run crashes, the log still shows how far it got.
    // error_handler::replace: a key with invalid UTF-8 must not abort the run.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

void RunLog::scene(const std::string& name) {
    write("scene", [&](auto& j) { j["name"] = name; });
}

void RunLog::particle(const std::string& file, float x, float y) {
    write("particle", [&](auto& j) {
        j["file"] = file;
        j["x"] = rounded(x, 0.01);
        j["y"] = rounded(y, 0.01);
    });
}

void RunLog::onMusic(const std::string& file, bool loop) {
    write("music", [&](auto& j) {
        j["file"] = file;
        j["loop"] = loop;
    });
}

void RunLog::onEffect(std::string_view file, bool loop, EffectId id) {
    write("sound", [&](auto& j) {
        j["file"] = file;
        j["loop"] = loop;
        j["id"] = id;
    });
}

void RunLog::onEffectStop(EffectId id) {
    write("sound_stop", [&](auto& j) { j["id"] = id; });
}

void RunLog::onVolume(float music, float effects) {
    write("volume", [&](auto& j) {
        j["music"] = rounded(music, 1e-3);
        j["effects"] = rounded(effects, 1e-3);
    });
}

void RunLog::storeWrite(std::string_view key, bool isBool, int32_t value) {
    write("store", [&](auto& j) {
        j["key"] = std::string(key);
        // A value of 1 is logged as true for a bool key and as 1 for a number.
        if (isBool)
            j["value"] = value != 0;
        else
            j["value"] = value;
    });
}

void RunLog::storeDamaged(const std::string& file, const std::string& keptAs) {
    // Shares its event name with storeWrite(); the damaged field tells the two apart.
    write("store", [&](auto& j) {
        j["file"] = file;
        j["damaged"] = keptAs;
    });
}

void RunLog::missing(const std::string& file) {
    write("missing", [&](auto& j) { j["file"] = file; });
}

void RunLog::hostCall(const std::string& method) {
    write("host", [&](auto& j) { j["call"] = method; });
}

} // namespace qm::platform
