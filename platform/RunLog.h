#pragma once
// The --log file: one JSON object a line, each with "t" (game seconds) and
// "ev". One object hears everything worth telling: the Director's event log,
// the audio observer, the store's write observer, the host's call observer
// and the texture cache's report of pictures that did not load.
//
// Every hook runs on the game thread (host natives reach the store through
// Director::post), so nothing here is locked.

#include "engine/audio/AudioObserver.h"
#include "engine/core/EventLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace qm {
class Director;
struct HostCall;
} // namespace qm

namespace qm::platform {

class RunLog : public EventLog, public AudioObserver {
public:
    // clock gives the game time in seconds; out must outlive the log.
    RunLog(std::ostream& out, std::function<double()> clock);
    // nullptr with the reason in *error when the file cannot be created.
    static std::unique_ptr<RunLog> open(const std::string& path, std::function<double()> clock,
                                        std::string* error);
    ~RunLog() override;

    // Hooks the log to the director's audio and store (those it has), its
    // texture cache and its event log. The log must outlive them all.
    void attach(Director& director);
    // For a host's call observer (RecordingHost::setObserver and the like).
    std::function<void(const HostCall&)> hostObserver();

    void scene(const std::string& name) override;
    void particle(const std::string& file, float x, float y) override;
    void onMusic(const std::string& file, bool loop) override;
    void onEffect(std::string_view file, bool loop, EffectId id) override;
    void onEffectStop(EffectId id) override;
    void onVolume(float music, float effects) override;
    void storeWrite(std::string_view key, bool isBool, int32_t value);
    // The store file found at start was damaged and moved to keptAs.
    void storeDamaged(const std::string& file, const std::string& keptAs);
    void hostCall(const std::string& method);
    // A picture that did not load (missing or undecodable): once per file.
    void missing(const std::string& file);

private:
    struct File;
    template <class Fields> void write(const char* event, Fields&& fields);

    std::unique_ptr<File> file_; // only when opened by path
    std::ostream& out_;
    std::function<double()> clock_;
};

} // namespace qm::platform
