#pragma once
// Records every static call; tests assert on the calls and script the answers.

#include "engine/host/HostBridge.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qm {

struct HostCall {
    std::string className, method, signature;
};

class RecordingHost : public HostBridge {
public:
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature) override {
        HostCall call{className, method, signature};
        std::function<void(const HostCall&)> observer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (missing_.count(method)) return false;
            calls_.push_back(call);
            observer = observer_;
        }
        if (observer) observer(call);
        return true;
    }
    std::vector<HostCall> calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    std::vector<std::string> methods() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        for (auto& c : calls_) out.push_back(c.method);
        return out;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
    }
    // Makes a method look absent on the host, as a host lacking it would.
    void setMissing(const std::string& method) { missing_.insert(method); }
    // Called after each successful call (logging, scripted answers).
    void setObserver(std::function<void(const HostCall&)> fn) { observer_ = std::move(fn); }

private:
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    std::set<std::string> missing_;
    std::function<void(const HostCall&)> observer_;
};

} // namespace qm
