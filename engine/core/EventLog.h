#pragma once
// Where a run tells what happened (scene changes, particle bursts). The
// platform writes it as JSON lines; audio, store and host calls reach it
// through their own observers.

#include <string>

namespace qm {

class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void scene(const std::string& name) = 0;
    virtual void particle(const std::string& file, float x, float y) = 0;
};

} // namespace qm
